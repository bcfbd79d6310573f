#include "story/commands/GameStateCommands.h"

#include "app/hud/HudDisplaySignal.h"
#include "app/loading/LoadingManager.h"
#include "characters/character/Character.h"
#include "characters/character/CharacterManager.h"
#include "characters/customers/CustomerManager.h"
#include "characters/food/FoodManager.h"
#include "core/config/GameConfigurationManager.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogManager.h"
#include "engine/base/Random.h"
#include "engine/signals/SignalBus.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/tips/TipManager.h"
#include "social/names/NameEnterPopup.h"
#include "story/balloons/SpeechManager.h"
#include "story/cutscenes/CutsceneCommandRegistration.h"
#include "story/cutscenes/CutsceneData.h"
#include "world/camera/IsometricCameraController.h"
#include "world/locators/LocatorLoader.h"
#include "world/locators/MapLocator.h"

namespace quimbrell {

CUTSCENE_COMMAND(CreateNewspaper);
CUTSCENE_COMMAND(StartMatch3);
CUTSCENE_COMMAND(PlayerNameEnter);
CUTSCENE_COMMAND(PetNameEnter);
CUTSCENE_COMMAND(FoodUnlock);
CUTSCENE_COMMAND(SpawnCustomer);
CUTSCENE_COMMAND(MakeMatch3Conclusion);
CUTSCENE_COMMAND(ShowCafe);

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
  NameEnterPopupData request;
  request.isFirstTime = true;
  popups->Show<NameEnterPopup>(std::move(request));
  signalBus->Subscribe<NameEnterSignal>(this, [this] {
    signalBus->Unsubscribe<NameEnterSignal>(this);
    Complete();
  });
}

void PetNameEnter::ProcessCommandData() { PetName = commandData->GetOptionalParam("PetName", "Duck"); }

void PetNameEnter::Execute() {
  // TODO(characters): show PetNameEnterPopup for PetName, the first time, and complete on PetNameEnterSignal.
  Complete();
}

void FoodUnlock::ProcessCommandData() { FoodId = commandData->GetIntParam("FoodId"); }

void FoodUnlock::Execute() {
  // TODO(story): show the tasks popup on its asset tab with the food, and unlock it when the popup closes.
  ExecuteInstant();
}

void FoodUnlock::ExecuteInstant() {
  const engine::Inject<FoodManager> foods;
  if (!foods->IsUnlocked(FoodId)) foods->AddTaskUnlockedFood(FoodId, true);
  Complete();
}

void FoodUnlock::ExecuteStartup() {
  ProcessCommandData();
  const engine::Inject<FoodManager> foods;
  if (!foods->IsUnlocked(FoodId)) foods->AddTaskUnlockedFood(FoodId, false);
  Complete();
}

void SpawnCustomer::Execute() {
  if (const engine::InjectOptional<CustomerManager> customers; customers)
    customers->ForceSpawnCustomerGroup(true);
  Complete();
}

void MakeMatch3Conclusion::OneDone() {
  if (--parallelActions == 0) Complete();
}

void MakeMatch3Conclusion::Execute() {
  const auto rez = engine::Inject<CharacterManager>()->CreateOrGetCharacter("Rez");
  const engine::Inject<Match3ResultTracker> results;
  const Match3PerformanceType conclusion = results->GetPerformanceConclusion(true);
  if (conclusion != Match3PerformanceType::None && !results->RezCommented) {
    const int percentage =
        engine::Inject<GameConfigurationManager>()->GetIntConfiguration("CommentAfterMatch3Percentage", 100);
    const bool tipWaits = engine::Inject<TipManager>()->GetState() == TipManager::TipState::WaitingActivation;
    if (engine::Random::Range(0, 99) < percentage && !tipWaits) {
      const SpeechBubble* group =
          engine::Inject<SpeechManager>()->FindRandomGroupByType(static_cast<SpeechBubbleType>(conclusion));
      if (group && rez) {
        // A walking character never waves back, so her wave counts as done.
        if (rez->IsMoving()) {
          OneDone();
        } else {
          rez->Wave(engine::Guard(this, [this] { OneDone(); }));
        }
        rez->ShowSpeechBubbleGroup(group->SpeechBubbleData, engine::Guard(this, [this] { OneDone(); }));
        results->RezCommented = true;
        return;
      }
      LogManager::sendLogErrorEvent("Could not find match3 conclusion for type " +
                                    engine::EnumName(conclusion));
    }
  }
  Complete();
  results->RezCommented = true;
}

void ShowCafe::ProcessCommandData() {
  _transitionDuration = commandData->GetFloatParam("TransitionDuration");
  areaId = commandData->GetIntParam("LocatorAreaId");
  locatorName = commandData->GetParam("LocatorName");
}

void ShowCafe::Execute() {
  // TODO(story): the café seen from outside, the some-time-later circle and the new-day popup, once the
  // new-day popup exists; until then the camera only moves to the end locator.
  const auto target = engine::Inject<LocatorLoader>()->GetLocator(areaId, locatorName);
  engine::Inject<IsometricCameraController>()->MoveTo(target->node->Position(), 0).OnComplete(this, [this] {
    Complete();
  });
}

}  // namespace quimbrell
