/*
 * Switches a popup between the inbox and the friends page and adjusts the HUD around it. Opening
 * hides the HUD except its top left part and shows the requested page; closing asks for the whole
 * HUD again.
 */
#include "social/inbox/FriendsPopup.h"

#include "app/hud/HudDisplaySignal.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

ENGINE_COMPONENT(FriendsPopup);

void FriendsPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("InboxTabButton", InboxTabButton);
  a("FriendsTabButton", FriendsTabButton);
  a("InboxTab", InboxTab);
  a("FriendsTab", FriendsTab);
}

void FriendsPopup::OnStart() {
  OnTap(CloseButton, &FriendsPopup::Close);
  OnTap(InboxTabButton, [this] { Open("InboxTab"); });
  OnTap(FriendsTabButton, [this] { Open("FriendsTab"); });
  // The lives fly to the counter at the top left.
  HudDisplaySignal hud = HudDisplaySignal::CreateHideAll(node->name);
  hud.ShowTopLeft = hud.BringHudFront = true;
  signalBus->Fire(hud);
  Open(Request().StartFrom);
}

void FriendsPopup::Open(const std::string& page) {
  // Any name but FriendsTab opens the inbox, so an unknown one still shows a page. The open page's
  // own button is disabled.
  const bool inbox = page != "FriendsTab";
  InboxTab->SetActive(inbox);
  FriendsTab->SetActive(!inbox);
  InboxTabButton->SetInteractable(!inbox);
  FriendsTabButton->SetInteractable(inbox);
}

void FriendsPopup::OnClose() {
  BasePopup::OnClose();
  HudDisplaySignal hud = HudDisplaySignal::CreateShowAll(node->name);
  hud.BringHudFront = false;
  signalBus->Fire(hud);
  // Runs last, after the base has closed and the HUD signal has fired.
  engine::CallOnce(Data->Callback);
}

}  // namespace quimbrell
