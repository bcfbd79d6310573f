#include <gmock/gmock.h>

#include "editor/model/Panels.h"
#include "tests/support/EngineTest.h"

namespace Match3Editor {
namespace {

using namespace Match3;
using testing::ElementsAre;
using testing::HasSubstr;

using PanelsTest = EngineTest;

TEST_F(PanelsTest, TypedMovesAreClampedWhenTheEditEndsAndGoalsAsTheyChange) {
  TargetArea area;
  struct Case {
    std::string text;
    int limit;
  };
  for (const Case& each : {Case{"5", 14}, {"75", 60}, {"", 14}, {"many", 14}, {" 32 ", 32}}) {
    area.EndLimitEdit(each.text);
    EXPECT_EQ(area.Limit, each.limit) << each.text;
  }
  area.EndBoosterMoveEdit("40");
  EXPECT_EQ(area.BoosterActivationMove, 32);
  area.EndBoosterMoveEdit("-3");
  EXPECT_EQ(area.BoosterActivationMove, 0);
  // A lower limit leaves the booster move as it was until that is edited again.
  area.EndBoosterMoveEdit("30");
  area.EndLimitEdit("20");
  EXPECT_EQ(area.BoosterActivationMove, 30);
  area.EndBoosterMoveEdit("30");
  EXPECT_EQ(area.BoosterActivationMove, 20);

  EXPECT_EQ(TargetArea::ReadGoal(""), 0);
  EXPECT_EQ(TargetArea::ReadGoal("1200"), 999);
  EXPECT_EQ(TargetArea::ReadGoal("-4"), 0);
}

TEST_F(PanelsTest, GoalRowsShowTheLevelsGoalsAndGiveBackThoseWithAKindAndAnAmount) {
  TargetArea area;
  area.SetTargets({{.type = TargetType::Box, .goal = 9}, {.type = TargetType::Color2, .goal = 4}});
  area.rows[1].goal = 0;
  area.rows[3] = {.type = TargetType::Jam, .goal = 3};
  area.rows[4] = {.type = TargetType::None, .goal = 5};
  EXPECT_EQ(area.rows[2].type, TargetType::None);
  EXPECT_EQ(area.rows[5].goal, 0);
  const std::vector<TargetData> targets = area.GetTargets();
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0].type, TargetType::Box);
  EXPECT_EQ(targets[1].type, TargetType::Jam);

  // A level shown afterwards resets every row; goals beyond the rows are left out, and said so.
  area.SetTargets(std::vector<TargetData>(TargetArea::RowCount + 1, {.type = TargetType::Chain, .goal = 1}));
  EXPECT_EQ(area.GetTargets().size(), std::size_t(TargetArea::RowCount));
  EXPECT_THAT(TakeLog(engine::LogType::Warning), ElementsAre(HasSubstr("is left out")));
}

TEST_F(PanelsTest, BoardAreasAreTheEnabledRowsAndAClearedRowKeepsItsSeparation) {
  MultiBoardPanel panel;
  panel.SetData({{.index = 7, .startX = 0, .startY = 0, .endX = 8, .endY = 3, .isSeparated = true},
                 {.index = 9, .startX = 0, .startY = 4, .endX = 8, .endY = 8}});
  EXPECT_TRUE(panel.InputGroups[1].enabled);
  EXPECT_FALSE(panel.InputGroups[2].enabled);
  EXPECT_EQ(panel.InputGroups[2].startX, "");
  panel.InputGroups[1].endY = "lots";
  panel.InputGroups[0].Clear();
  EXPECT_TRUE(panel.InputGroups[0].separated);
  // Each row gives its own index, the number it shows, whatever the level's area said.
  const std::vector<BoardAreaData> areas = panel.GetData();
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].index, 2);
  EXPECT_EQ(areas[0].startY, 4);
  EXPECT_EQ(areas[0].endY, 0);

  // Areas beyond the rows are not shown, and are kept as the level had them, after the rows' areas.
  std::vector<BoardAreaData> many(MultiBoardPanel::RowCount + 2, {.endX = 2, .endY = 2});
  many.back() = {.index = 12, .startX = 1, .startY = 3, .endX = 4, .endY = 5, .isSeparated = true};
  panel.SetData(many);
  panel.InputGroups[0].Clear();
  const std::vector<BoardAreaData> kept = panel.GetData();
  ASSERT_EQ(kept.size(), std::size_t(MultiBoardPanel::RowCount + 1));
  EXPECT_EQ(kept[0].index, 2);
  EXPECT_EQ(kept.back().index, 12);
  EXPECT_EQ(kept.back().startY, 3);
  EXPECT_EQ(kept.back().endX, 4);
  EXPECT_TRUE(kept.back().isSeparated);
  EXPECT_THAT(TakeLog(engine::LogType::Warning), ElementsAre(HasSubstr("are kept unseen")));
  // A level shown afterwards with fewer areas keeps none of them.
  panel.SetData({{.endX = 2, .endY = 2}});
  EXPECT_EQ(panel.GetData().size(), 1u);
}

TEST_F(PanelsTest, EveryColourHasOneRowWhenALevelNamesFewerColoursThanThePanelHasRows) {
  using enum DropType;
  struct Case {
    const char* name;
    Match3::DropSet shown;
    std::vector<DropType> rows;
    std::vector<int> weights;
  };
  const Case cases[] = {
      {"in order",
       {{Color1, Color2, Color3, Color4}, {100, 100, 100, 100}},
       {Color1, Color2, Color3, Color4, Color5, Color6},
       {100, 100, 100, 100, 0, 0}},
      {"without the first",
       {{Color2, Color3, Color4, Color5}, {100, 100, 100, 100}},
       {Color2, Color3, Color4, Color5, Color1, Color6},
       {100, 100, 100, 100, 0, 0}},
      {"out of order",
       {{Color3, Color1}, {40, 60}},
       {Color3, Color1, Color2, Color4, Color5, Color6},
       {40, 60, 0, 0, 0, 0}},
      {"all six out of order",
       {{Color6, Color5, Color4, Color3, Color2, Color1}, {1, 2, 3, 4, 5, 6}},
       {Color6, Color5, Color4, Color3, Color2, Color1},
       {1, 2, 3, 4, 5, 6}},
      {"none", {}, {Color1, Color2, Color3, Color4, Color5, Color6}, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& each : cases) {
    DropSets sets;
    sets.SetDropSet(each.shown);
    std::vector<DropType> rows;
    std::vector<int> weights;
    for (const DropSets::Row& row : sets._dropSets) {
      rows.push_back(row.dropType);
      weights.push_back(row.weight);
    }
    EXPECT_EQ(rows, each.rows) << each.name;
    EXPECT_EQ(weights, each.weights) << each.name;
    // The level built from the panel names every colour once, with the shown level's weights.
    const Match3::DropSet built = sets.GetDropSet();
    EXPECT_EQ(built.dropTypes, each.rows) << each.name;
  }
}

// Colours beyond the rows are not shown, and are kept with their weights after the rows' colours, so that a
// level stored again from the editor keeps its whole drop set.
TEST_F(PanelsTest, ColoursBeyondTheRowsAreBuiltAgainWithTheirWeights) {
  using enum DropType;
  DropSets sets;
  sets.SetDropSet({{Color1, Color2, Color3, Color4, Color5, Color6, CookieAnimal1, Almond},
                   {10, 20, 30, 40, 50, 60, 7.5f, 3}});
  ASSERT_EQ(sets._dropSets.size(), 6u);
  const Match3::DropSet built = sets.GetDropSet();
  EXPECT_THAT(built.dropTypes,
              ElementsAre(Color1, Color2, Color3, Color4, Color5, Color6, CookieAnimal1, Almond));
  EXPECT_THAT(built.dropProbabilities, ElementsAre(10, 20, 30, 40, 50, 60, 7.5f, 3));
  EXPECT_THAT(TakeLog(engine::LogType::Warning), ElementsAre(HasSubstr("are kept unseen")));
  // A level shown afterwards with six colours keeps none of them.
  sets.SetDropSet(Match3::DropSet::DefaultSet());
  EXPECT_EQ(sets.GetDropSet().dropTypes.size(), 6u);
}

TEST_F(PanelsTest, TheForbiddenBoostersAreThoseSwitchedOffInTheToggles) {
  DisabledBoosterArea area;
  area.SetValues({BoosterType::RainbowHammer, BoosterType::BombAndFirework});
  EXPECT_THAT(area.GetValues(), ElementsAre(BoosterType::BombAndFirework, BoosterType::RainbowHammer));
  area.SetValues({});
  EXPECT_TRUE(area.GetValues().empty());
}

}  // namespace
}  // namespace Match3Editor
