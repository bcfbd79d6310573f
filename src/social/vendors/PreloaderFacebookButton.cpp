#include "social/vendors/PreloaderFacebookButton.h"

#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "social/SocialApiManager.h"
#include "social/vendors/VendorConnectionButton.h"

namespace quimbrell {

ENGINE_COMPONENT(PreloaderFacebookButton);

void PreloaderFacebookButton::OnCreate() { group = node->GetOrAdd<engine::CanvasGroup>(); }

void PreloaderFacebookButton::Fields(engine::Archive& a) {
  a("VendorButton", VendorButton);
  a("ConnectButton", ConnectButton);
  a("ReconnectButton", ReconnectButton);
}

void PreloaderFacebookButton::OnStart() { Run(Follow()); }

engine::Routine PreloaderFacebookButton::Follow() {
  bool refreshed = false;
  while (true) {
    if (LoadCompleted && !refreshed && VendorButton) {
      VendorButton->Refresh(false);
      refreshed = true;
    }
    const bool shown = ShouldShow();
    group->alpha = shown ? 1.f : 0.f;
    group->interactable = group->blocksTouches = shown;
    co_await engine::NextFrame();
  }
}

bool PreloaderFacebookButton::ShouldShow() const {
  if (!LoadCompleted || !socialApiManager || !socialApiManager->IsReady()) return false;
  const SocialApi* facebook = socialApiManager->getSocialApi(VendorType::fb);
  if (!facebook || !facebook->IsReady()) return false;
  return ConnectButton->IsActive() || ReconnectButton->IsActive();
}

}  // namespace quimbrell
