/*
 * Hands the story over to other parts of the game: newspapers, the match-3 scene, name entry, the
 * cookbook, customers, Rez's remark on the last results and a change of view to the café. Commands
 * that open a popup complete from its callback or a signal, while the instant and start-up forms
 * of CreateNewspaper and FoodUnlock only record the result. ShowCafe is a chain of nested
 * callbacks that borrows the circle effect of the flow commands.
 */
#include "story/commands/GameStateCommands.h"

#include "app/hud/HudDisplaySignal.h"
#include "app/loading/LoadingManager.h"
#include "characters/character/Character.h"
#include "characters/character/CharacterManager.h"
#include "characters/customers/CustomerManager.h"
#include "characters/food/FoodManager.h"
#include "characters/screens/PetNameEnterPopup.h"
#include "characters/screens/PetNameEnterSignal.h"
#include "core/config/GameConfigurationManager.h"
#include "core/popups/PopupManager.h"
#include "core/sound/SoundManager.h"
#include "data/logs/LogManager.h"
#include "engine/animation/Tween.h"
#include "engine/base/Random.h"
#include "engine/content/Template.h"
#include "engine/render/Camera.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tweens.h"
#include "liveops/news/NewspaperManager.h"
#include "liveops/news/NewspaperPopup.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/tips/TipManager.h"
#include "social/names/NameEnterPopup.h"
#include "story/balloons/SpeechManager.h"
#include "story/commands/FlowCommands.h"
#include "story/cutscenes/CutsceneCommandRegistration.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/effects/LetterPopup.h"
#include "story/tasks/NewDayPopup.h"
#include "story/tasks/TasksPopup.h"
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

// Shared by all three ways to run the command: it adds the newspaper if it is not held yet and
// returns its data for display, or null after logging an unknown id.
const NewspaperData* CreateNewspaper::Deliver() {
  const NewspaperData* definition = newspapers->GetNewspaperData(Id);
  if (!definition) {
    LogManager::sendLogErrorEvent(fmt::format("No newspaper has the id {}.", Id), LogPriority::HIGH,
                                  "CreateNewspaper", "Execute");
    return nullptr;
  }
  // Held papers are matched by title, not id, so running the command again, as the start-up replay
  // may, adds no second copy.
  const bool isHeld =
      (std::ranges::find(newspapers->CutsceneNewspapers, definition->Title, &Newspaper::Title) !=
       std::ranges::end(newspapers->CutsceneNewspapers));
  if (!isHeld) newspapers->AddCutsceneNewspaperFromData(*definition);
  return definition;
}

void CreateNewspaper::Execute() {
  const NewspaperData* definition = Deliver();
  if (!definition) return Complete();
  if (definition->Layout == NewspaperLayout::Letter) {
    popups->Show<LetterPopup>(engine::Guard(this, [this] { Complete(); }), *definition);
    return;
  }
  popups->Show<NewspaperPopup>(engine::Guard(this, [this] { Complete(); }), *definition);
}

void CreateNewspaper::ExecuteInstant() {
  Deliver();
  Complete();
}

void CreateNewspaper::ExecuteStartup() {
  ProcessCommandData();
  ExecuteInstant();
}

// The popup queue and the tip flag are cleared before the scene is asked for, and the command
// completes without a callback from the loading.
void StartMatch3::Execute() {
  popups->ClearQueue();
  tips->IsCurrentLevelTip = false;
  loading->LoadMatch3Scene();
  signalBus->Fire(HudDisplaySignal::CreateHideAll("StartMatch3"));
  Complete();
}

// The popup gets no callback; the NameEnterSignal completes the command. Unsubscribing first keeps
// a later signal from completing it again.
void PlayerNameEnter::Execute() {
  NameEnterPopupData request;
  request.isFirstTime = true;
  popups->Show<NameEnterPopup>(std::move(request));
  signalBus->Subscribe<NameEnterSignal>(this, [this] {
    signalBus->Unsubscribe<NameEnterSignal>(this);
    Complete();
  });
}

// The parameter reaches the popup as its PetType, not as a name already given.
void PetNameEnter::ProcessCommandData() { PetName = commandData->GetOptionalParam("PetName", "Duck"); }

void PetNameEnter::Execute() {
  PetNameEnterPopupData request;
  request.IsFirstTime = true;
  request.PetType = PetName;
  engine::Inject<PopupManager>()->Show<PetNameEnterPopup>(std::move(request));
  signalBus->Subscribe<PetNameEnterSignal>(this, [this] {
    signalBus->Unsubscribe<PetNameEnterSignal>(this);
    Complete();
  });
}

void FoodUnlock::ProcessCommandData() { FoodId = commandData->GetIntParam("FoodId"); }

void FoodUnlock::Execute() {
  // The cookbook presents the food; it is unlocked as the popup closes.
  engine::Inject<PopupManager>()->Show<TasksPopup>(
      TasksPopupData("AssetTab", FoodId, engine::Guard(this, [this] { ExecuteInstant(); })));
}

// Also the end of the normal way, run from the cookbook's callback. The check keeps a food already
// unlocked from being added again.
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

// Without a CustomerManager nobody is spawned and the command still completes; it does not wait
// for the customers either.
void SpawnCustomer::Execute() {
  if (const engine::InjectOptional<CustomerManager> customers; customers)
    customers->ForceSpawnCustomerGroup(true);
  Complete();
}

// Called once for the wave and once for the speech balloons; whichever ends last completes the
// command. parallelActions must stand at 2 when the pair starts: 2, 1, 0.
void MakeMatch3Conclusion::OneDone() {
  if (--parallelActions == 0) Complete();
}

void MakeMatch3Conclusion::Execute() {
  const auto rez = engine::Inject<CharacterManager>()->CreateOrGetCharacter("Rez");
  const engine::Inject<Match3ResultTracker> results;
  const Match3PerformanceType conclusion = results->GetPerformanceConclusion(true);
  // Rez speaks only for a real conclusion not yet remarked on; the roll, a waiting tip or a
  // missing balloon group can still keep her silent.
  if (conclusion != Match3PerformanceType::None && !results->RezCommented) {
    const int percentage =
        engine::Inject<GameConfigurationManager>()->GetIntConfiguration("CommentAfterMatch3Percentage", 100);
    const bool tipWaits = engine::Inject<TipManager>()->GetState() == TipManager::TipState::WaitingActivation;
    // With 30 the rolls 0 to 29 pass; 100 lets every roll through and 0 none.
    if (engine::Random::Range(0, 99) < percentage && !tipWaits) {
      // The cast needs the values of Match3PerformanceType to agree with those of
      // SpeechBubbleType.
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
        // Set as the remark starts, so that another such command does not repeat it.
        results->RezCommented = true;
        return;
      }
      LogManager::sendLogErrorEvent("Could not find match3 conclusion for type " +
                                    engine::EnumName(conclusion));
    }
  }
  // Reached when nothing is said. The result is still marked, so a lost roll is not tried again.
  Complete();
  results->RezCommented = true;
}

void ShowCafe::ProcessCommandData() {
  _transitionDuration = commandData->GetFloatParam("TransitionDuration");
  areaId = commandData->GetIntParam("LocatorAreaId");
  locatorName = commandData->GetParam("LocatorName");
}

// Four steps, each started from the end of the one before: the fade covers the screen, it clears
// to show the café's picture, the circle closes, and it opens on the locator. Each takes
// _transitionDuration, so 1.5 makes 6 seconds before the NewDayPopup.
void ShowCafe::Execute() {
  const engine::Inject<PopupManager> popups;
  const engine::Inject<IsometricCameraController> cameraController;
  const engine::Ref<engine::Camera> camera = engine::Camera::Main();
  const auto target = engine::Inject<LocatorLoader>()->GetLocator(areaId, locatorName);
  cafePicture = engine::Instantiate("Prefabs/TransitionEffect/QuimbrellBG");
  const auto fade =
      engine::Instantiate<engine::Image>("Prefabs/TransitionEffect/FadeEffect", popups->DefaultCanvas());
  fadeNode = fade->node;
  // Zoom and rotation are noted now, before the steps below change them, and given back behind the
  // closed circle. Without a camera they fall back to 5 and no rotation.
  const float size = camera ? camera->orthographicSize : 5;
  const engine::Quat rotation = camera ? camera->node->Rotation() : engine::Quat(1, 0, 0, 0);
  engine::Inject<CharacterManager>()->HideCharacters(hideKey);
  const auto fadeTo = [fade](float alpha, float seconds) {
    return engine::tween::Fade(fade, alpha, seconds);
  };
  fadeTo(1, _transitionDuration).OnComplete(this, [this, fadeTo, size, rotation, target] {
    const engine::Inject<IsometricCameraController> controller;
    // Moves of 0 seconds are jumps, and the full fade hides them.
    controller->MoveTo(engine::Vec3(9999, 0, 0), 0);
    controller->ZoomTo(3.8f, 0);
    // The café's picture is drawn for a camera that looks straight ahead.
    if (const auto main = engine::Camera::Main()) main->node->SetRotation(engine::Quat(1, 0, 0, 0));
    fadeTo(0, _transitionDuration).OnComplete(this, [this, size, rotation, target] {
      if (fadeNode) fadeNode->Destroy();
      const engine::Ref<engine::Node> transition =
          engine::Instantiate("Prefabs/TransitionEffect/SomeTimeLater");
      transition->name = "SomeTimeLater(Clone)";
      engine::Inject<SoundManager>()->PlaySound("18");
      const auto effect = transition->GetInChildren<SomeTimeLaterTransEffect>(true);
      // A text duration of 0 leaves out the caption and keeps the effect's node active for the
      // opening below.
      effect->Initialize(engine::Camera::Main(), SomeTimeLaterTransEffect::Mode::Hide, _transitionDuration,
                         0);
      effect->StartSequence().Then(this, [this, effect, size, rotation, target] {
        const engine::Inject<IsometricCameraController> controller;
        // The closed circle hides this jump from the picture to the locator.
        controller->MoveTo(target->node->Position(), 0);
        controller->ZoomTo(size, 0);
        if (const auto main = engine::Camera::Main()) main->node->SetRotation(rotation);
        effect->Initialize(engine::Camera::Main(), SomeTimeLaterTransEffect::Mode::Reveal,
                           _transitionDuration, 0);
        effect->StartSequence().Then(this, [this] {
          engine::Inject<SoundManager>()->StopSound("18");
          if (cafePicture) cafePicture->Destroy();
          const engine::Inject<PopupManager> popups;
          // The characters stay hidden until the popup calls back, and return under the same key
          // before the command completes.
          popups->Show<NewDayPopup>()->Init(engine::Guard(this, [this] {
            engine::Inject<CharacterManager>()->ShowCharacters(hideKey);
            Complete();
          }));
        });
      });
    });
  });
}

}  // namespace quimbrell
