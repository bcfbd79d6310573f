#include "backend/sdk/Timestamp.h"
#include "data/logs/LogConstants.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "host/DesktopNotifications.h"
#include "liveops/events/EventPopups.h"
#include "match3/model/level/LevelManager.h"
#include "session/MockScoreManager.h"
#include "tests/session/SessionTest.h"
#include "tests/support/ScreenTest.h"

namespace quimbrell {
namespace {

using EventBarTest = SessionTest;

using DeliveryGiftIconTest = ScreenTest;

// Each rank takes its tier's picture; any other rank keeps the one shown.
TEST_F(DeliveryGiftIconTest, ShowsTheGiftOfItsRank) {
  BuildUi(R"(<Image name="Gift" sprite="icons/coin" component="DeliveryEventGiftIconComponent" icon="."
                    bronzeReward="events/gift_bronze" silverReward="events/gift_silver" goldReward="events/gift_gold"/>)");
  const auto icon = Get<engine::Image>("Gift");
  const auto gift = Get<DeliveryEventGiftIconComponent>("Gift");
  const auto shown = [&] { return icon->GetSprite() ? icon->GetSprite()->name : ""; };
  struct Case {
    int rank;
    const char* sprite;
  };
  for (const Case c :
       {Case{0, "icons/coin"}, Case{3, "events/gift_gold"}, Case{2, "events/gift_silver"},
        Case{4, "events/gift_silver"}, Case{1, "events/gift_bronze"}, Case{-1, "events/gift_bronze"}}) {
    gift->Init(c.rank);
    EXPECT_EQ(shown(), c.sprite) << c.rank;
  }
}

// Thresholds 10, 25 and 45. Animated, the count goes up one by one in about a second from what it shows and
// notes the tier that it meets, whose tick the rise leaves to its popup: shown with animation, it pops in,
// and only that one.
TEST_F(EventBarTest, TheCountRisesOneByOneNotesTheTierMetAndItsTickPopsInWhenShown) {
  Boot(Plain);
  popups->Show<DeliveryEventPopup>();
  AwaitOpen("DeliveryEventPopup");
  const auto area = drive::Require("DeliveryEventPopup/eventArea")->Get<DeliveryEventArea>();
  Give(ScoreType::DeliveryPackage, 7);
  area->SetView(false);
  const auto count = drive::Require("DeliveryEventPopup/eventArea/currentAmountText")->Get<engine::Label>();
  const auto tick = [](const char* tier) {
    return drive::Require(fmt::format("DeliveryEventPopup/{}RewardTransform/Badge", tier))
        ->Get<engine::Animator>();
  };
  ASSERT_FALSE(Shows("DeliveryEventPopup/bronzeTick"));

  Give(ScoreType::DeliveryPackage, 3);
  area->SetView(true);
  std::vector<std::string> shown;
  bool ticked = false;
  for (int frame = 0; frame < 100; ++frame) {
    Step();
    if (shown.empty() || shown.back() != count->Text()) shown.push_back(count->Text());
    ticked = ticked || tick("bronze")->IsIn("Tick");
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"7", "8", "9", "10"}));
  EXPECT_EQ(area->GetReachedRank(), 1);
  ASSERT_TRUE(area->IsGiftReached());
  EXPECT_EQ(area->GetReachedRT()->node->name, "bronzeRewardObj");
  EXPECT_FALSE(Shows("DeliveryEventPopup/bronzeTick")) << "the rise leaves the ticks";
  EXPECT_FALSE(ticked);
  area->SetRewardObjects(true);
  EXPECT_TRUE(Shows("DeliveryEventPopup/bronzeTick"));
  EXPECT_TRUE(tick("bronze")->IsEnabled() && tick("bronze")->IsIn("Tick"));
  EXPECT_FALSE(tick("silver")->IsEnabled());
  // The bar lies: it fills from the left, over its whole height.
  const auto fill = drive::Require("DeliveryEventPopup/eventArea/Fill")->Get<engine::RectTransform>();
  EXPECT_NEAR(fill->AnchorMax().x, 10.f / 45, 1e-4);
  EXPECT_EQ(fill->AnchorMin(), engine::Vec2(0, 0));
  EXPECT_EQ(fill->AnchorMax().y, 1);
  // Set again without animation, it pops nothing.
  area->SetView(false);
  EXPECT_FALSE(tick("bronze")->IsEnabled());
}

// The seconds until that reminder is due, if one is pending.
std::optional<std::int64_t> DueIn(const host::DesktopNotifications& scheduler, int id) {
  const auto found = scheduler.pending.find(id);
  if (found == scheduler.pending.end()) return std::nullopt;
  return std::chrono::round<std::chrono::seconds>(found->second.due - engine::Time::UtcNow()).count();
}

// A week's event reminds of its coming window, from Thursday to Monday, as it opens and 8 hours before its
// end, only in a week that holds it: of the deliveries and the oranges, which take turns, one. Once open, the
// running one reminds of its last hours only, and once completed of nothing.
TEST_F(EventBarTest, AWeeksRemindersTellOnlyOfAnOccurrenceThatRuns) {
  constexpr std::int64_t hour = 3600;
  Boot(NoRainbow);
  Quit();
  const std::int64_t before = NimbCore::Timestamp::GetServerTimeInSeconds();
  const std::int64_t today = before / (24 * hour);
  const std::int64_t tuesdayNoon = (today + (2 - (today + 4) % 7 + 7) % 7) * 24 * hour + 12 * hour;
  Away(static_cast<double>(tuesdayNoon > before ? tuesdayNoon - before
                                                : tuesdayNoon + 7 * 24 * hour - before));
  auto* scheduler = &host::Notifications::Use<host::DesktopNotifications>();
  AppTest::Boot();
  AwaitHud();

  struct Case {
    WeeklyEventType type;
    int startId, finishId;
  };
  const Case cases[] = {{WeeklyEventType::DeliveryEvent, 1010, 1012},
                        {WeeklyEventType::OrangeEvent, 1009, 1011}};
  const auto events = Get<WeeklyEventManager>();
  const int week = WeeklyEventManager::WeekNumber(NimbCore::Timestamp::GetServerTimeInSeconds());
  std::optional<Case> held;
  for (const Case& c : cases) {
    const WeeklyEventInfo* info = events->GetEventInfo(c.type);
    ASSERT_TRUE(info);
    ASSERT_FALSE(events->IsEventActive(c.type));
    if (!WeeklyEventManager::RunsInWeek(*info, week)) {
      EXPECT_FALSE(DueIn(*scheduler, c.startId)) << c.startId << " is not held this week";
      EXPECT_FALSE(DueIn(*scheduler, c.finishId)) << c.finishId << " is not held this week";
      continue;
    }
    held = c;
    ASSERT_TRUE(DueIn(*scheduler, c.startId)) << c.startId;
    EXPECT_NEAR(*DueIn(*scheduler, c.startId), 36 * hour, 60) << "Thursday at midnight";
    ASSERT_TRUE(DueIn(*scheduler, c.finishId)) << c.finishId;
    EXPECT_NEAR(*DueIn(*scheduler, c.finishId), (36 + 4 * 24 - 8) * hour, 60) << "Sunday at 16:00";
  }
  ASSERT_TRUE(held) << "one of the two runs each week";

  Away(48 * hour);  // Thursday noon
  ASSERT_TRUE(events->IsEventActive(held->type));
  EXPECT_LE(DueIn(*scheduler, held->startId).value_or(0), 0) << "the opening it told of has come";
  ASSERT_TRUE(DueIn(*scheduler, held->finishId));
  EXPECT_NEAR(*DueIn(*scheduler, held->finishId), (3 * 24 + 12 - 8) * hour, 60);

  events->CompleteEvent(held->type);
  events->CheckEvents();
  EXPECT_FALSE(events->IsEventActive(held->type));
  EXPECT_FALSE(DueIn(*scheduler, held->finishId)) << "completed, it has nothing left to remind of";
}

// Below the events' level there is nothing to remind of.
TEST_F(EventBarTest, BelowTheEventsLevelNothingIsReminded) {
  auto& scheduler = host::Notifications::Use<host::DesktopNotifications>();
  Boot(RainbowUnlock);
  for (const int id : {1009, 1010, 1011, 1012}) EXPECT_FALSE(DueIn(scheduler, id)) << id;
}

// Thresholds 10, 25 and 45: each tier tells by its icon whether it was reached, and only gold brings the
// bright street, the cheering courier, and the titles and texts of success.
TEST_F(EventBarTest, TheFinishShowsTheTiersReachedAndWhetherGoldWas) {
  Boot(Plain);
  struct Case {
    int held;
    bool bronze, silver, gold;
  };
  for (const Case& c : {Case{0, false, false, false}, Case{10, true, false, false},
                        Case{30, true, true, false}, Case{45, true, true, true}}) {
    SCOPED_TRACE(c.held);
    if (const int more = c.held - Held(ScoreType::DeliveryPackage)) Give(ScoreType::DeliveryPackage, more);
    popups->Show<DeliveryEventFinishPopup>();
    AwaitOpen("DeliveryEventFinishPopup");
    const auto shows = [](std::string_view part) {
      return Shows(fmt::format("DeliveryEventFinishPopup/{}", part));
    };
    EXPECT_EQ(shows("bronzeGiftSuccessIcon"), c.bronze);
    EXPECT_EQ(shows("bronzeGiftFailIcon"), !c.bronze);
    EXPECT_EQ(shows("silverGiftSuccessIcon"), c.silver);
    EXPECT_EQ(shows("silverGiftFailIcon"), !c.silver);
    EXPECT_EQ(shows("goldGiftSuccessIcon"), c.gold);
    EXPECT_EQ(shows("goldGiftFailIcon"), !c.gold);
    for (const char* part : {"successTitle", "successInfo", "successInfoSub", "successVovor"})
      EXPECT_EQ(shows(part), c.gold) << part;
    for (const char* part : {"failTitle", "failInfo", "failInfoSub", "failVovor"})
      EXPECT_EQ(shows(part), !c.gold) << part;
    const auto bg = drive::Require("DeliveryEventFinishPopup/bg")->Get<engine::Image>();
    ASSERT_TRUE(bg->GetSprite());
    EXPECT_EQ(bg->GetSprite()->name, c.gold ? "events/finish_day" : "events/finish_dusk");
    const std::string sub = drive::TextOf(c.gold ? "DeliveryEventFinishPopup/successInfoSub"
                                                 : "DeliveryEventFinishPopup/failInfoSub");
    EXPECT_FALSE(sub.empty() || sub.starts_with("ui.")) << sub;

    drive::Tap("DeliveryEventFinishPopup/ContinueButton");
    AwaitGone("DeliveryEventFinishPopup");
  }
}

// Past the last level, the start popup's Play says that there is none, as the HUD's Play does.
TEST_F(EventBarTest, PlayPastTheLastLevelSaysThereIsNone) {
  Boot(Plain);
  Get<MockScoreManager>()->SetLevelCheat(
      Get<Match3::LevelManager>()->GetLevelCount(Match3::LevelType::Master) + 1);
  popups->Show<DeliveryEventPopup>();
  AwaitOpen("DeliveryEventPopup");
  drive::Tap("DeliveryEventPopup/PlayButton");
  AwaitOpen("NoLevelPopup");
  EXPECT_FALSE(Shows("LevelEnterPopup"));
}

// The streak's start popup leads to its rules, which alone log the opening.
TEST_F(EventBarTest, AVisitToTheStreaksPopupsLogsOneOpening) {
  Boot(Plain);
  popups->Show<StreakEventPopup>();
  AwaitOpen("StreakEventPopup");
  EXPECT_TRUE(Logged(LogConstants::STREAK_EVENT_POPUP_OPEN).empty());
  drive::Tap("StreakEventPopup/PlayButton");
  AwaitOpen("StreakEventInfoPopup");
  EXPECT_EQ(Logged(LogConstants::STREAK_EVENT_POPUP_OPEN).size(), 1u);
}

}  // namespace
}  // namespace quimbrell
