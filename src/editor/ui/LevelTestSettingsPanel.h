#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace Match3 {
struct LevelTestSettings;
}

namespace Match3Editor {

// Asks where a bot test batch writes its report, how it is labelled, how many runs it makes and with how many
// moves. The fields come back as they were last confirmed.
class LevelTestSettingsPanel : public engine::Component {
 public:
  using Confirm = engine::Action<std::shared_ptr<Match3::LevelTestSettings>>;

  void Fields(engine::Archive& a) override;
  void Init(Confirm onConfirm, engine::Action<> onCancel);
  void OnConfirmClicked();
  void OnCancelClicked();
  void Close();

 private:
  void OnAwake() override;

  engine::Ref<engine::InputField> ReportFolder;
  engine::Ref<engine::InputField> Label;
  engine::Ref<engine::InputField> Repeat;
  engine::Ref<engine::InputField> MaxMoves;
  engine::Ref<engine::Button> ConfirmButton;
  engine::Ref<engine::Button> CancelButton;
  Confirm onConfirm;
  engine::Action<> onCancel;
  bool isOpen = false;
};

}  // namespace Match3Editor
