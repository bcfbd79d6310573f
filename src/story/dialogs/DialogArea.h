#pragma once

#include "engine/routines/Routine.h"
#include "story/dialogs/DialogElements.h"

namespace quimbrell {

class GameConfigurationManager;

// The text box: it opens, types its line a few characters a frame, and closes.
class DialogArea : public BaseDialogElement {
 public:
  static constexpr char DialogSpeedPerFrameName[] = "DialogCharacterPerFrame";

  void Fields(engine::Archive& a) override;
  void Enter(std::function<void()> callback) override;
  void Exit(std::function<void()> callback) override;
  void Activate() override {}
  void Deactivate() override {}

  void Fill(const std::string& text, Side speakerSide);
  // True when it was typing: the whole line shows now.
  bool EndLoading();
  bool IsLoading() const { return isLoading; }

  std::string message;
  int DialogSpeedPerFrame = 2;

 private:
  void OnStart() override;
  void StartTyping();
  engine::Routine Type();

  engine::Ref<engine::Label> text;
  engine::Ref<engine::Image> background;
  engine::Ref<AnimationControl> animator;
  engine::Inject<GameConfigurationManager> configuration;
  engine::RoutineHandle typing;
  bool isLoading = false;
};

}  // namespace quimbrell
