/*
 * Runs the two tabbed club popups: one for a player's own club, one for creating or joining a
 * club. Toggles drive which tabs are on, through the shared EnableClanTab. While either popup is
 * open the HUD is hidden and messages are checked more often; OnClose undoes both. A join signal
 * closes the enter popup and opens the club popup, and a leave signal closes the club popup.
 */
#include "clans/ui/ClanPopup.h"

#include "app/TutorialManager.h"
#include "app/hud/HudDisplaySignal.h"
#include "clans/ClanSignals.h"
#include "clans/chat/ClanHelpManager.h"
#include "clans/chat/ClanMessageManager.h"
#include "clans/manager/ClanManager.h"
#include "clans/ui/ClanPopupTab.h"
#include "clans/ui/ClanRewardPopup.h"
#include "clans/ui/chat/ClanChatTab.h"
#include "clans/ui/myclub/ClanMyClubTab.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogCommonCodes.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "social/MessageManager.h"

namespace quimbrell {

ENGINE_COMPONENT(ClanPopup);
ENGINE_COMPONENT(ClanEnterPopup);

namespace {
// The check periods while a popup is open and after it closes; the shorter one brings news sooner
// to a player who is looking.
constexpr float openPeriod = 5;
constexpr float closedPeriod = 60;
}  // namespace

void ClanPopup::Fields(engine::Archive& a) {
  a("ChatToggle", ChatToggle);
  a("MyClubToggle", MyClubToggle);
  a("RaceToggle", RaceToggle);
  a("LeagueToggle", LeagueToggle);
  a("ChatTab", ChatTab);
  a("MyClubTab", MyClubTab);
  a("RaceTab", RaceTab);
  a("LeagueTab", LeagueTab);
  a("CloseButton", CloseButton);
  a("TopRoot", TopRoot);
  a("Bottom", Bottom);
  a("LongBottom", LongBottom);
}

void ClanPopup::OnStart() {
  OnTap(CloseButton, &ClanPopup::Close);
  const std::pair<engine::Ref<engine::Toggle>, engine::Ref<ClanPopupTab>> pairs[] = {
      {ChatToggle, ChatTab}, {MyClubToggle, MyClubTab}, {RaceToggle, RaceTab}, {LeagueToggle, LeagueTab}};
  for (const auto& [toggle, tab] : pairs) {
    // The tabs are set once from the toggles' present state, because the subscription below only
    // hears later changes.
    EnableTab(*tab, toggle->IsOn());
    toggle->onValueChanged.Subscribe(this, [this, tab](bool on) {
      // The tab may be gone by the time the toggle changes, so the captured reference is tested
      // first.
      if (tab) EnableTab(*tab, on);
    });
  }
  signalBus->Fire(HudDisplaySignal::CreateHideAll(node->name));
  signalBus->Subscribe<ClanLeaveSignal>(this, [this] { Close(); });
  _subscribed = true;

  if (!tutorialManager->IsTutorialComplete(TutorialDataType::ClanPopupOpened)) {
    // Completed before the reward popup is shown, so a later opening skips this branch.
    tutorialManager->CompleteTutorial(TutorialDataType::ClanPopupOpened);
    popupManager->Show<ClanRewardPopup>();
  }

  messageManager->CheckMessages();
  messageManager->CheckMessagePeriod = openPeriod;
  // A leave that got no answer may have been done; the popup then closes.
  clanManager->RecheckActiveClan();
  clanMessageManager->SetCheckPeriod(openPeriod, true);
  clanHelpManager->SetCheckPeriod(openPeriod, true);

  if (!Data->Parameters.empty()) {
    // An optional first parameter picks the opening tab; ClanEnterPopup passes ClanMyClubTab after
    // a club was made. With another type, or none, the toggles' own state stands.
    if (const auto* type = std::any_cast<engine::TypeId>(&Data->Parameters[0])) {
      if (*type == engine::TypeOf<ClanMyClubTab>()) EnableMyClubTab();
      if (*type == engine::TypeOf<ClanChatTab>()) EnableChatTab();
    }
  }
}

void ClanPopup::EnableTab(ClanPopupTab& tab, bool on) { EnableClanTab(tab, on, TopRoot, Bottom, LongBottom); }

// Turns on the tab at `index` and turns the others off. Both arrays must keep the same order:
// index 2 takes RaceToggle and RaceTab. An index of -1 matches no entry, so everything goes off.
void ClanPopup::EnableOnly(int index) {
  const engine::Ref<engine::Toggle> toggles[] = {ChatToggle, MyClubToggle, RaceToggle, LeagueToggle};
  const engine::Ref<ClanPopupTab> tabs[] = {ChatTab, MyClubTab, RaceTab, LeagueTab};
  for (int i = 0; i < 4; ++i) {
    // Set silently, so the tab is switched by the direct call below and not through the toggle's
    // subscription.
    toggles[i]->SetOnSilently(i == index);
    EnableTab(*tabs[i], i == index);
  }
}

void ClanPopup::EnableChatTab() { EnableOnly(0); }
void ClanPopup::EnableMyClubTab() { EnableOnly(1); }
void ClanPopup::EnableRaceTab() { EnableOnly(2); }
void ClanPopup::EnableLeagueTab() { EnableOnly(3); }
void ClanPopup::DisableAllTabs() { EnableOnly(-1); }

void ClanPopup::OnClose() {
  BasePopup::OnClose();
  // The flag tells that OnStart hid the HUD and subscribed; a popup closed before that has nothing
  // to undo, and a second call does not fire the signal again.
  if (signalBus && _subscribed) {
    signalBus->Fire(HudDisplaySignal::CreateShowAll(node->name));
    signalBus->Unsubscribe<ClanLeaveSignal>(this);
  }
  _subscribed = false;
  // The periods go back whether or not OnStart ran, and a manager that is not there is skipped.
  if (messageManager) messageManager->CheckMessagePeriod = closedPeriod;
  if (clanMessageManager) clanMessageManager->SetCheckPeriod(closedPeriod, false);
  if (clanHelpManager) clanHelpManager->SetCheckPeriod(closedPeriod, false);
}

void ClanEnterPopup::Fields(engine::Archive& a) {
  a("CreateToggle", CreateToggle);
  a("JoinToggle", JoinToggle);
  a("CreateTab", CreateTab);
  a("JoinTab", JoinTab);
  a("CloseButton", CloseButton);
  a("TopRoot", TopRoot);
  a("Bottom", Bottom);
  a("LongBottom", LongBottom);
}

void ClanEnterPopup::OnStart() {
  // Opening this popup also completes the introduction's flag, so a player who comes here by
  // another way counts as having seen it.
  for (const TutorialDataType flag :
       {TutorialDataType::ClanJoinPopupOpened, TutorialDataType::ClanEnterPopupOpened}) {
    if (!tutorialManager->IsTutorialComplete(flag)) tutorialManager->CompleteTutorial(flag);
  }
  OnTap(CloseButton, &ClanEnterPopup::Close);
  EnableTab(*JoinTab, JoinToggle->IsOn());
  EnableTab(*CreateTab, CreateToggle->IsOn());
  CreateToggle->onValueChanged.Subscribe(this, &ClanEnterPopup::CreateTabEnabled);
  JoinToggle->onValueChanged.Subscribe(this, &ClanEnterPopup::JoinTabEnabled);
  signalBus->Fire(HudDisplaySignal::CreateHideAll(node->name));
  signalBus->Subscribe<ClanJoinSignal>(this, [this](const ClanJoinSignal& signal) {
    // Closes before the club popup is shown: OnClose sets the longer message period, which would
    // otherwise overwrite the shorter one that ClanPopup sets when it starts.
    Close();
    // The founder of a new club lands on the my-club tab; a player who joined one gets the tab
    // whose toggle is on by default.
    if (signal.reason == JoxLogReason::CLAN_CREATE) {
      popupManager->Show<ClanPopup>(nullptr, engine::TypeOf<ClanMyClubTab>());
    } else {
      popupManager->Show<ClanPopup>();
    }
  });
  _subscribed = true;
  messageManager->CheckMessages();
  messageManager->CheckMessagePeriod = openPeriod;
  // A create or join that got no answer may have been done; the club then opens.
  clanManager->RecheckActiveClan();
}

void ClanEnterPopup::EnableTab(ClanPopupTab& tab, bool on) {
  EnableClanTab(tab, on, TopRoot, Bottom, LongBottom);
}
void ClanEnterPopup::CreateTabEnabled(bool on) { EnableTab(*CreateTab, on); }
void ClanEnterPopup::JoinTabEnabled(bool on) { EnableTab(*JoinTab, on); }

// The toggles change silently here, so the two handlers are called by hand to bring the tabs in
// line; the other debug methods work the same way.
void ClanEnterPopup::DebugEnableCreateTab() {
  CreateToggle->SetOnSilently(true);
  JoinToggle->SetOnSilently(false);
  CreateTabEnabled(true);
  JoinTabEnabled(false);
}

void ClanEnterPopup::DebugEnableJoinTab() {
  CreateToggle->SetOnSilently(false);
  JoinToggle->SetOnSilently(true);
  CreateTabEnabled(false);
  JoinTabEnabled(true);
}

void ClanEnterPopup::DebugEnableNone() {
  CreateToggle->SetOnSilently(false);
  JoinToggle->SetOnSilently(false);
  CreateTabEnabled(false);
  JoinTabEnabled(false);
}

void ClanEnterPopup::OnClose() {
  BasePopup::OnClose();
  // As in ClanPopup, only a popup that started shows the HUD again, under the same node name that
  // hid it.
  if (signalBus && _subscribed) {
    signalBus->Fire(HudDisplaySignal::CreateShowAll(node->name));
    signalBus->Unsubscribe<ClanJoinSignal>(this);
  }
  _subscribed = false;
  if (messageManager) messageManager->CheckMessagePeriod = closedPeriod;
}

}  // namespace quimbrell
