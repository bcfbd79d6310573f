#include "app/mainscene/MainSceneLoader.h"

#include "app/SceneFlow.h"
#include "app/hud/Hud.h"
#include "app/mainscene/StartChecks.h"
#include "app/startup/ProgressTracker.h"
#include "characters/CafeLife.h"
#include "characters/character/Character.h"
#include "characters/character/CharacterManager.h"
#include "characters/idles/IdleManager.h"
#include "clans/chat/ClanHelpManager.h"
#include "clans/chat/ClanMessageManager.h"
#include "core/popups/PopupManager.h"
#include "core/utils/TimerHelper.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/FrameRecorder.h"
#include "engine/injection/Container.h"
#include "engine/render/Texture.h"
#include "engine/routines/WithinFrame.h"
#include "liveops/tournaments/TournamentManager.h"
#include "session/MockScoreManager.h"
#include "social/MessageManager.h"
#include "story/quests/ExtendedQuestManager.h"
#include "world/areas/AreaDataManager.h"
#include "world/areas/AreaLoader.h"
#include "world/atlases/AtlasManager.h"
#include "world/camera/IsometricCameraController.h"
#include "world/interaction/ItemInteractionManager.h"
#include "world/items/ItemDataManager.h"
#include "world/skins/SkinInfoManager.h"

namespace quimbrell {

namespace {

constexpr char queueLock[] = "MainSceneLoader";
constexpr int frameRate = 30;
constexpr float clubCheckPeriod = 60;  // seconds

bool isStateLogged = false;  // once a process, restarts included

// The first of all scenes is the one that holds what survives loads.
bool IsOnlyScene() { return engine::Scenes::All().size() == 2; }

// Under the title the café is not seen yet: its frames are those of the start, at the start's rate, until
// Play takes the title away.
bool IsUnderTitle() { return bool(engine::Scenes::Find(SceneNames::Preloader)); }

// Names a part of the café's start for the frame report.
template <class F>
void Timed(std::string_view name, F part) {
  const engine::FrameRecorder::Scope scope(name);
  part();
}

}  // namespace

ENGINE_COMPONENT(MainSceneLoader);

void MainSceneLoader::Fields(engine::Archive& a) { a("hud", hud); }

engine::Routine MainSceneLoader::Start() {
  popupManager->AddQueueLock(queueLock);
  itemInteractionManager->DisableInteraction(queueLock);
  Timed("atlases again", [this] {
    if (atlasManager) atlasManager->LoadReleasedAgain();
  });
  if (!IsUnderTitle()) engine::Time::SetTargetFrameRate(frameRate);
  // Made when first asked for, the idle scenes read their catalogue while the areas are built, and are ready
  // when the café comes to life.
  Timed("idle scenes", [this] { static_cast<void>(idleManager.GetRef()); });
  Run(ReadCafeLifeAhead(node->GetContainer()));

  _progressTracker = std::make_shared<ProgressTracker>("MainScene");
  _progressTracker->AddProgress("extended_quest", 7);
  _progressTracker->AddProgress("skin_data", 1);
  _progressTracker->AddProgress(areaLoader->GetProgressTracker(), 18);
  _progressTracker->AddProgress(
      [atlases = atlasManager.GetRef()] { return atlases ? atlases->GetAtlasLoadingProgress() : 1.f; }, 5);
  _progressTracker->BroadcastToSignalBus(signalBus.GetRef());
  // The managers that it waits for get ready later in its frames, after it has looked.
  co_await engine::UntilWithinFrame([this] { return extendedQuestManager->IsReady(); });
  _progressTracker->UpdateProgress("extended_quest", 1);
  co_await engine::UntilWithinFrame([this] { return skinInfoManager->IsReady(); });
  _progressTracker->UpdateProgress("skin_data", 1);
  mockScoreManager->Submit();

  co_await engine::UntilWithinFrame(
      [this] { return areaDataManager->IsReady() && itemDataManager->IsReady(); });
  co_await areaLoader->DecodeAreasAhead();
  // Behind the curtain the areas are built once what they had before is decoded, so that their first frames
  // draw them whole.
  if (!IsUnderTitle()) {
    co_await engine::While(
        [this] { return atlasManager->GetLoadingAtlasCount() > 0 || engine::Texture::IsDecodingAhead(); });
  }
  TimerHelper::StartTimer("MainScene", "Areas");
  co_await areaLoader->LoadAllAreas();
  co_await areaLoader->ProcessAllAreas();
  TimerHelper::EndTimer("MainScene", "Areas");
  co_await engine::Frames(3);
  co_await engine::While([this] { return atlasManager->GetLoadingAtlasCount() > 0; });
  // Behind the curtain the café shows whole: its frames go without a picture until it is decoded. Under the
  // title it is not seen yet, and Play does not wait for it.
  if (!IsUnderTitle()) co_await engine::While(engine::Texture::IsDecodingAhead);
  co_await engine::Frames(3);
  co_await StartCafeLife(node->GetContainer());
  // The view opens on the main character, and is the player's to move from then on.
  if (const auto rez = characterManager->GetCharacter(CharacterManager::MainCharacterName))
    cameraController->MoveTo(rez->node->Position(), 0);
  cameraController->SetUserInteraction(true);
  signalBus->Fire<SceneReadySignal>();

  co_await engine::Until(IsOnlyScene);
  engine::Time::SetTargetFrameRate(frameRate);
  co_await engine::Until([this] { return tournamentManager->IsReady(); });
  Run(StartClubPolls());
  messageManager->StartMessageSync();
  LoginAndStart();
}

// The club's messages and help requests are polled for as long as this scene lasts. A club service that is
// switched off never gets ready, and is never polled.
engine::Routine MainSceneLoader::StartClubPolls() {
  co_await engine::Until([this] { return clanMessageManager->IsReady() && clanHelpManager->IsReady(); });
  clanMessageManager->SetCheckPeriod(clubCheckPeriod, true);
  clanHelpManager->SetCheckPeriod(clubCheckPeriod, true);
}

void MainSceneLoader::LoginAndStart() {
  if (!std::exchange(isStateLogged, true)) LogManager::LogState(LogConstants::GAME_READY);

  // A check that fails, as a first cutscene would that this build cannot play, is logged, and the café still
  // opens: its HUD shows and the popups queued so far come.
  Timed("start checks", [this] {
    engine::Protect([this] { node->GetContainer()->Create<StartChecks>()->StandardStart(); });
  });
  popupManager->RemoveQueueLock(queueLock);
  Timed("HUD", [this] { hud->Show(); });
  extendedQuestManager->RebindTimers();
  Timed("café ready", [this] { signalBus->Fire<MainSceneLoaderCompleteSignal>(); });
  itemInteractionManager->EnableInteraction(queueLock);
}

void MainSceneLoader::OnDestroy() {
  if (messageManager) messageManager->StopMessageSync();
  if (clanMessageManager) clanMessageManager->SetCheckPeriod(0, false);
  if (clanHelpManager) clanHelpManager->SetCheckPeriod(0, false);
  if (atlasManager) atlasManager->ReleaseAllAtlas();
}

}  // namespace quimbrell
