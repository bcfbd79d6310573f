#pragma once

#include <string>
#include <utility>

#include "app/TutorialManager.h"

namespace NimbCore {
class ConnectionManager;
class NimbManager;
class NimbPaymentManager;
}  // namespace NimbCore

namespace quimbrell {

class GameConfigurationManager;
class InventoryManager;
class Match3ResultTracker;
class MockScoreManager;
class NotificationManager;
class ComebackManager;
class WeeklyEventManager;
class PopupManager;
class TipManager;
class UnlockManager;

class CustomerManager;
class CutsceneManager;
class ExtendedQuestManager;
class TournamentManager;
class CommunityNewsManager;
class MessageManager;
class NewspaperManager;
class RateAppManager;
class SeasonManager;
class SocialApiManager;
class SpecialOfferManager;
class UpdateRewardManager;

// Decides what the player meets on coming to the main scene. The popups are queued, so the caller holds a
// queue lock until all have been.
class StartChecks {
 public:
  static constexpr char FirstCutscene[] = "gamestart";

  void StandardStart();
  // Unlocks the boosters of the player's level, and offers their first one.
  void CheckBoosterUnlocks();

 private:
  void CheckTutorialBoosterAdd(BoosterType booster, TutorialDataType tutorial);
  void CheckTutorialBoosterReward(BoosterType booster);
  int UnlockLevel(BoosterType booster) const;
  void CheckMaxVersion();
  void CheckNotificationStatus();
  void CheckSupportMessages();
  void CheckTournament();
  void CheckSpecialOffer();
  void CheckStarterPack();
  void CheckTesterInvitation();

  // The session's win that a start last counted for the rate prompt; the checks are made anew at each start.
  static inline std::pair<std::string, int> tracedWin;

  engine::Inject<MockScoreManager> progress;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<PopupManager> popups;
  engine::Inject<UnlockManager> unlocks;
  engine::Inject<TutorialManager> tutorials;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<TipManager> tips;
  engine::Inject<ComebackManager> comeback;
  engine::Inject<WeeklyEventManager> weeklyEvents;
  engine::Inject<Match3ResultTracker> results;
  engine::Inject<NotificationManager> notifications;
  engine::InjectOptional<CutsceneManager> cutscenes;
  engine::InjectOptional<ExtendedQuestManager> storyQuests;
  engine::InjectOptional<CustomerManager> customers;
  engine::Inject<NimbCore::ConnectionManager> connection;
  engine::Inject<NimbCore::NimbManager> nimb;
  engine::Inject<TournamentManager> tournaments;
  engine::Inject<NewspaperManager> newspapers;
  engine::Inject<UpdateRewardManager> updateRewards;
  engine::Inject<CommunityNewsManager> communityNews;
  engine::Inject<MessageManager> messages;
  engine::Inject<SpecialOfferManager> offers;
  engine::Inject<NimbCore::NimbPaymentManager> payments;
  engine::Inject<RateAppManager> rateApp;
  engine::Inject<SocialApiManager> socialApi;
  engine::InjectOptional<SeasonManager> seasons;
};

}  // namespace quimbrell
