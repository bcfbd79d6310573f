/*
 * Queues a level's tutorial steps and runs them one at a time. Init builds the queue,
 * StartTutorials begins it, and each step reports to OnTutorialComplete, which removes it and
 * starts the next when the animations rest. From Init on, activeTutorial always holds a step: a
 * NullTutorial that allows everything fills in before the start and after the end. Hints are
 * turned off at the start and on again after the last step.
 */
#include "match3/view/tutorials/Match3TutorialManager.h"

#include "app/TutorialManager.h"
#include "core/extensions/JoxBehaviourExtensions.h"
#include "core/utils/FindBy.h"
#include "engine/Engine.h"
#include "match3/model/blocks/BlockModel.h"
#include "match3/model/level/LevelManager.h"
#include "match3/model/level/LevelModel.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/view/tutorials/TutorialBubbleController.h"
#include "match3/view/tutorials/TutorialFadeController.h"
#include "match3/view/tutorials/TutorialPointers.h"
#include "session/MockScoreManager.h"

namespace Match3 {
namespace {

// This level teaches the smoothie in full. Who got past it without seeing that gets one bubble instead.
constexpr int smoothieLevel = 306;

}  // namespace

using quimbrell::TutorialDataType;

ENGINE_COMPONENT(Match3TutorialManager);

void Match3TutorialManager::Fields(engine::Archive& a) {
  a("tutorialFadeController", overlays.fade);
  a("tutorialArrowController", overlays.arrow);
  a("tutorialBubbleController", overlays.bubble);
  a("tutorialSwapHandController", overlays.swapHand);
  a("tutorialDoubleClickHandController", overlays.doubleClickHand);
}

void Match3TutorialManager::Init(const LevelModel& level) {
  Clear();
  // The board may be rebuilt in the middle of a step, which must not go on guarding the new one.
  StopAllRoutines();
  activeTutorial = std::make_shared<NullTutorial>();
  tutorials.clear();
  tutorialMaxLevel = level.tutorialMaxLevel;
  for (const TutorialModel& model : level.tutorials) Enqueue(model);
  // Queued after the level's own steps, so it comes last, and before HasTutorial is asked, so it
  // counts even where the level has no others.
  EnqueueSmoothieStep(level);
  SetOverlaysActive(HasTutorial());
}

void Match3TutorialManager::Enqueue(const TutorialModel& model) {
  // The factory may give back nothing for a model, which is then skipped.
  if (auto step = TutorialFactory::Create(model, overlays, [this] { OnTutorialComplete(); }))
    tutorials.push_back(std::move(step));
}

void Match3TutorialManager::EnqueueSmoothieStep(const LevelModel& level) {
  // Level 305 leaves the record alone, and 306 marks it complete without a bubble. Level 307 adds
  // the bubble and marks it if it has a smoothie block; otherwise the matter waits for a later
  // level.
  if (levelManager->currentLevelNo < smoothieLevel ||
      _tutorialManager->IsTutorialComplete(TutorialDataType::SmoothieTutorial))
    return;
  if (levelManager->currentLevelNo > smoothieLevel) {
    if (!quimbrell::FindBy(level.blocks, BlockType::SmoothieBlock, &BlockModel::type)) return;
    Enqueue({.type = TutorialType::ClickToContinue,
             .bubblePosition = engine::Vec2(125, 1),
             .bubbleTranslationKey = "puzzle.tutorial.smoothie.third"});
  }
  _tutorialManager->CompleteTutorial(TutorialDataType::SmoothieTutorial);
}

void Match3TutorialManager::Clear() {
  overlays.fade->Clear();
  overlays.arrow->Clear();
  overlays.bubble->Clear();
  overlays.swapHand->Clear();
  overlays.doubleClickHand->Clear();
}

void Match3TutorialManager::SetOverlaysActive(bool active) {
  for (engine::Node* overlay : {overlays.fade->node, overlays.arrow->node, overlays.bubble->node,
                                overlays.swapHand->node, overlays.doubleClickHand->node}) {
    overlay->SetActive(active);
  }
}

bool Match3TutorialManager::HasTutorial() const {
  // Queued steps do not count in random mode, nor from tutorialMaxLevel on: with a maximum of 100,
  // level 99 has its tutorial and level 100 has none.
  return !tutorials.empty() && !levelManager->IsRandomMode() &&
         mockScoreManager->GetLevel() < tutorialMaxLevel;
}

void Match3TutorialManager::StartTutorials() {
  // A repeated call while the first step is active must not start it again.
  if (!HasTutorial() || activeTutorial == tutorials.front()) return;
  SetOverlaysActive(true);
  HintManager::Instance->DisableHints();
  StartFirstStep();
}

void Match3TutorialManager::StartFirstStep() {
  activeTutorial = tutorials.front();
  activeTutorial->Start();
}

// Until the next step starts, the one that has ended goes on deciding what is allowed.
void Match3TutorialManager::OnTutorialComplete() {
  // Compared by pointer, so another step of the same type stays. activeTutorial still holds the
  // one removed, which lets it answer until it is replaced.
  std::erase(tutorials, activeTutorial);
  Clear();
  if (!tutorials.empty()) {
    quimbrell::WaitWithCallback(this, AnimationTracker::UntilRest(), [this] { StartFirstStep(); });
    return;
  }

  activeTutorial = std::make_shared<NullTutorial>();
  HintManager::Instance->EnableHints();
  quimbrell::CallAfterNSecond(this, 0.15f, [this] { SetOverlaysActive(false); });
  BoosterManager& boosters = *BoosterManager::Instance;
  const bool hasBoosters = boosters.IsAnyBoosterSelected() || boosters.GetStreakPack() > 0;
  // Either a selected booster or a streak pack above 0 is enough, but activation runs only if the
  // activation move is 0.
  if (hasBoosters && boosters.GetBoosterActivationMove() == 0) Run(boosters.WaitAndActivateBoosters());
}

}  // namespace Match3
