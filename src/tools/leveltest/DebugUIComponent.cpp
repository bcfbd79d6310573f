/*
 * Connects the debug panel's buttons to level operations and refreshes its counters on each
 * update. The reset buttons differ only in the boosters they pass to LevelManager, while the
 * forced report ends a running test batch through LevelTestManager. Pressing the A key also sends
 * the tracked animations to the log as warnings.
 */
#include "tools/leveltest/DebugUIComponent.h"

#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "session/LevelScene.h"
#include "tools/leveltest/LevelTestManager.h"

namespace Match3 {

ENGINE_COMPONENT(DebugUIComponent);

void DebugUIComponent::Fields(engine::Archive& a) {
  a("debugText", debugText);
  a("maxAnimationCountText", maxAnimationCountText);
  a("tweenCountText", tweenCountText);
}

// The buttons are named as the operations that they run.
void DebugUIComponent::OnStart() {
  // The names have to match the nodes of the layout. A name that is not found is passed over
  // without a message, so a renamed node leaves its button dead.
  const std::pair<std::string_view, void (DebugUIComponent::*)()> buttons[] = {
      {"NewBoardButton", &DebugUIComponent::NewBoardButton},
      {"ResetButton", &DebugUIComponent::ResetButton},
      {"ResetWithBombFireworkButton", &DebugUIComponent::ResetWithBombFireworkButton},
      {"ResetWithDoublePlaneButton", &DebugUIComponent::ResetWithDoublePlaneButton},
      {"ResetWithRainbowButton", &DebugUIComponent::ResetWithRainbowButton},
      {"ResetWithAllBoosters", &DebugUIComponent::ResetWithAllBoosters},
      {"forcedFinishTestButton", &DebugUIComponent::CreateForcedReport},
  };
  for (const auto& [name, operation] : buttons) {
    if (const auto button = node->FindDeep(name))
      button->Get<engine::Button>()->onClick.Subscribe(this, operation);
  }
}

void DebugUIComponent::OnUpdate() {
  // The first two texts come from the animation tracker, the third from the tween system, so the
  // numbers need not agree.
  const AnimationTracker& tracker = *AnimationTracker::Instance;
  debugText->SetText(std::to_string(tracker.GetRegisteredAnimaitonCount()));
  maxAnimationCountText->SetText(fmt::format("Max: {}", tracker.GetMaxCount()));
  tweenCountText->SetText(std::to_string(engine::tween::PlayingCount()));
  if (engine::Input::WasPressed(engine::KeyFor('a'))) {
    const std::string animations = tracker.PrintAnimations();  // the lines point into it
    // One warning is sent per line of the printout.
    for (const std::string_view key : engine::Split(animations, "\n"))
      quimbrell::LogManager::sendLogWarningEvent(std::string(key));
  }
}

namespace {

// Builds the selection that a reset takes; each listed booster is added with the same flag.
BoosterSelections Free(std::initializer_list<BoosterType> boosters) {
  BoosterSelections selections;
  for (const BoosterType booster : boosters) selections.Add(booster, true);
  return selections;
}

}  // namespace

void DebugUIComponent::NewBoardButton() { levelManager->GenerateRandomLevel(); }

// The empty selection rebuilds the current level without boosters from this panel.
void DebugUIComponent::ResetButton() { levelManager->ResetCurrentLevel({}); }

void DebugUIComponent::ResetWithBombFireworkButton() {
  levelManager->ResetCurrentLevel(Free({BoosterType::BombAndFirework}));
}

void DebugUIComponent::ResetWithDoublePlaneButton() {
  levelManager->ResetCurrentLevel(Free({BoosterType::DoublePlanes}));
}

void DebugUIComponent::ResetWithRainbowButton() {
  levelManager->ResetCurrentLevel(Free({BoosterType::Rainbow}));
}

void DebugUIComponent::ResetWithAllBoosters() {
  levelManager->ResetCurrentLevel(
      Free({BoosterType::Rainbow, BoosterType::DoublePlanes, BoosterType::BombAndFirework}));
}

// The batch ran at its own speed; the editor is to be used at the normal one.
void DebugUIComponent::CreateForcedReport() {
  engine::Time::SetScale(1);
  // Writing the report also marks the batch as inactive. That comes before the change of scene, so
  // a run still waiting for animations finds the batch over and does not load another board.
  levelTestManager->OnEvaluationFinish(true);
  quimbrell::LevelScene::ReturnToEditor(*levelManager);
}

}  // namespace Match3
