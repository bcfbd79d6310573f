/*
 * Fills a strip with one item per goal of the level about to start, and slides it in and out of
 * view. Init rebuilds the items from the level's target data; Show and Hide only move the strip,
 * so the items stay as Init left them.
 */
#include "session/entry/LevelGoalsStartPanel.h"

#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "session/difficulty/LevelDifficultyUtils.h"
#include "session/entry/LevelTargetItem.h"

namespace quimbrell {

namespace {

constexpr engine::Vec2 away{0, 1000};
constexpr engine::Vec2 middle{0, 0};

// Placing the strip at from first makes the slide cover the whole way, wherever the strip stood
// before.
void Slide(engine::Ref<engine::RectTransform> strip, engine::Vec2 from, engine::Vec2 to, engine::Ease ease) {
  strip->SetAnchoredPosition(from);
  engine::tween::AnchoredMove(strip, to, 0.5f, engine::AxisY).SetEase(ease);
}

}  // namespace

ENGINE_COMPONENT(LevelGoalsStartPanel);

void LevelGoalsStartPanel::Fields(engine::Archive& a) {
  a("rectTransform", rectTransform);
  a("layout", layout);
  a("goalItemTemplate", goalItemTemplate);
}

void LevelGoalsStartPanel::Init() {
  for (const auto& item : layout->Children()) item->DestroyNow();

  // This one entry stays when the level has no targets; its goal of 0 makes LevelGoalItem pick the
  // coin text.
  std::vector<Match3::TargetData> goals(1);  // the coins of a level without goals
  if (Match3::TargetManager::Instance->isTargetExist) {
    goals = levelManager->GetTargetsFor(levelManager->GetLevelToLoad(),
                                        LevelDifficultyUtils::GetActiveLevelType());
  }
  for (const Match3::TargetData& goal : goals)
    engine::Instantiate<LevelGoalItem>(goalItemTemplate, layout)->Init(goal);
}

void LevelGoalsStartPanel::Show() { Slide(rectTransform, away, middle, engine::Ease::OutBack); }

void LevelGoalsStartPanel::Hide() { Slide(rectTransform, middle, away, engine::Ease::InBack); }

}  // namespace quimbrell
