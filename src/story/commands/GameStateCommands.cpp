#include "story/commands/GameStateCommands.h"

#include "app/hud/HudDisplaySignal.h"
#include "app/loading/LoadingManager.h"
#include "core/popups/PopupManager.h"
#include "engine/signals/SignalBus.h"
#include "session/tips/TipManager.h"
#include "story/cutscenes/CutsceneCommandRegistration.h"
#include "story/cutscenes/CutsceneData.h"

namespace quimbrell {

CUTSCENE_COMMAND(CreateNewspaper);
CUTSCENE_COMMAND(StartMatch3);
CUTSCENE_COMMAND(PlayerNameEnter);

void CreateNewspaper::ProcessCommandData() { Id = commandData->GetIntParam("Id"); }

void CreateNewspaper::Execute() {
  // TODO(liveops): deliver the newspaper (NewspaperManager::AddCutsceneNewspaperFromData, once by title) and
  // show the letter or newspaper popup, completing when it closes.
  Complete();
}

void CreateNewspaper::ExecuteInstant() {
  // TODO(liveops): deliver the newspaper without showing it.
  Complete();
}

void CreateNewspaper::ExecuteStartup() {
  ProcessCommandData();
  ExecuteInstant();
}

void StartMatch3::Execute() {
  popups->ClearQueue();
  tips->IsCurrentLevelTip = false;
  loading->LoadMatch3Scene();
  signalBus->Fire(HudDisplaySignal::CreateHideAll("StartMatch3"));
  Complete();
}

void PlayerNameEnter::Execute() {
  // TODO(social): show NameEnterPopup for the first time and complete on the first NameEnterSignal.
  Complete();
}

}  // namespace quimbrell
