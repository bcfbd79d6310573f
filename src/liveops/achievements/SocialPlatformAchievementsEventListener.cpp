/*
 * Listens for game signals and inventory changes and reports the matching achievements as
 * complete, with a progress of 100. OnStart makes all the subscriptions; simple milestones go
 * straight to the achievements manager, while recipes and coins pass through methods that first
 * check a count. No record is kept of what was reported, so the same achievement can be sent many
 * times.
 */
#include "liveops/achievements/SocialPlatformAchievementsEventListener.h"

#include "characters/food/FoodInfo.h"
#include "characters/food/FoodManager.h"
#include "characters/screens/PetNameEnterSignal.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "liveops/achievements/SocialPlatformAchievementsManager.h"
#include "liveops/tournaments/TournamentManager.h"
#include "social/gifts/SocialInteractionManager.h"
#include "social/names/NameEnterPopup.h"

namespace quimbrell {

ENGINE_COMPONENT(SocialPlatformAchievementsEventListener);

namespace {
using Ids = SocialPlatformAchievementConstants;
constexpr int coinsToReach = 5000;
}  // namespace

void SocialPlatformAchievementsEventListener::OnStart() {
  const auto report = [this](const AchievementIds& ids) {
    // The handler keeps a reference to the ids, which outlives OnStart only because the ids are
    // static constants. A temporary passed to report would dangle by the time a signal arrives.
    return [this, &ids] { achievements->ReportProgress(ids, 100); };
  };
  inventory->OnInventoryProcess.Subscribe(this,
                                          &SocialPlatformAchievementsEventListener::OnInventoryProcessed);
  signalBus->Subscribe<PetNameEnterSignal>(this, report(Ids::RENAME_PET));
  signalBus->Subscribe<NameEnterSignal>(this, [this](const NameEnterSignal& signal) {
    // Entering a name for the first time is not a rename.
    if (!signal.IsFirstTime) achievements->ReportProgress(Ids::RENAME_PLAYER, 100);
  });
  signalBus->Subscribe<FoodUnlockSignal>(this, [this] { OnFoodUnlocked(); });
  signalBus->Subscribe<GiftSendAllSignal>(this, report(Ids::SEND_LIFE));
  signalBus->Subscribe<GiftAcceptedSignal>(this, report(Ids::ACCEPT_LIFE));
  signalBus->Subscribe<TournamentJoinedSignal>(this, report(Ids::JOIN_TOURNAMENT));
}

// Every threshold reached, in order, up to the first that is not.
void SocialPlatformAchievementsEventListener::OnFoodUnlocked() {
  const auto unlocked = static_cast<int>(foods->GetUnlockedFoods().size());
  // The steps must stay in ascending order, because the loop returns at the first one not reached.
  // With 12 foods unlocked it reports the steps for 1, 5 and 10, then stops at 15.
  constexpr std::pair<int, const AchievementIds*> steps[] = {{1, &Ids::LEARN_1_RECIPE},
                                                             {5, &Ids::LEARN_5_RECIPES},
                                                             {10, &Ids::LEARN_10_RECIPES},
                                                             {15, &Ids::LEARN_15_RECIPES}};
  for (const auto& [least, ids] : steps) {
    if (unlocked < least) return;
    achievements->ReportProgress(*ids, 100);
  }
}

void SocialPlatformAchievementsEventListener::OnInventoryProcessed(const ExchangeData& exchange) {
  if (!exchange.Is(ScoreType::Coin)) return;
  // The balance held counts, not the amount of this exchange.
  if (inventory->GetValue(ScoreType::Coin) > coinsToReach)
    achievements->ReportProgress(Ids::REACH_5000_COIN, 100);
}

}  // namespace quimbrell
