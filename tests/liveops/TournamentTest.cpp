#include "liveops/tournaments/TournamentManager.h"

#include <atomic>

#include "liveops/tournaments/TournamentButton.h"
#include "liveops/tournaments/TournamentDetailPopup.h"
#include "liveops/tournaments/TournamentPopups.h"

#include "app/SceneFlow.h"
#include "backend/sdk/NimbManager.h"
#include "data/logs/LogConstants.h"
#include "data/store/DataManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "liveops/achievements/SocialPlatformAchievementsManager.h"
#include "match3/model/Vocabulary.h"
#include "session/MockScoreManager.h"
#include "tests/session/SessionTest.h"
#include "tests/support/GameTest.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PendingNotifications.h"
#include "tests/support/RecordedGamesService.h"

namespace quimbrell {
namespace {

using Match3::LevelDifficultyType;

// The embedded backend with a tournament that started an hour ago and runs three days.
class TournamentTest : public GameTest {
 protected:
  void Boot(int level, const std::string& settings = "{}") {
    const double now = engine::ToSeconds(engine::Time::UtcNow().time_since_epoch());
    if (start == 0) start = static_cast<std::int64_t>(now) - 3600;
    engine::Json overrides = {{"starterSections", {{"Common", {{"l", level}}}}},
                              {"tournaments", {{"firstStart", start}, {"every", 302400}, {"length", 259200}}},
                              {"settings", engine::Json::parse(settings)}};
    options.backend.overrides = overrides.dump();
    // What the manager does as it starts is heard too.
    Launch();
    engine::ProjectContext::Ensure();
    logs.emplace();
    finished.clear();
    engine::ProjectContext::Get()->Signals().Subscribe<TournamentFinishedSignal>(
        engine::Owner::Forever(),
        [this](const TournamentFinishedSignal& signal) { finished.push_back(signal); });
    Start<TournamentManager>();
  }

  std::size_t Count(int actionId) const {
    return std::ranges::count(logs->actions, actionId, &LogRecorder::Action::actionId);
  }

  engine::Ref<engine::SignalBus> Signals() { return &engine::ProjectContext::Get()->Signals(); }
  engine::Ref<TournamentManager> Manager() { return Get<TournamentManager>(); }

  void Refresh() {
    Manager()->RefreshTournament();
    RunFor(1);
  }

  std::shared_ptr<TournamentMembers> Standings(bool cache = false) {
    const MembersPromise answer =
        Manager()->GetTournamentMembers(Manager()->GetTournamentLeaderboardId(), cache);
    answer.promise.Catch(engine::Owner::Forever(), [](std::exception_ptr) {});
    EXPECT_TRUE(RunUntil([&] { return !answer.promise.IsPending(); }, 10));
    return answer.promise.IsResolved() ? answer.Members() : nullptr;
  }

  std::int64_t start = 0;
  std::optional<LogRecorder> logs;
  std::vector<TournamentFinishedSignal> finished;
};

TEST(TournamentRanks, SevenPlacesArePaid) {
  const std::pair<int, TournamentRankType> cases[] = {
      {1, TournamentRankType::Gold},   {2, TournamentRankType::Silver}, {3, TournamentRankType::Bronze},
      {7, TournamentRankType::Normal}, {8, TournamentRankType::NoGift}, {10, TournamentRankType::NoGift},
      {0, TournamentRankType::Normal}};
  for (const auto& [rank, type] : cases) EXPECT_EQ(TournamentRankTypeHelper::GetRank(rank), type) << rank;
  EXPECT_EQ(TournamentRankTypeHelper::GetRewardPack(TournamentRankType::Bronze), "Tournament.BronzeReward");
  EXPECT_FALSE(TournamentRankTypeHelper::GetRewardPack(TournamentRankType::NoGift));
}

TEST(TournamentButtonText, TellsTheGapToThePlaceAheadOrToTheLeader) {
  const auto standings = [](std::vector<int> scores) {
    TournamentMembers members;
    for (int score : scores) members.members.push_back({.score = score});
    return members;
  };
  using Values = std::vector<std::pair<std::string, int>>;
  const auto far = standings({40, 15, 10, 2});
  EXPECT_EQ(TournamentButton::GetRankText(far, 3),
            std::pair(std::string("Hud.TournamentButton.Rank2Plus"), Values{{"Points", 5}, {"Rank", 2}}));
  EXPECT_EQ(TournamentButton::GetRankText(standings({20, 10}), 2),
            std::pair(std::string("Hud.TournamentButton.Rank2Plus.VictoryClose"), Values{{"Points", 10}}));
  EXPECT_EQ(TournamentButton::GetRankText(standings({7, 7}), 2).first,
            "Hud.TournamentButton.Rank2Plus.EqualPoints");
  EXPECT_EQ(TournamentButton::GetRankText(far, 1).first, "Hud.TournamentButton.Rank1");
  EXPECT_EQ(TournamentButton::GetRankText(standings({9, 8, 7, 6, 5, 4}), 6).first,
            "Hud.TournamentButton.Rank6Plus");
  EXPECT_EQ(TournamentButton::GetRankText(far, 0).first, "Hud.TournamentButton.Rank6Plus");
}

TEST_F(TournamentTest, StaysOfflineUnlessTheBackendSaysOtherwise) {
  Boot(25, R"({"tournamentForceOffline":null,"eventMemberGroupCapacity":"abc"})");
  EXPECT_FALSE(Manager()->IsOnline());
  EXPECT_EQ(Manager()->GetTournamentMemberCapacity(), 0);
  Refresh();
  EXPECT_EQ(Manager()->GetTournamentEventId(), 0);
  Manager()->AddLevelScore(LevelDifficultyType::HardLevel, true);
  EXPECT_EQ(engine::Preferences::GetInt(TournamentManager::playerPrefScoreKey), 0);
}

TEST_F(TournamentTest, ReadsItsSettingsOnlyWhenTheyReadWhole) {
  const struct {
    const char* settings;
    bool online;
    int capacity;
  } cases[] = {
      {R"({"tournamentForceOffline":" True ","eventMemberGroupCapacity":"12 lanes"})", false, 0},
      {R"({"tournamentForceOffline":"FALSE","eventMemberGroupCapacity":" 12 "})", true, 12},
  };
  for (const auto& [settings, online, capacity] : cases) {
    Boot(25, settings);
    EXPECT_EQ(Manager()->IsOnline(), online) << settings;
    EXPECT_EQ(Manager()->GetTournamentMemberCapacity(), capacity) << settings;
    Quit();
  }
}

TEST_F(TournamentTest, ALevelBelowTheMinimumFindsNothingAndTheMinimumFindsTheRunningEvent) {
  Boot(19);
  Refresh();
  EXPECT_EQ(Manager()->GetTournamentEventId(), 0);
  EXPECT_EQ(Count(LogConstants::TOURNAMENT_ACTIVATED_ONLINE), 0u);

  Get<MockScoreManager>()->SetLevelCheat(20);
  int started = 0;
  engine::ProjectContext::Get()->Signals().Subscribe<TournamentStartedSignal>(engine::Owner::Forever(),
                                                                              [&](auto&) { ++started; });
  Refresh();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(Manager()->GetTournamentEventId(), 1);
  EXPECT_TRUE(Manager()->IsTournamentActive());
  EXPECT_FALSE(Manager()->IsJoined());
  EXPECT_NEAR(Manager()->GetRemainingTime(), 259200 - 3600, 5);
  EXPECT_NEAR(Manager()->GetNextRemainingTime(), 302400 + 259200 - 3600, 5);
  Refresh();  // known already
  EXPECT_EQ(started, 1);
}

TEST_F(TournamentTest, TheFirstWonLevelJoinsAndTheEndAnnouncesTheStandingsWithNames) {
  Boot(30);
  Refresh();
  Manager()->AddLevelScore(LevelDifficultyType::NormalLevel, true);
  RunFor(1);
  ASSERT_TRUE(Manager()->IsJoined());
  Manager()->AddLevelScore(LevelDifficultyType::SuperHardLevel, true);
  Manager()->AddLevelScore(LevelDifficultyType::HardLevel, false);  // no goals, no points
  RunFor(1);
  EXPECT_EQ(Manager()->GetScore(), 4);
  EXPECT_EQ(engine::Preferences::GetInt(TournamentManager::hudBufferKey), 3);
  EXPECT_EQ(Count(LogConstants::TOURNAMENT_JOINED), 1u);

  const auto standings = Standings();
  ASSERT_TRUE(standings);
  ASSERT_EQ(standings->members.size(), 6u);  // five of the backend's rivals
  EXPECT_TRUE(std::ranges::is_sorted(standings->members, std::greater<>(), &TournamentMember::score));
  for (const auto& member : standings->members) EXPECT_FALSE(member.username.empty()) << member.userId;
  const auto self = std::ranges::find(standings->members, 4, &TournamentMember::score);
  ASSERT_NE(self, standings->members.end());
  EXPECT_GE(Manager()->GetSelfRank(), 1);
  EXPECT_EQ(standings->members[Manager()->GetSelfRank() - 1].score, 4);
  EXPECT_EQ(Standings(true), standings);  // from the cache within ten seconds
  RunFor(10);
  EXPECT_NE(Standings(true), standings);

  // Kept across a restart; the end comes while the game is closed and fires at the next start.
  Quit();
  Away(259200);
  Boot(30);
  ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }, 10));
  ASSERT_TRUE(finished[0].tournamentMembers);
  EXPECT_EQ(finished[0].tournamentMembers->members.size(), 6u);
  EXPECT_TRUE(Manager()->HasFinishedTournament());
  EXPECT_EQ(Count(LogConstants::TOURNAMENT_FINISHED_ONLINE), 1u);
  Refresh();  // a finished tournament waits for its results
  EXPECT_EQ(Manager()->GetTournamentEventId(), 1);

  // Between events nothing is found.
  Manager()->ClearTournamentUserData();
  Refresh();
  EXPECT_EQ(Manager()->GetTournamentEventId(), -1);
  EXPECT_FALSE(Manager()->HasFinishedTournament());
}

TEST_F(TournamentTest, PointsWonOfflineAreKeptAndSentWhenTheBackendAnswersAgain) {
  Boot(30);
  Refresh();
  Manager()->AddLevelScore(LevelDifficultyType::NormalLevel, true);
  RunFor(1);
  // A vote that fails is kept on the device.
  const std::string group = Manager()->GetTournamentLeaderboardId();
  engine::Preferences::SetInt(TournamentManager::playerPrefScoreKey, 2);
  Quit();
  Boot(30);
  RunFor(2);
  EXPECT_EQ(engine::Preferences::GetInt(TournamentManager::playerPrefScoreKey), 0);
  EXPECT_EQ(Count(LogConstants::TOURNAMENT_SCORE_OFFLINE), 1u);
  const auto standings = Standings();
  ASSERT_TRUE(standings);
  EXPECT_EQ(standings->members[Manager()->GetSelfRank() - 1].score, 3);
  EXPECT_EQ(Manager()->GetTournamentLeaderboardId(), group);

  // Sent, they are no longer kept on the device: a kill then does not have the next start send them again.
  Kill();
  Boot(30);
  RunFor(2);
  EXPECT_EQ(Count(LogConstants::TOURNAMENT_SCORE_OFFLINE), 0u);
  const auto afterKill = Standings();
  ASSERT_TRUE(afterKill);
  EXPECT_EQ(afterKill->members[Manager()->GetSelfRank() - 1].score, 3);
}

// The client completes a batch that failed as a whole after reporting the failure: the standings fail once.
TEST_F(TournamentTest, StandingsWhoseNamesCannotBeReadFailOnce) {
  // Asked on the backend's thread, which may outlive this body.
  const auto isRefusing = std::make_shared<std::atomic<bool>>(false);
  options.backend.onRequest = [isRefusing](const std::string& line) {
    if (*isRefusing && line == "POST /batch") throw std::runtime_error("out of order");
  };
  Boot(30);
  Refresh();
  Manager()->AddLevelScore(LevelDifficultyType::NormalLevel, true);
  RunFor(1);
  ASSERT_TRUE(Manager()->IsJoined());

  *isRefusing = true;
  const MembersPromise answer =
      Manager()->GetTournamentMembers(Manager()->GetTournamentLeaderboardId(), false);
  answer.promise.Catch(engine::Owner::Forever(), [](std::exception_ptr) {});
  ASSERT_TRUE(RunUntil([&] { return !answer.promise.IsPending(); }, 120)) << "retried for as long as it may";
  EXPECT_FALSE(answer.promise.IsResolved());
  *isRefusing = false;
  RunFor(1);
  EXPECT_THAT(TakeLog(engine::LogType::Error),
              testing::Not(testing::Contains(testing::HasSubstr("settled"))));
  EXPECT_TRUE(Standings());
}

TEST_F(TournamentTest, AnUnjoinedTournamentIsForgottenAtItsEnd) {
  Boot(30);
  Refresh();
  Away(259200);
  RunFor(1);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_FALSE(finished[0].tournamentMembers);
  EXPECT_EQ(Manager()->GetTournamentEventId(), -1);
  Manager()->AddLevelScore(LevelDifficultyType::NormalLevel, true);  // dropped
  EXPECT_EQ(Manager()->GetScore(), 0);
}

TEST_F(TournamentTest, RemindsHoursBeforeTheEndAndOfTheNextTournament) {
  constexpr int finishing = 1013, next = 1014;
  auto& pending = host::Notifications::Use<PendingNotifications>().delays;
  Boot(30);
  Refresh();
  ASSERT_TRUE(RunUntil([&] { return pending.contains(finishing); }, 5));
  EXPECT_NEAR(pending.at(finishing), 259200 - 3600 - 8 * 3600, 5);
  // The next event is asked for once the running one is known, so the join brings its note.
  EXPECT_FALSE(pending.contains(next));
  Signals()->Fire<TournamentJoinedSignal>();
  EXPECT_NEAR(pending.at(next), 302400 + 259200 - 3600, 5);

  // With seven hours left there is no new reminder, and the earlier one stays.
  pending.erase(finishing);
  Away(259200 - 3600 - 7 * 3600);
  Signals()->Fire<TournamentJoinedSignal>();
  EXPECT_FALSE(pending.contains(finishing));
  pending[finishing] = 1;
  Away(8 * 3600);
  RunFor(1);
  EXPECT_FALSE(pending.contains(finishing));  // over
}

// A member keeps one colour through the tournament, whatever the standings; more than ten go round again.
TEST(TournamentLaneColors, FollowTheOrderOfJoiningWithTheEventAsSeed) {
  const std::vector<TournamentMember> joined = {{.userId = "b", .score = 9, .joinTime = 200},
                                                {.userId = "a", .score = 3, .joinTime = 200},
                                                {.userId = "c", .score = 5, .joinTime = 100}};
  const std::vector<int> colors = TournamentDetailPopup::Colors(joined, 7);
  std::vector<TournamentMember> reordered = {joined[2], joined[0], joined[1]};
  reordered[0].score = 20;
  const std::vector<int> again = TournamentDetailPopup::Colors(reordered, 7);
  EXPECT_EQ(again[0], colors[2]);
  EXPECT_EQ(again[1], colors[0]);
  EXPECT_EQ(again[2], colors[1]);
  EXPECT_NE(colors[0], colors[1]);

  // Joined at the same second, "a" comes before "b": it takes the palette's second entry, "c" the first.
  std::vector<TournamentMember> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back({.userId = fmt::format("p{:02}", i), .joinTime = i});
  const std::vector<int> wrapped = TournamentDetailPopup::Colors(twelve, 7);
  EXPECT_EQ(wrapped[10], wrapped[0]);
  EXPECT_EQ(wrapped[11], wrapped[1]);
  EXPECT_EQ(std::set<int>(wrapped.begin(), wrapped.begin() + 10).size(), 10u);
  EXPECT_EQ(colors[1], wrapped[1]) << "the same seed, the same palette";
  EXPECT_EQ(colors[2], wrapped[0]);
}

using TournamentPopupsTest = SessionTest;

// Saves once the results are closing, and from then on lets nothing more reach the disk, as a kill would.
engine::Routine SaveAsTheResultsClose(engine::Ref<TournamentDetailPopup> results,
                                      engine::Ref<DataManager> data) {
  co_await engine::Until([results] { return !results || results->IsClosing(); });
  data->SaveNow();
  data->ForceDisableLocalSync = data->ForceDisableCloudSync = true;
}

TEST_F(TournamentPopupsTest, TheStartPopupShowsTheRulesLeadsToALevelAndClosesWhenTheTournamentEnds) {
  Boot(Hard);
  popups->Show<TournamentStartPopup>();
  AwaitOpen("TournamentStartPopup");
  drive::Tap("TournamentStartPopup/InfoButton");
  AwaitOpen("TournamentInfoPopup");
  drive::Tap("TournamentInfoPopup/OkButton");
  AwaitGone("TournamentInfoPopup");
  drive::Tap("TournamentStartPopup/PlayButton");
  AwaitOpen("LevelEnterPopup");
  EXPECT_FALSE(Shows("TournamentStartPopup"));
  EXPECT_EQ(Logged(LogConstants::TOURNAMENT_JOIN_POPUP_PLAY).size(), 1u);
  drive::Strike(engine::Key::Escape);
  AwaitHud();

  popups->Show<TournamentStartPopup>();
  AwaitOpen("TournamentStartPopup");
  Signals()->Fire(TournamentFinishedSignal{});
  AwaitGone("TournamentStartPopup");
}

// Checked every 2 s in these tests, more often than its balloon stays up, the standing is told from the
// second check on, and told again at every check after that.
TEST_F(TournamentPopupsTest, TheBalloonTellsTheStandingAtEveryCheckButTheFirst) {
  Boot(Plain);
  Get<MockScoreManager>()->SetLevelCheat(20);
  const auto tournaments = Get<TournamentManager>();
  tournaments->RefreshTournament();
  ASSERT_TRUE(RunUntil([&] { return tournaments->IsTournamentActive(); }));
  tournaments->AddLevelScore(LevelDifficultyType::NormalLevel, true);
  ASSERT_TRUE(RunUntil([&] { return tournaments->IsJoined(); }));
  engine::Preferences::SetInt(TournamentManager::hudBufferKey, 0);  // no points to show, no standings to open
  engine::Container::Current()->Signals().Fire(MainSceneLoaderCompleteSignal{});
  RunFor(10.5);
  EXPECT_FALSE(Shows("TournamentButtonRoot/InfoBalloon")) << "the first check only notes the place";
  for (int check = 2; check <= 5; ++check) {
    RunFor(2);
    EXPECT_TRUE(Shows("TournamentButtonRoot/InfoBalloon")) << check;
  }
}

// At a start after the end the results are asked for while the end is still being announced: the announcement
// stops a loading of the current standings, not one of the results.
TEST_F(TournamentPopupsTest, TheEndStopsLoadingTheCurrentStandingsButNotTheResults) {
  Boot(Plain);
  for (const bool isCurrent : {true, false}) {
    popups->Show<TournamentDetailLoadPopup>(nullptr, isCurrent);
    Step();  // it starts, and asks
    ASSERT_TRUE(popups->IsOpen<TournamentDetailLoadPopup>());
    Signals()->Fire(TournamentFinishedSignal{});
    EXPECT_EQ(popups->IsOpen<TournamentDetailLoadPopup>(), !isCurrent) << isCurrent;
    AwaitGone("TournamentDetailLoadPopup");  // no tournament to read
  }
}

// Closed before their gift is handed over, as a change of scene or the window's closing closes every popup,
// the results stay: also while the vehicles drive off after the tap.
TEST_F(TournamentPopupsTest, ResultsClosedByAnythingButTheirEndKeepTheTournament) {
  Boot(Plain);
  auto standings = std::make_shared<TournamentMembers>();
  standings->members = {
      {.userId = Get<NimbCore::NimbManager>()->GetNimbAppUID(), .username = "Lia", .score = 3}};
  const int before = Get<TournamentManager>()->GetTournamentEventId();
  for (const bool isTapped : {false, true}) {
    popups->Show<TournamentDetailPopup>()->Init(standings, false);
    AwaitOpen("TournamentDetailPopup");
    if (isTapped) {
      RunFor(4.5);  // past the finish
      drive::Tap("TournamentDetailPopup");
      RunFor(1);
    }
    popups->Hide<TournamentDetailPopup>();
    AwaitGone("TournamentDetailPopup");
    RunFor(2);
    EXPECT_EQ(Get<TournamentManager>()->GetTournamentEventId(), before) << isTapped;
    EXPECT_FALSE(Shows("TournamentRewardPopup")) << isTapped;
  }
}

TEST_F(TournamentPopupsTest, EveryLaneStandsWithinTheRaceOnceTheLanesHaveDrivenIn) {
  Boot(Plain);
  auto standings = std::make_shared<TournamentMembers>();
  for (const char* name : {"Lia", "Yuna", "Casimir", "Anouk", "Tobin", "Mirela"})
    standings->members.push_back({.userId = name, .username = name, .score = 0, .joinTime = 5});
  for (const auto [width, height] : {std::pair(1280, 720), {1024, 768}, {2520, 1080}}) {
    SCOPED_TRACE(width);
    engine::Screen::Resize(width, height);
    popups->Show<TournamentDetailPopup>()->Init(standings, true);
    const auto vertically = [](const engine::Ref<engine::Node>& node) {
      const engine::Rect rect = node->Get<engine::RectTransform>()->ScreenRect();
      return std::pair(std::min(rect.min.y, rect.max.y), std::max(rect.min.y, rect.max.y));
    };
    const auto lanes = drive::Require("TournamentDetailPopup/Lanes");
    ASSERT_EQ(lanes->Children().size(), 10u);
    const auto part = [&](int place, const char* path) { return lanes->Child(place)->Find(path); };
    // The sixth lane sets off 1.25 s after opening and the tenth, the last, stands still after
    // 2.25 s + 1.5 s; until then the lower places are still rising from below the race.
    RunFor(1.5);
    const auto [low, high] = vertically(drive::Require("TournamentDetailPopup/Race"));
    EXPECT_LT(vertically(part(5, "Area/NamePlate")).first, low) << "the sixth lane is still driving in";
    RunFor(2.5);
    for (int place = 0; place < 10; ++place) {
      for (const char* path : {"Area/Place", "Area/NamePlate", "Area/Gift"}) {
        SCOPED_TRACE(path);
        const auto [partLow, partHigh] = vertically(part(place, path));
        EXPECT_GE(partLow, low) << place;
        EXPECT_LE(partHigh, high) << place;
      }
    }
    popups->Hide<TournamentDetailPopup>();
    AwaitGone("TournamentDetailPopup");
  }
}

// What the standings' popup shows a while after it opened, node by node: names, places on the screen and
// texts.
std::string Looks(const engine::Node& node, int depth = 0) {
  if (!node.IsActive()) return "";
  std::string looks = fmt::format("{:{}}{}", "", 2 * depth, node.name);
  if (const auto rect = node.Get<engine::RectTransform>()) {
    const engine::Rect shown = rect->ScreenRect();
    looks += fmt::format(" {:.1f},{:.1f} {:.1f},{:.1f}", shown.min.x, shown.min.y, shown.max.x, shown.max.y);
  }
  if (const auto label = node.Get<engine::Label>()) {
    const engine::Color& color = label->color;
    looks += fmt::format(" \"{}\" {} {} {} {}", label->Text(), color.r, color.g, color.b, color.a);
  }
  looks += '\n';
  for (const auto& child : node.Children()) looks += Looks(*child, depth + 1);
  return looks;
}

// Built ahead while the answers are on their way, the popup and its lanes are woken in place of new ones, and
// look the same as those would: of a group of four and of one larger than the race, current and finished.
TEST_F(TournamentPopupsTest, ThePopupBuiltAheadIsTheOneShownAndLooksAsANewOneWould) {
  Boot(Plain);
  const std::string self = Get<NimbCore::NimbManager>()->GetNimbAppUID();
  auto four = std::make_shared<TournamentMembers>();
  four->members = {{.userId = "rival-1", .username = "Mirela", .score = 12, .joinTime = 5},
                   {.userId = self, .username = "Lia", .score = 8, .joinTime = 10},
                   {.userId = "rival-2", .username = "Tobin", .score = 8, .joinTime = 5},
                   {.userId = "rival-3", .username = "Anouk", .score = 0, .joinTime = 5}};
  auto twelve = std::make_shared<TournamentMembers>();
  for (int place = 1; place <= 12; ++place)
    twelve->members.push_back(
        {.userId = fmt::format("rival-{}", place), .username = "Bea", .score = 20 - place});
  for (const auto& [standings, isCurrent] : {std::pair(four, true), {four, false}, {twelve, true}}) {
    SCOPED_TRACE(fmt::format("{} members, current {}", standings->members.size(), isCurrent));
    std::string looks[2];
    for (const bool isAhead : {false, true}) {
      engine::Ref<engine::Node> ahead;
      std::vector<engine::Ref<engine::Node>> lanesAhead;
      if (isAhead) {
        int pieces = 0;
        while (TournamentDetailPopup::BuildAhead(*popups)) ++pieces;
        EXPECT_EQ(pieces, 1 + Get<TournamentManager>()->GetTournamentMemberCapacity());
        ahead = popups->BuildAhead<TournamentDetailPopup>()->node;
        EXPECT_FALSE(ahead->IsActive());
        const auto findLanes = [](const auto& self,
                                  const engine::Ref<engine::Node>& node) -> engine::Ref<engine::Node> {
          if (node->name == "Lanes") return node;
          for (const auto& child : node->Children()) {
            if (const auto found = self(self, child)) return found;
          }
          return nullptr;
        };
        lanesAhead = findLanes(findLanes, ahead)->Children();
        EXPECT_FALSE(popups->IsOpen<TournamentDetailPopup>());
      }
      engine::Random::Seed(5);
      const auto popup = popups->Show<TournamentDetailPopup>();
      popup->Init(standings, isCurrent);
      if (isAhead) {
        EXPECT_EQ(popup->node, ahead.Get());
        std::vector<engine::Ref<engine::Node>> lanes;
        for (const auto& lane : popup->GetPlayerItems()) lanes.emplace_back(lane->node);
        const std::size_t woken = std::min(lanes.size(), lanesAhead.size());
        EXPECT_TRUE(std::equal(lanes.begin(), lanes.begin() + woken, lanesAhead.begin()));
      }
      RunFor(1.2);
      looks[isAhead] = Looks(*popup->node);
      popups->Hide<TournamentDetailPopup>();
      AwaitGone("TournamentDetailPopup");
    }
    EXPECT_EQ(looks[1], looks[0]);
    EXPECT_THAT(looks[0], testing::HasSubstr("Lane10"));
  }
}

// The results of a group of four: six places wait; the first place opens the gold box, once.
TEST_F(TournamentPopupsTest, TheResultsRaceEndsInTheGiftOfThePlace) {
  const auto& games = host::PlayGamesService::Use<RecordedGamesService>();
  Boot(Plain);
  const std::string self = Get<NimbCore::NimbManager>()->GetNimbAppUID();
  auto standings = std::make_shared<TournamentMembers>();
  standings->members = {{.userId = self, .username = "Lia", .score = 12, .joinTime = 10},
                        {.userId = "rival-1", .username = "Mirela", .score = 8, .joinTime = 5},
                        {.userId = "rival-2", .username = "Tobin", .score = 8, .joinTime = 5},
                        {.userId = "rival-3", .username = "Anouk", .score = 0, .joinTime = 5}};
  const int coins = Held(ScoreType::Coin);
  int shown = 0;
  Signals()->Subscribe<TournamentResultsShownSignal>(engine::Owner::Forever(), [&](auto&) { ++shown; });
  const auto popup = popups->Show<TournamentDetailPopup>();
  popup->Init(standings, false);
  AwaitOpen("TournamentDetailPopup");
  EXPECT_EQ(popup->GetSelfRank(), 1);
  EXPECT_EQ(shown, 1);
  EXPECT_THAT(games.reports, testing::Contains(SocialPlatformAchievementConstants::TOURNAMENT_FIRST[0]));
  EXPECT_EQ(drive::Find("TournamentDetailPopup/Lanes")->Children().size(), 10u);
  ASSERT_EQ(popup->GetPlayerItems().size(), 4u);
  EXPECT_GT(popup->GetPlayerItems()[0]->VehicleHeight(), popup->GetPlayerItems()[1]->VehicleHeight());
  EXPECT_EQ(popup->GetPlayerItems()[3]->VehicleHeight(), 0);

  drive::Tap("TournamentDetailPopup");  // the race is still finishing
  RunFor(3);
  EXPECT_FALSE(Shows("TournamentRewardPopup"));
  RunFor(1.5);
  drive::Tap("TournamentDetailPopup");
  drive::Tap("TournamentDetailPopup");
  AwaitOpen("TournamentRewardPopup");
  EXPECT_FALSE(Shows("TournamentDetailPopup"));
  EXPECT_EQ(Get<TournamentManager>()->GetTournamentEventId(), -1) << "the results close the tournament";
  EXPECT_TRUE(Shows("TournamentRewardPopup/goldGiftBox"));
  EXPECT_FALSE(Shows("TournamentRewardPopup/normalGiftBox"));

  RunFor(1);
  EXPECT_FALSE(Shows("TournamentRewardPopup/rewardsArea"))
      << "what the box holds stays hidden until it opens";
  EXPECT_FALSE(Shows("TournamentRewardPopup/TapInfo")) << "nothing to go on to yet";
  drive::Tap("TournamentRewardPopup");  // opens the box
  drive::Tap("TournamentRewardPopup");  // too soon to close
  RunFor(0.2);
  EXPECT_FALSE(Shows("TournamentRewardPopup/rewardsArea"));
  RunFor(0.3);
  EXPECT_TRUE(Shows("TournamentRewardPopup"));
  EXPECT_TRUE(Shows("TournamentRewardPopup/rewardsArea"));
  EXPECT_TRUE(Shows("TournamentRewardPopup/RewardTitle"));
  EXPECT_FALSE(Shows("TournamentRewardPopup/OpenTitle"));
  RunFor(0.6);
  EXPECT_TRUE(Shows("TournamentRewardPopup/TapInfo"));
  drive::Tap("TournamentRewardPopup");
  Step(3);  // closing
  EXPECT_TRUE(Shows("TournamentRewardPopup/RewardTitle")) << "the title stays as the popup leaves";
  EXPECT_FALSE(Shows("TournamentRewardPopup/OpenTitle"));
  AwaitGone("TournamentRewardPopup");
  RunFor(3);
  EXPECT_EQ(Held(ScoreType::Coin), coins + 1000);
}

// A save in the frame in which the results close, before the gift's popup has started, as one asked for in
// the frame before would be, and a kill right after it: the next start pays the gift, once.
TEST_F(TournamentPopupsTest, ASaveAsTheResultsCloseHoldsTheirGift) {
  Boot(Plain);
  auto standings = std::make_shared<TournamentMembers>();
  standings->members = {
      {.userId = Get<NimbCore::NimbManager>()->GetNimbAppUID(), .username = "Lia", .score = 12},
      {.userId = "rival-1", .username = "Mirela", .score = 8}};
  const int coins = Held(ScoreType::Coin);
  const auto results = popups->Show<TournamentDetailPopup>();
  results->Init(standings, false);
  AwaitOpen("TournamentDetailPopup");
  RunFor(4.5);  // past the finish
  drive::Tap("TournamentDetailPopup");
  // Started after the tap's routine, it goes on after that one within the frame.
  engine::Run(lifetime, SaveAsTheResultsClose(results, Get<DataManager>()));
  AwaitOpen("TournamentRewardPopup");
  Kill();

  Boot(Plain);
  RunFor(2);  // the journal's entries are granted as the game starts
  EXPECT_EQ(Held(ScoreType::Coin), coins + 1000);
  EXPECT_EQ(Get<TournamentManager>()->GetTournamentEventId(), -1) << "the results are not offered again";
}

}  // namespace
}  // namespace quimbrell
