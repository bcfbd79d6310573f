#include "backend/sdk/Timestamp.h"
#include "data/logs/LogConstants.h"
#include "data/sections/LiveSections.h"
#include "data/store/DataManager.h"
#include "economy/rewards/RewardPackManager.h"
#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "liveops/ads/AdManager.h"
#include "liveops/ads/IAdProvider.h"
#include "server/Server.h"
#include "story/tasks/TaskItem.h"
#include "story/tasks/TasksPopup.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {

namespace {

// A network that plays its video at once: it opens on a later frame and closes, watched, on the next.
class WatchedVideoProvider : public IAdProvider {
 public:
  explicit WatchedVideoProvider(engine::Ref<engine::SignalBus> bus) : bus(bus) {}

  void Init(const std::string&) override {}
  void RequestRewardVideo() override {}
  bool IsRewardAdAvailable() const override { return true; }
  bool ShowRewardAd() override {
    ++shown;
    engine::tween::DelayedCall(lifetime, 0.1f, [this] { bus->Fire(RewardAdOpenSignal{}); });
    engine::tween::DelayedCall(lifetime, 0.2f,
                               [this] { bus->Fire(RewardAdCloseSignal{.RewardEarned = true}); });
    return true;
  }

  int shown = 0;

 private:
  engine::Ref<engine::SignalBus> bus;
  engine::Lifetime lifetime;
};

class AdsTest : public SessionTest {
 protected:
  AdsTest() { options.backend.contentFolder = server::Options::BesideProgram("content/served"); }

  void BootWithAds(int level, bool enabled = true) {
    if (enabled) overrides["settings"]["adEnabled"] = "True";
    overrides["starterSections"] = {{"Common", {{"l", level}}}, {"Inventory", {{"sc", {{"1", 1000}}}}}};
    options.backend.overrides = overrides.dump();
    AppTest::Boot();
    ClearHud();
    logs.emplace();
  }

  // Past whatever opens by itself, such as the weekly events.
  void ClearHud() {
    ASSERT_TRUE(RunUntil([this] {
      if (popups->IsAnyPopupOpen() && !popups->CurrentPopup()->IsClosing()) popups->CurrentPopup()->Close();
      return drive::CanTap("Hud/PlayButton");
    }));
    RunFor(1);
  }

  // The inbox's announcements.
  void OpenNews() {
    popups->Show<TasksPopup>(TasksPopupData("InboxTab"));
    AwaitOpen("TasksPopup");
    drive::Tap("FacebookAreaButton");
    RunFor(0.5);
  }

  engine::Ref<AdManager> Ads() { return Get<AdManager>(); }
};

TEST_F(AdsTest, WithoutTheSettingNoVideoIsEverOffered) {
  BootWithAds(50, false);
  EXPECT_FALSE(Ads()->IsReady());
  OpenNews();
  EXPECT_FALSE(Shows("InboxItemWatchAndWin"));
}

// A quest that the tasks popup brings in goes above the video's entry, which stays last.
TEST_F(AdsTest, TheTasksOfferTheVideoBelowEveryQuest) {
  BootWithAds(101);  // the tasks offer videos to a player who has not paid, from level 101 on
  Get<AdService>()->UseProvider(std::make_shared<WatchedVideoProvider>(Signals()));
  ASSERT_TRUE(Ads()->IsRewardAdReadyInTaskPopup());
  const auto popup = popups->Show<TasksPopup>(TasksPopupData("TasksTab"));
  ASSERT_TRUE(RunUntil([&] { return popup->EnterAnimationFinished && popup->IsReady(); }));
  const auto tab = popup->node->GetInChildren<TasksTab>();
  ASSERT_TRUE(tab);
  ASSERT_FALSE(tab->newQuestsTaskItems.empty());
  const auto& content = tab->TaskContent;
  EXPECT_EQ(content->Child(content->ChildCount() - 1)->name, "InboxItemWatchAndWin");
  EXPECT_LT(tab->newQuestsTaskItems.front()->node->SiblingIndex(), content->ChildCount() - 1);
  EXPECT_EQ(tab->siblingIndexOffset, -1);
}

TEST_F(AdsTest, AVideoWatchedPaysItsPrizeOnceAndTheInboxComesBack) {
  BootWithAds(25);
  const auto provider = std::make_shared<WatchedVideoProvider>(Signals());
  Get<AdService>()->UseProvider(provider);
  OpenNews();
  ASSERT_TRUE(Shows("InboxItemWatchAndWin"));
  drive::Tap("InboxItemWatchAndWin/Button");
  AwaitOpen("AdRewardPopup");
  EXPECT_EQ(provider->shown, 1);
  EXPECT_FALSE(Shows("AdLoadPopup"));
  // The first pack of the prizes that the player can be given.
  const ExchangeData prize = Get<RewardPackManager>()->GetRewardsWithPrefix("AdReward").at(0)->Rewards.at(0);
  const auto inventory = Get<InventoryManager>();
  const int before = inventory->GetValue(prize.Type, prize.SubType);
  drive::Tap("AdRewardPopup/ClaimButton");
  drive::Strike(engine::Key::Escape);  // a second claim while it closes
  AwaitOpen("TasksPopup");
  RunFor(2);
  EXPECT_EQ(inventory->GetValue(prize.Type, prize.SubType), before + prize.Value);
  EXPECT_EQ(Logged(LogConstants::WATCH_START).size(), 1);
  EXPECT_EQ(Logged(LogConstants::WATCH_REWARD).size(), 1);
}

// Killed while the prize is shown, or as it is claimed: the journal pays it at the next start, once.
TEST_F(AdsTest, AKillDuringThePrizePaysItOnceAtTheNextStart) {
  BootWithAds(25);
  const ExchangeData prize = Get<RewardPackManager>()->GetRewardsWithPrefix("AdReward").at(0)->Rewards.at(0);
  const auto held = [&] { return Get<InventoryManager>()->GetValue(prize.Type, prize.SubType); };
  int expected = held();
  for (const bool claimed : {false, true}) {
    SCOPED_TRACE(claimed ? "claimed" : "shown");
    Get<AdService>()->UseProvider(std::make_shared<WatchedVideoProvider>(Signals()));
    OpenNews();
    drive::Tap("InboxItemWatchAndWin/Button");
    AwaitOpen("AdRewardPopup");
    if (claimed) drive::Tap("AdRewardPopup/ClaimButton");
    Kill();
    AppTest::Boot();
    ClearHud();
    expected += prize.Value;
    EXPECT_EQ(held(), expected);
    EXPECT_FALSE(Shows("AdRewardPopup"));
  }
}

// Above level 20 in the announcements until level 100; above it, in the tasks, for those who never paid.
TEST_F(AdsTest, EachPlacementHasItsLevels) {
  BootWithAds(20);
  ASSERT_TRUE(Ads()->IsReady());
  EXPECT_FALSE(Ads()->EligibleForRewardAdInAnnouncement());
  EXPECT_FALSE(Ads()->EligibleForRewardAdInTaskPopup());
  Get<MockScoreManager>()->SetLevelCheat(21);
  EXPECT_TRUE(Ads()->EligibleForRewardAdInAnnouncement());
  Get<MockScoreManager>()->SetLevelCheat(101);
  EXPECT_FALSE(Ads()->EligibleForRewardAdInAnnouncement());
  EXPECT_TRUE(Ads()->EligibleForRewardAdInTaskPopup());

  // Past level 100 a player who paid sees the inbox's video again, but only a week after the payment.
  const auto payment = Get<DataManager>()->GetData<NimbPaymentData>();
  payment->TotalPayment = 5;
  const auto now = static_cast<int>(NimbCore::Timestamp::GetServerTimeInSeconds());
  payment->LastPaymentTime = now - 100 * 3600;
  EXPECT_FALSE(Ads()->EligibleForRewardAdInAnnouncement());
  EXPECT_FALSE(Ads()->EligibleForRewardAdInTaskPopup());
  payment->LastPaymentTime = now - 168 * 3600;
  EXPECT_FALSE(Ads()->EligibleForRewardAdInAnnouncement()) << "168 hours are not yet past";
  payment->LastPaymentTime = now - 169 * 3600;
  EXPECT_TRUE(Ads()->EligibleForRewardAdInAnnouncement());
  EXPECT_FALSE(Ads()->EligibleForRewardAdInTaskPopup());
}

}  // namespace

}  // namespace quimbrell
