#include "app/mainscene/MainSceneLoader.h"

#include "app/SceneFlow.h"
#include "app/hud/Hud.h"
#include "app/mainscene/StartChecks.h"
#include "core/popups/PopupManager.h"
#include "core/utils/TimerHelper.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/injection/Container.h"
#include "session/MockScoreManager.h"
#include "social/MessageManager.h"
#include "world/areas/AreaDataManager.h"
#include "world/areas/AreaLoader.h"

namespace quimbrell {

namespace {

constexpr char queueLock[] = "MainSceneLoader";
constexpr int frameRate = 30;

bool isStateLogged = false;  // once a process, restarts included

// The first of all scenes is the one that holds what survives loads.
bool IsOnlyScene() { return engine::Scenes::All().size() == 2; }

}  // namespace

ENGINE_COMPONENT(MainSceneLoader);

void MainSceneLoader::Fields(engine::Archive& a) { a("hud", hud); }

engine::Routine MainSceneLoader::Start() {
  popupManager->AddQueueLock(queueLock);
  engine::Time::SetTargetFrameRate(frameRate);
  // TODO(story): wait for the story quests and the skins, reporting through a ProgressTracker "MainScene".
  mockScoreManager->Submit();

  co_await engine::Until([this] { return areaDataManager->IsReady(); });
  TimerHelper::StartTimer("MainScene", "Areas");
  co_await areaLoader->LoadAllAreas();
  co_await areaLoader->ProcessAllAreas();
  TimerHelper::EndTimer("MainScene", "Areas");
  co_await engine::Frames(3);
  // TODO(characters): place the characters, the customers and the table coins.
  signalBus->Fire<SceneReadySignal>();

  co_await engine::Until(IsOnlyScene);
  // TODO(liveops): wait for the tournaments.
  // TODO(clans): poll the club's messages and help requests for as long as this scene lasts.
  messageManager->StartMessageSync();
  LoginAndStart();
}

void MainSceneLoader::LoginAndStart() {
  if (!std::exchange(isStateLogged, true)) LogManager::LogState(LogConstants::GAME_READY);

  node->GetContainer()->Create<StartChecks>()->StandardStart();
  popupManager->RemoveQueueLock(queueLock);
  hud->Show();
  // TODO(story): bind the story's timers again.
  signalBus->Fire<MainSceneLoaderCompleteSignal>();
}

void MainSceneLoader::OnDestroy() {
  if (messageManager) messageManager->StopMessageSync();
}

}  // namespace quimbrell
