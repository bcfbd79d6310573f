/*
 * Checks which season a date falls in, when the season is allowed to show, and how scene objects
 * follow it. The date tests call SeasonAt directly with ranges and a fixed time, so they need no
 * running game. The manager tests start the game on a backend with chosen settings, force a season
 * and call Check before reading the result.
 */
#include <gmock/gmock.h>

#include "engine/render/SpriteRenderer.h"
#include "session/MockScoreManager.h"
#include "tests/support/GameTest.h"
#include "world/seasons/SeasonManager.h"
#include "world/seasons/SeasonalBehaviour.h"

using namespace engine;
using namespace quimbrell;
using namespace std::chrono;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// A range has months and days but no year; the year comes from the date being tested.
Season Range(SeasonType type, int startMonth, int startDay, int endMonth, int endDay) {
  Season season;
  season.SeasonType = type;
  season.StartMonth = startMonth;
  season.StartDay = startDay;
  season.EndMonth = endMonth;
  season.EndDay = endDay;
  return season;
}

// The last argument is seconds, not minutes: At(day, 3, 59) is 03:00:59.
DateTime At(year_month_day day, int hour, int second = 0) {
  return sys_days(day) + hours(hour) + seconds(second);
}

TEST(SeasonDatesTest, ARangeHoldsFromFourInTheMorningToFourInTheMorningBothExcluded) {
  // Order counts, because Easter lies wholly inside Summer and the earlier entry is the one
  // returned. Valentine runs from 28 December to 5 January; with both ends in one year it ends
  // before it starts, so it holds no date.
  const std::vector<Season> seasons = {
      Range(SeasonType::Christmas, 12, 20, 12, 27), Range(SeasonType::Summer, 7, 1, 8, 31),
      Range(SeasonType::Easter, 7, 20, 7, 30), Range(SeasonType::Valentine, 12, 28, 1, 5)};
  const struct {
    DateTime now;
    SeasonType expected;
  } cases[] = {
      {At(2026y / 12 / 20, 4), SeasonType::None},          // the start itself is outside
      {At(2026y / 12 / 20, 4, 1), SeasonType::Christmas},  //
      {At(2026y / 12 / 27, 3, 59), SeasonType::Christmas},
      {At(2026y / 12 / 27, 4), SeasonType::None},    // the end is outside
      {At(2026y / 7 / 25, 12), SeasonType::Summer},  // two ranges hold it: the first wins
      {At(2026y / 12 / 30, 12), SeasonType::None},   // a range over New Year never matches
      {At(2027y / 1 / 2, 12), SeasonType::None},
  };
  for (const auto& [now, expected] : cases) {
    EXPECT_EQ(SeasonManager::SeasonAt(seasons, now), expected) << now.time_since_epoch().count();
  }
}

TEST(SeasonDatesTest, ADateThatThisYearLacksIsLoggedAndPassedOverAndTheNextRangeIsTried) {
  std::vector<LogMessage> errors;
  // Declared after errors and so destroyed before it; the callback tied to this lifetime writes to
  // that vector.
  const Lifetime listening;
  Log::Received().Subscribe(listening, [&](const LogMessage& m) {
    if (m.type == LogType::Error) errors.push_back(m);
  });
  const std::vector<Season> seasons = {Range(SeasonType::Valentine, 2, 20, 2, 29),  // a leap day
                                       Range(SeasonType::Easter, 4, 1, 4, 31),      // April has 30
                                       Range(SeasonType::Summer, 2, 1, 3, 1)};
  // 2027 is no leap year, so 29 February is logged and skipped, then 31 April likewise, and the
  // third range, 1 February to 1 March, holds the 22nd.
  EXPECT_EQ(SeasonManager::SeasonAt(seasons, At(2027y / 2 / 22, 12)), SeasonType::Summer);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0].text, HasSubstr("Valentine"));
  EXPECT_THAT(errors[1].text, HasSubstr("Easter"));
  // In a leap year the same range is fine, and holds the date before the broken one is read.
  errors.clear();
  // 2028 has a 29 February, so the first range matches and the search stops there. The impossible
  // 31 April is not reached, hence no error.
  EXPECT_EQ(SeasonManager::SeasonAt(seasons, At(2028y / 2 / 22, 12)), SeasonType::Valentine);
  EXPECT_THAT(errors, IsEmpty());
}

// The real managers, on a backend whose settings and starting level each case gives.
class SeasonManagerTest : public GameTest {
 protected:
  void StartAt(int level, std::string_view enabled) {
    // An empty argument leaves the setting out altogether instead of sending an empty value.
    // Doubled braces are fmt's way of writing one, so "True" gives
    // {"seasonalEventEnabled":"True"}.
    std::string settings =
        enabled.empty() ? "{}" : fmt::format(R"({{"seasonalEventEnabled":"{}"}})", enabled);
    // The overrides have to be in place before Start, which brings the managers up on that
    // backend.
    options.backend.overrides = fmt::format(R"({{"settings":{}}})", settings);
    Start<SeasonManager, MockScoreManager>();
    Get<MockScoreManager>()->SetLevelCheat(level);
    seasons = Get<SeasonManager>();
  }
  Ref<SeasonManager> seasons;
};

TEST_F(SeasonManagerTest, ASeasonShowsOnlyFromLevelTwentyFiveWhileTheSettingAllowsIt) {
  // Level 25 is enough and 24 is not. A missing setting allows seasons; a given one must read
  // "true", with case and surrounding spaces ignored, so "yes" counts as no.
  const struct {
    int level;
    std::string_view setting;
    SeasonType expected;
  } cases[] = {
      {25, "", SeasonType::Christmas}, {24, "True", SeasonType::None}, {30, " tRUE ", SeasonType::Christmas},
      {30, "false", SeasonType::None}, {30, "yes", SeasonType::None},
  };
  for (const auto& [level, setting, expected] : cases) {
    StartAt(level, setting);
    // Forcing the season keeps the result independent of the day the test runs on.
    seasons->SetCheatSeason(SeasonType::Christmas);
    seasons->Check();
    EXPECT_EQ(seasons->ActiveSeason(), expected) << level << " '" << setting << "'";
    EXPECT_EQ(seasons->GetTranslationPrefix(), expected == SeasonType::None ? "" : ".christmas");
    // Ends the game so that the next case starts with its own settings and level.
    Quit();
  }
}

TEST_F(SeasonManagerTest, SeasonalThingsShowTheirSeasonsVariantOrElseNones) {
  StartAt(30, "");
  AddMarkup(R"(<Scene name="Seasonal">
      <Node name="Decor" component="SeasonalObject">
        <field name="SeasonTypeObjectDictionary"><entry key="None" value="Plain"/><entry key="Christmas" value="Tree"/></field>
        <Node name="Plain"/><Node name="Tree"/>
      </Node>
      <SpriteRenderer name="Sign" component="SeasonalImage">
        <field name="SeasonTypeSprite"><entry key="None" value="pieces/color1"/><entry key="Christmas" value="pieces/color2"/></field>
      </SpriteRenderer>
    </Scene>)");
  // Neither object has an entry for Easter, so that round must fall back to the one for None.
  for (const auto [season, shown, sprite] : {std::tuple(SeasonType::Christmas, "Tree", "pieces/color2"),
                                             std::tuple(SeasonType::Easter, "Plain", "pieces/color1")}) {
    // The loop reuses one game, so the season is changed before the scene is loaded again.
    seasons->SetCheatSeason(season);
    const auto load = Scenes::Load("Seasonal");
    seasons->Check();  // as for a loaded main scene: before its components start
    ASSERT_TRUE(RunUntil([&] { return load->isDone; }, 5));
    Step(2);
    // Looks at both children, so a variant left on beside the right one fails as well.
    for (const char* name : {"Plain", "Tree"})
      EXPECT_EQ(Scenes::FindNode("Decor")->Find(name)->IsActiveSelf(), name == std::string(shown)) << name;
    EXPECT_EQ(Scenes::FindNode("Sign")->Get<SpriteRenderer>()->sprite->name, sprite);
  }
}

}  // namespace
