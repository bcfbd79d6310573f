#include "social/vendors/FacebookNotConnected.h"

#include "backend/sdk/NimbManager.h"
#include "core/config/GameConfigurationManager.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "session/MockScoreManager.h"
#include "social/SocialApiManager.h"
#include "social/vendors/VendorHandler.h"

namespace quimbrell {

constexpr int PromptPriority = 400;

ENGINE_COMPONENT(FacebookNotConnectedHudButton);
ENGINE_COMPONENT(FacebookNotConnectedPopup);

void FacebookNotConnectedHudButton::Fields(engine::Archive& a) { a("Button", Button); }

void FacebookNotConnectedHudButton::OnStart() {
  _socialApi = socialApiManager->getSocialApi(VendorType::fb);
  Button->onClick.Subscribe(this, [this] { popupManager->Show<FacebookNotConnectedPopup>(); });
  if (_socialApi) _socialApi->OnLoginSuccess.Subscribe(this, [this] { UpdateState(); });
  Run(WaitForMainScene());
}

engine::Routine FacebookNotConnectedHudButton::WaitForMainScene() {
  // Only the main scene, with no other above or below it.
  co_await engine::Until(
      [] { return engine::Scenes::Active().Name() == "MainScene" && engine::Scenes::All().size() == 2; });
  UpdateState();
}

void FacebookNotConnectedHudButton::UpdateState() {
  Button->node->SetActive(false);
  const int level = scoreManager->GetLevel();
  if (level < configuration->GetIntConfiguration("FacebookNotConnected.MinimumLevel", 10) ||
      level > configuration->GetIntConfiguration("FacebookNotConnected.MaximumLevel", 20)) {
    return;
  }
  if (!_socialApi || static_cast<int>(_socialApi->GetVendorType()) <= 0 ||
      !VendorHandler::ReadBoolSetting(*nimbManager, "fbEnabled", true) || !_socialApi->IsReady() ||
      _socialApi->IsActive()) {
    return;
  }
  if (_socialApi->isReconnectNeeded()) return;
  Button->node->SetActive(true);
  if (engine::Preferences::GetInt(FirstKey) == 0) {
    popupManager->Queue<FacebookNotConnectedPopup>(PromptPriority);
    engine::Preferences::SetInt(FirstKey, 1);
    engine::Preferences::Save();
  }
}

void FacebookNotConnectedHudButton::OnDestroy() {
  if (_socialApi && socialApiManager) _socialApi->OnLoginSuccess.Unsubscribe(this);
}

void FacebookNotConnectedPopup::Fields(engine::Archive& a) { a("CloseButton", CloseButton); }

void FacebookNotConnectedPopup::OnStart() {
  OnTap(CloseButton, &FacebookNotConnectedPopup::Close);
  _socialApi = socialApiManager->getSocialApi(VendorType::fb);
  // Rez's portrait cheers the player on.
  if (const auto rez = node->FindDeep("RezImage")) {
    if (const auto image = rez->Get<engine::Image>()) {
      if (auto portrait = engine::Assets::Find<engine::Sprite>("story/Rez_dialog_image"))
        image->SetSprite(std::move(portrait));
    }
  }
  if (_socialApi) _socialApi->OnLoginSuccess.Subscribe(this, [this] { Close(); });
}

void FacebookNotConnectedPopup::OnClose() {
  BasePopup::OnClose();
  if (_socialApi && socialApiManager) _socialApi->OnLoginSuccess.Unsubscribe(this);
}

}  // namespace quimbrell
