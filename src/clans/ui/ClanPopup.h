#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class SignalBus;
class Toggle;
}  // namespace engine

namespace quimbrell {

class ClanChatTab;
class ClanHelpManager;
class ClanManager;
class ClanMessageManager;
class ClanMyClubTab;
class ClanPopupTab;
class MessageManager;
class TutorialManager;

// The player's club, in four tabs: chat, the club itself, race and league. While it is open the mailbox and
// the club's feeds are read every 5 seconds instead of every 60. Its first parameter, the type of ClanChatTab
// or of ClanMyClubTab, chooses the tab it opens on.
class ClanPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;

  void EnableTab(ClanPopupTab& tab, bool on);
  void EnableChatTab();
  void EnableMyClubTab();
  void EnableRaceTab();
  void EnableLeagueTab();
  void DisableAllTabs();

  engine::Ref<engine::Toggle> ChatToggle, MyClubToggle, RaceToggle, LeagueToggle;
  engine::Ref<ClanPopupTab> ChatTab, MyClubTab, RaceTab, LeagueTab;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Node> TopRoot, Bottom, LongBottom;

 private:
  void OnStart() override;
  void EnableOnly(int index);

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<MessageManager> messageManager;
  engine::Inject<ClanMessageManager> clanMessageManager;
  engine::Inject<ClanHelpManager> clanHelpManager;
  engine::Inject<ClanManager> clanManager;
  engine::Inject<TutorialManager> tutorialManager;
  bool _subscribed = false;
};

// A player without a club: the join and create tabs. The club join signal replaces it with the club popup.
class ClanEnterPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;

  void CreateTabEnabled(bool on);
  void JoinTabEnabled(bool on);
  void DebugEnableCreateTab();
  void DebugEnableJoinTab();
  void DebugEnableNone();

  engine::Ref<engine::Toggle> CreateToggle, JoinToggle;
  engine::Ref<ClanPopupTab> CreateTab, JoinTab;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Node> TopRoot, Bottom, LongBottom;

 private:
  void OnStart() override;
  void EnableTab(ClanPopupTab& tab, bool on);

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<MessageManager> messageManager;
  engine::Inject<ClanManager> clanManager;
  engine::Inject<TutorialManager> tutorialManager;
  bool _subscribed = false;
};

}  // namespace quimbrell
