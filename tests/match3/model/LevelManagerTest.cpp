/*
 * Checks which level LevelManager serves, what it rejects and which level it picks once the
 * regular ones are finished. Each test writes its level files first and then calls StartWith,
 * which packs them together with the settings and starts the manager; the order matters because
 * the manager reads the packed content. The player's progress is set through MockScoreManager, and
 * log entries show why a level was turned down.
 */
#include "data/logs/LogExtraHandler.h"
#include "match3/model/level/LevelManager.h"
#include "session/MockScoreManager.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/GameTest.h"

namespace Match3 {
namespace {

using enum LevelType;
using testing::Contains;
using testing::HasSubstr;

class LevelManagerTest : public GameTest {
 protected:
  // The random range runs from RandomMinLevel to MaxLevel minus RandomMaxLevel, here 10 - 3 = 7,
  // so the default range is 2 to 7.
  void StartWith(int randomMinLevel = 2) {
    content.Write("catalogues/Settings.xml",
                  fmt::format(R"(<GameConfigurationCollection name="Settings"><Settings>
      <Setting name="MaxLevel" value="10"/><Setting name="RandomMinLevel" value="{}"/>
      <Setting name="RandomMaxLevel" value="3"/></Settings></GameConfigurationCollection>)",
                              randomMinLevel));
    // Files written after this point are not in the pack that the manager is given.
    content.Pack();
    options.backend.contentFolder = content.Served();
    Start<LevelManager>();
    levels = Get<LevelManager>();
  }

  ContentFolder content{R"(<Bundles><Bundle name="collections" from="catalogues/"/>
                                    <Bundle name="levels" from="levels/"/></Bundles>)"};
  // Empty until StartWith fills it, and still the old manager after a restart.
  engine::Ref<LevelManager> levels;
};

TEST_F(LevelManagerTest, ServesThePackedVariantOfThePlayersGroup) {
  // The letters after the level number name the groups a variant is for. The player here gets AB
  // and not CD, and level 2, which exists only for B, counts as missing.
  content.Write("levels/Master_1_CD.level", "moves 7\ngrid\n?");
  content.Write("levels/Master_1_AB.level",
                "moves 5\ndifficulty hard\nhint 3\ngoal r 4\ndisable hammer\ngrid\n?");
  content.Write("levels/Master_2_B.level", "moves 2\ngrid\n?");
  content.Write("levels/QA_1_A.level", "moves 3\ndisable double-planes\ngrid\n?");
  content.Write("levels/QA_1_B.json", "{}");
  StartWith();

  EXPECT_EQ(levels->GetLevelData(1, Master)->moveLimit, 5);
  EXPECT_EQ(levels->GetLevelInfo(1, Master)->loadingHintId, 3);
  EXPECT_TRUE(levels->IsHardLevel(1, Master));
  EXPECT_EQ(levels->GetTargetsFor(1, Master).at(0).goal, 4);
  EXPECT_TRUE(levels->IsBoosterDisabled(BoosterType::Hammer, 1, Master));
  // A disabled hammer does not count here, although the line above reports it as disabled;
  // double-planes in the QA level does.
  EXPECT_FALSE(levels->IsAnyBoosterDisabled(1, Master));
  EXPECT_TRUE(levels->IsAnyBoosterDisabled(1, QA));
  EXPECT_FALSE(levels->GetLevelData(2, Master));
  // Master counts up to the MaxLevel setting and not by its files. QA has one level number in two
  // variants, so its counts are 1 and 2.
  EXPECT_EQ(
      std::tuple(levels->GetLevelCount(Master), levels->GetLevelCount(QA), levels->GetDebugLevelCount(QA)),
      std::tuple(10, 1, 2));
}

TEST_F(LevelManagerTest, WhatCannotBeUsedIsLoggedAndCountsAsMissing) {
  // Each level fails in its own way: 1 has a width that is no number, 2 a square off the board, 3
  // a group in lower case, and 4 is listed without a file. The debug count is 3 because only the
  // entry with the bad group is left out.
  content.Write("levels/LevelInfoCollection.json",
                R"({"versionCode":7,"levelInfos":[{"levelNo":1,"group":"A"},
    {"levelNo":2,"group":"A"},{"levelNo":3,"group":"a"},{"levelNo":4,"group":"A"}]})");
  content.Write("levels/Master_1_A.json", R"({"width":"wide"})");
  content.Write("levels/Master_2_A.json", R"({"squares":[{"x":5}]})");
  StartWith();

  EXPECT_EQ(quimbrell::LogExtraHandler::LevelVersionCode, 7);
  EXPECT_EQ(levels->GetDebugLevelCount(Master), 3);
  for (const int levelNo : {0, 1, 2, 3, 4}) EXPECT_FALSE(levels->GetLevelData(levelNo, Master)) << levelNo;
  EXPECT_FALSE(LevelManager::ReadLevel("Scribble", "not JSON"));
  // These parse as JSON but describe no playable square, so reading them has to fail as well.
  for (const char* text : {"null", "{}", R"({"name":"x"})"})
    EXPECT_FALSE(LevelManager::ReadLevel("Void", text));
  const auto errors = TakeLog(engine::LogType::Error);
  for (const char* text : {"Master_1_A cannot", "off the board", "test group", "Scribble", "no square"})
    EXPECT_THAT(errors, Contains(HasSubstr(text)));
}

TEST_F(LevelManagerTest, ReplaysAvoidTheLastFourAndSurviveARestart) {
  // The tests of replays look only at level numbers, so a file that could not be played is enough.
  content.Write("levels/Master_1_A.json", "{}");
  StartWith();
  Get<quimbrell::MockScoreManager>()->SetLevelCheat(10);
  // Level 10 equals MaxLevel and is still served in order; from 11 on the choice is random.
  EXPECT_EQ(levels->GetLevelToLoad(), 10);
  Get<quimbrell::MockScoreManager>()->SetLevelCheat(11);

  std::vector<int> played;
  for (int i = 0; i < 30; ++i) {
    const int levelNo = levels->GetLevelToLoad();
    // Asking again must not draw again: the choice holds until OnLevelSuccess.
    EXPECT_EQ(levels->GetLevelToLoad(), levelNo);
    // Compares with the last four levels, or fewer at the start. Six levels are in range, so at
    // least two remain to choose from.
    EXPECT_EQ(std::count(played.end() - std::min(i, 4), played.end(), levelNo), 0);
    played.push_back(levelNo);
    levels->OnLevelSuccess();
  }
  EXPECT_EQ(std::set(played.begin(), played.end()), std::set({2, 3, 4, 5, 6, 7}));

  const int next = levels->GetLevelToLoad();
  Quit();
  Start<LevelManager>();
  // The level chosen before quitting was not finished, so the new manager has to offer the same
  // one. It is fetched anew because the levels member still refers to the old manager.
  EXPECT_EQ(Get<LevelManager>()->GetRandomLevelNo(), next);
}

TEST_F(LevelManagerTest, AnInvertedRangeReplaysItsLowerEnd) {
  content.Write("levels/Master_1_A.json", "{}");
  // The upper end is 10 - 3 = 7, below the lower end 9. The range shrinks to level 9 alone, and
  // avoiding recent levels has to give way.
  StartWith(9);
  Get<quimbrell::MockScoreManager>()->SetLevelCheat(11);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(levels->GetLevelToLoad(), 9);
    levels->OnLevelSuccess();
  }
}

}  // namespace
}  // namespace Match3
