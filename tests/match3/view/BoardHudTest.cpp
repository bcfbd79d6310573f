/*
 * Drives the goal panel, move counter, coin counter and streak reward through the game's managers,
 * then looks up the shown nodes by name and compares their text, state and number. Views that have
 * been replaced or hidden are expected not to be found, so a lookup that fails is often the result
 * wanted. Changes that are animated are given time with RunFor before their end state is read.
 */
#include "core/localization/LocalizationManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/goals/Match3TranslationKeyService.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/view/hud/TargetItemViewUI.h"
#include "match3/view/hud/TargetsView.h"
#include "match3/view/overlays/StreakRewardAnimationComponent.h"
#include "tests/drive/Gestures.h"
#include "tests/support/BoardTest.h"

using namespace Match3;

namespace {

using BoardHudTest = BoardTest;

TEST_F(BoardHudTest, EveryGoalHasAnIconAndAName) {
  Start<quimbrell::LocalizationManager>();
  for (const TargetType type : engine::EnumValues<TargetType>()) {
    EXPECT_TRUE(TargetSprites::For(type)) << engine::EnumName(type);
    for (const std::string& key : {Match3TranslationKeyService::GetSingularTargetKey(type),
                                   Match3TranslationKeyService::GetPluralTargetKey(type)}) {
      // A key without a translation comes back unchanged, so getting the key itself means that the
      // text is missing.
      EXPECT_NE(Get<quimbrell::LocalizationManager>()->GetLocalizedString(key), key);
    }
  }
  EXPECT_FALSE(TargetSprites::For(TargetType(12345)));
}

TEST_F(BoardHudTest, AGoalCountsDownToATick) {
  Play("goal r 12 box 1\ngrid\nr box");
  TargetManager::Instance->AddToTarget(TargetType::Color1, 11);
  EXPECT_EQ(drive::TextOf("GoalItem/targetText"), "1");
  EXPECT_FALSE(drive::Find("completeImage"));

  // This brings the total to 13 of 12. The overshoot must show the tick and not a negative number,
  // and the one count text still found belongs to the box goal.
  TargetManager::Instance->AddToTarget(TargetType::Color1, 2);
  EXPECT_TRUE(drive::Find("completeImage"));
  EXPECT_EQ(drive::FindAll("GoalItem/targetText").size(), 1u);
  RunFor(0.5);
  // The item's scale is animated when the goal is counted, and has to be back to normal by now.
  EXPECT_EQ(drive::Require("GoalItem/targetItemViewUI")->localScale, engine::Vec3(1));
}

TEST_F(BoardHudTest, TheMoveCounterFitsItsDigitsAndWarnsOfTheLastFive) {
  const std::tuple<int, const char*, const char*> cases[] = {{5, "oneDigitView", "Warning"},
                                                             {6, "oneDigitView", "Idle"},
                                                             {10, "twoDigitView", "Idle"},
                                                             {999, "threeDigitView", "Idle"},
                                                             {1000, "fourDigitView", "Idle"}};
  for (const auto& [moves, view, state] : cases) {
    Build(fmt::format("moves {}\ngrid\nr b", moves));
    // Exactly one of the views for the different digit counts may be active. The cases 5 and 6
    // stand on either side of the warning's limit.
    const auto shown = drive::Require("moveLimitView")->GetAllInChildren<engine::Animator>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->node->name, view);
    EXPECT_EQ(shown[0]->CurrentState(), state);
    EXPECT_EQ(drive::TextOf(view), std::to_string(moves));
  }
}

TEST_F(BoardHudTest, TheCoinCounterReplacesTheGoalsAndStartsFromTheLevelsReward) {
  Play("r b");
  TargetsView& panel = *TargetManager::Instance->targetsView;
  panel.SetCoinItemView();
  panel.AddToCoinItem(CoinGiverType::Bomb);
  panel.AddToCoinItem(CoinGiverType(1));
  EXPECT_FALSE(drive::Find("GoalItem"));
  // The two calls together add one coin to the level's reward of 50.
  EXPECT_EQ(drive::TextOf("CoinItem/targetText"), "51");
  EXPECT_EQ(panel.extraCoinAmount, 1);

  LevelManager& levels = *Get<LevelManager>();
  // The search moves the current level number itself up to the first master level, and the
  // assertion keeps it from running on without end.
  while (!levels.IsHardLevel(levels.currentLevelNo, LevelType::Master))
    ASSERT_LT(++levels.currentLevelNo, 100);
  // Setting the view again reads the new level's reward and clears the earlier extra coin. On this
  // level the reward is 100 and a bomb adds two, hence 102 and an extra of 2, not 3.
  panel.SetCoinItemView();
  panel.AddToCoinItem(CoinGiverType::Bomb);
  EXPECT_EQ(drive::TextOf("CoinItem/targetText"), "102");
  EXPECT_EQ(panel.extraCoinAmount, 2);

  LevelData withoutGoals = Parse("r b");
  withoutGoals.targets.clear();
  Build(withoutGoals);
  // Without goals the coin counter is there from the start, though SetCoinItemView was not called
  // for this level.
  EXPECT_EQ(drive::TextOf("CoinItem/targetText"), "0");
  EXPECT_EQ(panel.extraCoinAmount, 0);
}

TEST_F(BoardHudTest, StreakIconsBecomePowerUpsForAsLongAsThereAreSquares) {
  Play("r box b");
  // The panel is inactive until a reward is shown, so the search has to include inactive children.
  const auto panel = drive::Require("BoardHud")->GetInChildren<StreakRewardAnimationComponent>(true);
  int completions = 0;
  panel->node->SetActive(true);
  panel->OnComplete = [&] { ++completions; };
  panel->streakAnimator->Play("Streak3");
  RunFor(1.5);
  // The box cannot take a power-up, which leaves two squares for the icons. One icon therefore
  // stays behind, and the panel must still finish, once, and hide itself.
  EXPECT_EQ(drive::FindAll("Pack3/StreakIcon").size(), 1u);

  RunFor(1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(panel->node->IsActive());
  // Which square gets which power-up is left open, so the two are compared as a set.
  EXPECT_EQ((std::set{Cell(0, 0), Cell(2, 0)}), (std::set<std::string>{"fwh", "plane"}));
}

}  // namespace
