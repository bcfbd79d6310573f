/*
 * Builds, restarts and takes down a level in the match-3 scene. Each way of loading ends in the
 * same two steps: PrepareLevel clears the old level, stores the new data and makes its models,
 * then InitAll hands the finished model to the managers. The order matters, because InitAll reads
 * currentLevel, which ClearAll nulls and PrepareLevel sets again. When the wanted data is missing
 * or refused, a generated test level goes through the same steps instead.
 */
#include "engine/animation/Tween.h"
#include "match3/model/blocks/BlockManager.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/drops/DropManager.h"
#include "match3/model/gnomes/GnomeManager.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/model/gravity/SpawnManager.h"
#include "match3/model/level/LevelLife.h"
#include "match3/model/level/LevelManager.h"
#include "match3/model/level/LevelModel.h"
#include "match3/model/level/LevelModelFactory.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/spreading/BowlManager.h"
#include "match3/model/spreading/CarpetManager.h"
#include "match3/model/spreading/ChestManager.h"
#include "match3/model/spreading/JamManager.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/input/PlayerControlManager.h"
#include "match3/rules/matching/MatchManager.h"
#include "match3/rules/matching/ShuffleManager.h"
#include "match3/rules/powerups/PowerUpManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/board/BoardAreaMaskController.h"
#include "match3/view/common/PoolManager.h"
#include "match3/view/hud/LevelNameView.h"
#include "match3/view/sound/Match3SoundManager.h"
#include "match3/view/tutorials/Match3TutorialManager.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/progress/MetricsManager.h"
#include "tools/DebugManager.h"
#include "tools/TestLevelGenerator.h"
#include "tools/autoplay/AutoPlayManager.h"

namespace Match3 {
namespace {

using quimbrell::MetricsManager;

// Only nulls the static Instance of each manager; it destroys none of them.
template <class... Managers>
void Forget() {
  ((Managers::Instance = nullptr), ...);
}

}  // namespace

// Replaces any earlier copy and also stores a failed read. The returned pointer leads into
// readAhead, so it is good only until the next ReadAhead or LoadLevel.
const LevelData* LevelManager::ReadAhead(int levelNo, LevelType type) {
  readAhead = {levelNo, type, GetLevelData(levelNo, type)};
  return readAhead->data ? &*readAhead->data : nullptr;
}

void LevelManager::LoadLevel(int levelNo, const BoosterSelections& selectedBoosters, LevelType type) {
  // Number and type must both match. After reading ahead 12, loading 13 reads 13 from its text. A
  // failed read ahead that matches goes straight to the test level without a second try.
  const bool isReadAhead = readAhead && readAhead->levelNo == levelNo && readAhead->type == type;
  std::optional<LevelData> data = isReadAhead ? std::move(readAhead->data) : GetLevelData(levelNo, type);
  // Dropped whether it matched or not, and before the early return, so that an old copy cannot
  // serve a later load.
  readAhead.reset();
  if (!data) return LoadTestLevel();

  PrepareLevel(std::move(*data));
  TargetManager::Instance->levelNameView->Set(std::to_string(levelNo));
  // Set only here. Editor, test and generated levels leave the previous number in place.
  currentLevelNo = levelNo;
  InitAll(selectedBoosters);
}

void LevelManager::LoadFromEditor() {
  // Editor data does not come through ReadLevel, so it gets the same build check here.
  if (!editorLevelData || !CanBuild("The editor's level", *editorLevelData)) return LoadTestLevel();
  // Passes a copy: editorLevelData has to stay set, since IsEditorMode goes by it.
  PrepareLevel(*editorLevelData);
  InitAll({});
}

void LevelManager::LoadTestLevel() {
  PrepareLevel(TestLevelGenerator::GenerateTestLevel());
  InitAll({});
}

void LevelManager::GenerateRandomLevel() {
  PrepareLevel(TestLevelGenerator::GenerateRandomLevel());
  InitAll({});
}

void LevelManager::ResetCurrentLevel(const BoosterSelections& selectedBoosters) {
  // Throws if no level has been prepared yet. The argument is a copy, so the data survives being
  // cleared and stored again, and the models are rebuilt from the same record.
  PrepareLevel(currentLevelData.value());
  InitAll(selectedBoosters);

  BoosterManager& boosters = *BoosterManager::Instance;
  // Boosters due at move 0 are started here, after InitAll has set up the selection. The routine
  // belongs to the new level's life, which PrepareLevel has just renewed, and ends with the next
  // clear.
  if (boosters.IsAnyBoosterSelected() && boosters.GetBoosterActivationMove() == 0) {
    engine::Run(LevelLife::Owner(), boosters.WaitAndActivateBoosters());
  }
  if (BoardManager::Instance->IsMultipleBoard()) BoardManager::Instance->StartMultipleBoardAnimation(nullptr);
}

// Clears first, while the old models are still alive; they are released later, inside
// LevelModelFactory::Create. Managers can therefore still reach them in Clear.
void LevelManager::PrepareLevel(LevelData levelData) {
  ClearAll();
  currentLevelData = std::move(levelData);
  currentLevel = PrepareLevelModel(*currentLevelData);
}

LevelModel* LevelManager::PrepareLevelModel(const LevelData& levelData) {
  PoolManager::Instance->InitPool(levelData);

  // Replays of random levels are never made easier, but they can still be made harder.
  LevelDifficultyAdjustment adjustment{
      .isEasyMode = _match3ResultTracker->IsEasyModeAvailable() && !IsRandomMode(),
      .isHardMode = _match3ResultTracker->IsHardModeAvailable()};
  if (adjustment.isHardMode) adjustment.hardnessFactor = _match3ResultTracker->GetHardnessFactor();

  LevelModel* level = LevelModelFactory::Create(levelData, adjustment);
  // Read back after Create, which takes the adjustment by reference and turns hard mode off when
  // the drop set could not be adjusted.
  isEasyMode = adjustment.isEasyMode;
  isHardMode = adjustment.isHardMode;
  // Points inside the level model, so it lasts just as long as the model does.
  currentDropSetModel = &level->dropSetModel;
  BoardManager::Instance->UpdateLevelModel(*level);
  // Drops and obstacles look up squares by position, so Create must have registered the squares
  // before either runs.
  LevelModelFactory::CreateDrops(levelData);
  LevelModelFactory::CreateObstacles(*level, levelData);
  return level;
}

// Needs a successful PrepareLevel, as currentLevel is dereferenced without a check. The managers
// get a reference to that one model, not copies of it.
void LevelManager::InitAll(const BoosterSelections& selectedBoosters) {
  LevelModel& level = *currentLevel;
  StateManager::Instance->UnlockUserActions();
  BoosterManager::Instance->InitLevel(level, selectedBoosters);
  BoardManager::Instance->InitBoard(level);
  DropManager::Instance->InitLevel(level);
  ObstacleManager::Instance->InitLevel(level);
  GnomeManager::Instance->InitLevel(level);
  BlockManager::Instance->InitLevel(level);
  TargetManager::Instance->InitLevel(level);
  LimitManager::Instance->InitLevel(level);
  SpawnManager::Instance->Init(level);
  WallManager::Instance->InitLevel(level);
  HintManager::Instance->Init();
  Match3TutorialManager::Instance->Init(level);
  JamManager::Instance->InitLevel();
  CarpetManager::Instance->InitLevel(level);
  AutoPlayManager::Instance->Init();
  MetricsManager::Instance->Init();
  GravityManager::Instance->Init();
  PlayerControlManager::Instance->Init();
}

void LevelManager::ClearAll() {
  // The level is marked as gone and its callbacks are ended before tweens are killed and managers
  // cleared, so a guarded callback that fires on the way does nothing. currentLevelData stays, and
  // ResetCurrentLevel can still rebuild from it.
  currentLevel = nullptr;
  LevelLife::EndCallbacks();
  engine::tween::KillAll();
  BoosterManager::Instance->Clear();
  BoardManager::Instance->Clear();
  ContainerManager::Instance->Clear();
  GnomeManager::Instance->Clear();
  ObstacleManager::Instance->Clear();
  BlockManager::Instance->Clear();
  TargetManager::Instance->Clear();
  AnimationTracker::Instance->Reset();
  HintManager::Instance->Clear();
  PowerUpManager::Instance->Clear();
  StateManager::Instance->Clear();
  SpawnManager::Instance->Clear();
  WallManager::Instance->Clear();
  Match3TutorialManager::Instance->Clear();
  ShuffleManager::Instance->Clear();
  JamManager::Instance->Clear();
  CarpetManager::Instance->Clear();
  AutoPlayManager::Instance->Clear();
  MetricsManager::Instance->Clear();
  PlayerControlManager::Instance->Clear();
}

// Switches the board off but clears nothing: the model, its data and the managers all remain.
void LevelManager::HideBoard() {
  StateManager::Instance->LeaveLevel();
  BoardManager::Instance->Match3Roots->SetActive(false);
  BoardManager::Instance->boardAreaMaskController->DisableMask();
  TargetManager::Instance->dropTweenContainer->SetActive(false);
}

// For leaving the scene. The managers are not cleared, only forgotten, so ClearAll and the loading
// methods need new instances before they are called again. Editor data and a level read ahead are
// kept.
void LevelManager::DisposeMatch3Managers() {
  LevelLife::EndCallbacks();
  Forget<BoosterManager, BoardManager, ContainerManager, GnomeManager, ObstacleManager, BlockManager,
         TargetManager, AnimationTracker, HintManager, PowerUpManager, StateManager, SpawnManager,
         WallManager, Match3TutorialManager, ShuffleManager, JamManager, BowlManager, ChestManager,
         CarpetManager, AutoPlayManager, MetricsManager, GravityManager, PlayerControlManager, PoolManager,
         DebugManager, DropManager, LimitManager, Match3SoundManager, MatchManager>();
  SquarePosition::Dispose();
  currentLevel = nullptr;
  currentDropSetModel = nullptr;
  currentLevelData.reset();
}

}  // namespace Match3
