#include "session/scene/Match3SceneLoader.h"

#include "app/SceneFlow.h"
#include "app/loading/LoadingManager.h"
#include "core/config/GameConfigurationManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/FrameRecorder.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/common/PoolManager.h"
#include "match3/view/tutorials/Match3TutorialManager.h"
#include "session/tips/TipManager.h"
#include "tools/leveltest/LevelTestManager.h"

namespace quimbrell {

ENGINE_COMPONENT(Match3SceneLoader);

void Match3SceneLoader::OnStart() {
  engine::Time::SetTargetFrameRate(60);
  Run(SceneReady());
}

bool Match3SceneLoader::WaitDependencies() const { return gameConfigurationManager->IsReady(); }

engine::Routine Match3SceneLoader::SceneReady() {
  co_await engine::Frames(2);
  co_await engine::Until([this] { return WaitDependencies(); });
  co_await WarmPools();

  const engine::FrameRecorder::Scope scope("level build");
  // The closed curtain hides the build whole: the frame shows the one before rather than drawing the curtain
  // again after it, which took a long level's build frame to 19.3 ms.
  if (loadingManager->IsLoading()) engine::Screen::HoldFrame();
  if (levelManager->IsEditorMode() && levelManager->levelTestSettings) {
    levelTestManager->StartTest(levelManager->levelTestSettings);
  } else if (levelManager->IsEditorMode()) {
    PlayEditorLevel();
  } else if (loadingManager->PreviousScene == LoadingManager::NoPreviousScene) {
    // Opened as the first scene of the run. There is no such level, so a generated one is played.
    levelManager->LoadLevel(-1, Match3::LevelType::Master);
  } else {
    StartNextLevel();
  }
  signalBus->Fire<SceneReadySignal>();
}

// The copies that the level plays with are made over the curtain's frames, so that its build holds no frame
// long. A random replay draws its level only when it is built.
engine::Routine Match3SceneLoader::WarmPools() {
  const Match3::LevelData* level = nullptr;
  if (levelManager->IsEditorMode()) {
    if (!levelManager->levelTestSettings) level = &*levelManager->editorLevelData;
  } else if (loadingManager->PreviousScene != LoadingManager::NoPreviousScene &&
             !levelManager->IsRandomMode()) {
    const auto type = tipManager->IsCurrentLevelTip ? Match3::LevelType::Tip : Match3::LevelType::Master;
    level = levelManager->ReadAhead(levelManager->GetLevelToLoad(), type);
  }
  if (!level) co_return;
  // The scene names only the first background: the level's own is decoded while the pools warm, and its
  // texture, larger than a sheet, made in what the curtain's frames leave spare, so that the frame of its
  // build only copies it in.
  engine::Texture::TexturesAhead texturesAhead;
  if (const auto background = Match3::BoardManager::BackgroundOf(level->backgroundId); background) {
    engine::Texture::DecodeAheadOfDrawing({background->texture});
    texturesAhead.AskDrawnWhole(background->texture);
  }
  co_await Match3::PoolManager::Instance->Warm(*level);
  co_await engine::While(engine::Texture::IsDecodingAhead);
  co_await engine::While([&texturesAhead] { return texturesAhead.IsMaking(); });
  if (loadingManager->IsLoading()) co_await loadingManager->HoldFramesForRoom();
}

void Match3SceneLoader::PlayEditorLevel() {
  levelManager->LoadFromEditor();
  const auto startTutorials = [] { Match3::Match3TutorialManager::Instance->StartTutorials(); };
  const auto board = Match3::BoardManager::Instance;
  board->IsMultipleBoard() ? board->StartMultipleBoardAnimation(startTutorials) : startTutorials();
}

void Match3SceneLoader::StartNextLevel() {
  Match3::StateManager::Instance->StartLevel(levelManager->selectedBoostersToLoad);
  const int action =
      tipManager->IsCurrentLevelTip ? LogConstants::M3_LEVEL_ENTER_TIP : LogConstants::M3_LEVEL_ENTER;
  LogManager::LogAction(action, levelManager->GetLevelToLoad());
}

}  // namespace quimbrell
