/*
 * Shows one vendor's connection state by switching on one of four buttons, and starts or ends the
 * connection when the player clicks. GetState derives the state anew from the vendor's SocialApi
 * and the settings, so nothing is cached here. A change made through one control reaches the
 * others by Broadcast, which passes Refresh from control to control through the static lists
 * refreshables and excludes.
 */
#include "social/vendors/VendorConnectionButton.h"

#include "backend/sdk/NimbManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "social/SocialApiManager.h"
#include "social/vendors/VendorController.h"
#include "social/vendors/VendorHandler.h"

namespace quimbrell {

ENGINE_COMPONENT(VendorConnectionButton);

void VendorConnectionButton::Fields(engine::Archive& a) {
  a("vendor", vendor);
  a("DisabledButton", DisabledButton);
  a("ConnectButton", ConnectButton);
  a("ConnectedButton", ConnectedButton);
  a("ReconnectButton", ReconnectButton);
}

ConnectionStates VendorConnectionButton::GetState() const {
  SocialApi* api = socialApiManager->getSocialApi(vendor);
  // The checks run from hardest to softest: a vendor that is unknown, switched off by its setting
  // or not ready stays Disabled even while its session is active.
  if (!api || static_cast<int>(api->GetVendorType()) <= 0) return ConnectionStates::Disabled;
  const bool enabled =
      VendorHandler::ReadBoolSetting(*nimbManager, VendorCode(api->GetVendorType()) + "Enabled", true);
  if (!enabled || !api->IsReady()) return ConnectionStates::Disabled;
  if (api->IsActive()) return ConnectionStates::Connected;
  return api->isReconnectNeeded() ? ConnectionStates::Reconnect : ConnectionStates::Connect;
}

void VendorConnectionButton::OnStart() {
  refreshables.push_back(this);
  ConnectButton->onClick.Subscribe(this, [this] { Connect(); });
  ReconnectButton->onClick.Subscribe(this, [this] { Connect(); });
  ConnectedButton->onClick.Subscribe(this, [this] { Disconnect(); });
  // Nothing has changed yet, so the new control draws itself without starting a round.
  Refresh(false);
}

void VendorConnectionButton::OnDestroy() {
  std::erase(refreshables, engine::Ref<VendorConnectionButton>(this));
  std::erase(excludes, engine::Ref<VendorConnectionButton>(this));
}

void VendorConnectionButton::Refresh(bool startBroadcast) {
  if (!node) return;
  const ConnectionStates state = GetState();
  DisabledButton->node->SetActive(state == ConnectionStates::Disabled);
  ConnectButton->node->SetActive(state == ConnectionStates::Connect);
  ConnectedButton->node->SetActive(state == ConnectionStates::Connected);
  ReconnectButton->node->SetActive(state == ConnectionStates::Reconnect);
  if (startBroadcast) Broadcast();
}

void VendorConnectionButton::Broadcast() {
  // excludes holds the controls already refreshed in this round. With A, B and C, a click on A
  // gives [A], then B gives [A, B], then C makes it three of three, and the list is cleared for
  // the next round.
  excludes.push_back(this);
  std::erase_if(refreshables, [](const auto& each) { return !each; });
  if (excludes.size() >= refreshables.size()) {
    excludes.clear();
    return;
  }
  for (const auto& each : refreshables) {
    // Returning at once matters: the nested Refresh runs its own Broadcast, which may erase from
    // refreshables and end this loop's iterators.
    if (std::ranges::find(excludes, each) == excludes.end()) return each->Refresh(true);
  }
  excludes.clear();
}

void VendorConnectionButton::Connect() {
  // The sign-in can outlast this control, so the callback tests the reference before using it.
  const engine::Ref<VendorConnectionButton> self = this;
  controller->StartVendorConnection(vendor, false, [self] {
    if (self) self->Refresh(true);
  });
}

void VendorConnectionButton::Disconnect() {
  if (SocialApi* api = socialApiManager->getSocialApi(vendor)) {
    api->LogOut();
    // With the session ended, this flag makes GetState answer Reconnect rather than Connect.
    api->SetReconnectNeeded(true);
  }
  Refresh(true);
}

}  // namespace quimbrell
