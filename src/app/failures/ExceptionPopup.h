#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class InputField;
class Label;
}  // namespace engine

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class AssetBundleManager;
class DataManager;

// Covers the game after an exception, and keeps what may be a broken state from being saved. Staff can read
// the details and play on; everyone else can only quit. It stands outside the popup manager, which may be
// what failed.
class ExceptionPopup : public engine::Component {
 public:
  static bool IsFired() { return static_cast<bool>(shown); }

  void Fields(engine::Archive& a) override;

  // Before it starts.
  void SetError(std::string error, std::string stackTrace);
  void SetStaff() { _isStaff = true; }

 private:
  static inline engine::Ref<ExceptionPopup> shown;

  void OnAwake() override;
  void OnStart() override;
  void OfferStaffTools();
  void SetSavingDisabled(bool disabled);
  std::string GameInfo() const;

  engine::InjectOptional<NimbCore::NimbManager> _nimbManager;
  engine::InjectOptional<DataManager> _dataManager;
  engine::InjectOptional<AssetBundleManager> _assetBundleManager;

  engine::Ref<engine::Button> QuitButton;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Button> ShowDetailButton;
  engine::Ref<engine::Button> DetailCloseButton;
  engine::Ref<engine::Label> GameInfoText;
  engine::Ref<engine::Node> DetailContainer;
  engine::Ref<engine::InputField> DetailText;

  std::string _errorMessage;
  std::string _stackTrace;
  bool _isStaff = false;
};

}  // namespace quimbrell
