/*
 * Leads the player from the clubs' introduction to the enter popup, or out of it. Join needs a
 * connection and a chosen name before Enter swaps the popups. The close button and the back key
 * both go through WantArrow, whose flag OnPopupDestroyed reads to point at the HUD button.
 */
#include "clans/ui/ClanJoinPopup.h"

#include "app/TutorialManager.h"
#include "app/failures/NoConnectionPopup.h"
#include "app/hud/HudDisplaySignal.h"
#include "backend/sdk/ConnectionManager.h"
#include "clans/ui/ClanButton.h"
#include "clans/ui/ClanPopup.h"
#include "core/popups/PopupManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Ui.h"
#include "social/names/NameEnterPopup.h"

namespace quimbrell {

ENGINE_COMPONENT(ClanJoinPopup);

namespace {
constexpr char hudKey[] = "ClanJoinPopup";
constexpr float arrowSeconds = 10;
}  // namespace

void ClanJoinPopup::Fields(engine::Archive& a) {
  a("JoinButton", JoinButton);
  a("CloseButton", CloseButton);
}

void ClanJoinPopup::OnStart() {
  if (!tutorialManager->IsTutorialComplete(TutorialDataType::ClanJoinPopupOpened))
    tutorialManager->CompleteTutorial(TutorialDataType::ClanJoinPopupOpened);
  OnTap(JoinButton, &ClanJoinPopup::Join);
  OnTap(CloseButton, &ClanJoinPopup::WantArrow);
  signalBus->Fire(HudDisplaySignal::CreateHideAll(hudKey));
}

void ClanJoinPopup::OnEscapePressed() { WantArrow(); }

void ClanJoinPopup::WantArrow() {
  // Set before Close, because OnPopupDestroyed reads it once the popup goes. Enter closes without
  // it, so going on to the enter popup shows no arrow.
  _showArrow = true;
  Close();
}

void ClanJoinPopup::Join() {
  if (!connectionManager->HasNetworkConnection()) {
    popupManager->Show<NoConnectionPopup>();
    return;
  }
  const std::string& name = dataManager->GetData<NimbCommonData>()->Name;
  // The default name counts as no name, just like an empty one, so both lead to the name popup.
  if (name != NameEnterPopup::DefaultName && !name.empty()) return Enter();
  NameEnterPopupData request;
  request.isFirstTime = false;
  // The name popup outlives nothing that it calls: the popup manager and the connection stay.
  request.Callback = engine::Guard(this, [this] {
    // Asked again because the connection may have dropped while the player was typing a name.
    if (connectionManager->HasNetworkConnection()) {
      Enter();
    } else {
      popupManager->Show<NoConnectionPopup>();
    }
  });
  popupManager->Show<NameEnterPopup>(std::move(request));
}

void ClanJoinPopup::Enter() {
  Close();
  popupManager->Show<ClanEnterPopup>();
}

void ClanJoinPopup::OnClose() {
  BasePopup::OnClose();
  // Uses the same key as the hide-all in OnStart, so the two signals stay a pair.
  signalBus->Fire(HudDisplaySignal::CreateShowAll(hudKey));
}

void ClanJoinPopup::OnPopupDestroyed() {
  BasePopup::OnPopupDestroyed();
  if (!_showArrow) return;
  if (const auto button = engine::Scenes::FindFirst<ClanButton>()) button->ShowArrow(arrowSeconds);
}

}  // namespace quimbrell
