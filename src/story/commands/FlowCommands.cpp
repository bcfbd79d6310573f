/*
 * Sets the pace and course of a cutscene: it waits, runs other cutscenes inside the current one,
 * and closes or opens a circle over the scene. The sub-cutscene commands differ only in how
 * ChooseName picks a name, and complete when the inner cutscene's promise does.
 * SomeTimeLaterTransition sets up a SomeTimeLaterTransEffect and waits for its promise; closing
 * leaves the effect in the scene, where a later opening looks for it by name.
 */
#include "story/commands/FlowCommands.h"

#include "core/extensions/JoxListExtensions.h"
#include "core/localization/LocalizationManager.h"
#include "core/popups/PopupManager.h"
#include "core/tweens/TextFadeInOutTweenComponent.h"
#include "data/logs/LogManager.h"
#include "engine/base/Text.h"
#include "engine/content/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tweens.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneCommandRegistration.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/cutscenes/CutsceneManager.h"

namespace quimbrell {

CUTSCENE_COMMAND(CutsceneWait);
CUTSCENE_COMMAND(SubCutscene);
CUTSCENE_COMMAND(RandomCutscene);
CUTSCENE_COMMAND(SomeTimeLaterTransition);
ENGINE_COMPONENT(SomeTimeLaterTransEffect);

namespace {

constexpr char transitionTemplate[] = "Prefabs/TransitionEffect/SomeTimeLater";
// Given to a closing instance so that ExecuteInstant can find and destroy it. ShowCafe names its
// own instance the same.
constexpr char transitionInstance[] = "SomeTimeLater(Clone)";
constexpr char transitionCanvas[] = "SomeTimeLaterCanvas";
constexpr char captionTemplate[] = "Prefabs/Tween/SomeTimeLaterTween";
constexpr char captionKey[] = "ui.tween.sometimelater";

}  // namespace

// CutsceneWait

void CutsceneWait::ProcessCommandData() { Duration = commandData->GetOptionalFloatParam("Duration", 0); }

void CutsceneWait::Execute() {
  if (Duration <= 0) return Complete();
  engine::tween::DelayedCall(timer, Duration, [this] { Complete(); });
}

// SubCutscene and RandomCutscene

std::string SubCutscene::ChooseName() const { return commandData->GetParam("TaskGroupId"); }

// Picks one name from the list. Blanks are trimmed only at its two ends: " Tea, Cake " gives "Tea"
// and " Cake", and the inner blank becomes part of the name looked up.
std::string RandomCutscene::ChooseName() const {
  // Split at the commas only: the pieces keep their blanks.
  const std::string_view names = engine::Trim(commandData->GetParam("CutseneNames"));
  std::vector<std::string> pieces;
  // The bound is inclusive so that an empty last piece counts: "Tea," gives "Tea" and an empty
  // name, and an empty list gives one empty name. There is thus always an element to draw.
  for (size_t start = 0; start <= names.size();) {
    const size_t end = std::min(names.find(',', start), names.size());
    pieces.emplace_back(names.substr(start, end - start));
    start = end + 1;
  }
  return GetRandomElement(pieces);
}

// Looks the cutscene up once for both Execute and ExecuteInstant. A null result is accepted here
// and dealt with in Run.
void SubCutscene::ProcessCommandData() {
  SubCutsceneName = ChooseName();
  SubCutsceneRun = cutsceneManager ? cutsceneManager->GetCutscene(SubCutsceneName) : nullptr;
}

void SubCutscene::ExecuteStartup() {
  // The replay builds a sub-cutscene only as it runs, and runs it inside this call: one that leads back to a
  // cutscene replaying higher up would never end, and is left out as at a build.
  static std::vector<std::string> replaying;
  // The name is chosen again, so a RandomCutscene draws anew for the replay.
  SubCutsceneName = ChooseName();
  // Say A runs B and B runs A. A's command puts A on the list and runs B; B's command chooses A,
  // finds it there and stops. A cutscene that names itself is caught by the first test, before its
  // name is added.
  if (SubCutsceneName == cutsceneName || std::ranges::find(replaying, SubCutsceneName) != replaying.end()) {
    LogManager::sendLogErrorEvent(
        "Cutscene " + SubCutsceneName + " reaches itself while it is replayed; left out", LogPriority::HIGH,
        "SubCutscene", "ExecuteStartup");
    return Complete();
  }
  SubCutsceneRun = cutsceneManager ? cutsceneManager->GetCutscene(SubCutsceneName) : nullptr;
  replaying.push_back(cutsceneName);
  // Takes the name off on every way out, an exception included, so the list holds just the
  // cutscenes now being replayed.
  struct Leave {
    ~Leave() { replaying.pop_back(); }
  } leave;
  Run(ExecutionMode::Startup);
}

// A cutscene without commands counts as missing: the command completes, with a warning only if
// CutsceneLogs is set.
void SubCutscene::Run(ExecutionMode mode) {
  if (!SubCutsceneRun || SubCutsceneRun->commandList.empty()) {
    if (cutsceneManager && cutsceneManager->CutsceneLogs) {
      LogManager::sendLogWarningEvent("Could not find subcutscene named " + SubCutsceneName);
    }
    return Complete();
  }
  // The mode has to be set before Start, so that it holds from the first inner command on.
  SubCutsceneRun->executionMode = mode;
  SubCutsceneRun->Start().Then(this, [this] { Complete(); });
}

// SomeTimeLaterTransEffect

void SomeTimeLaterTransEffect::Fields(engine::Archive& a) {
  a("mask", mask);
  a("textTweenContainer", textTweenContainer);
  a("toDestroy", toDestroy);
  a("testFocusObject", testFocusObject);
}

void SomeTimeLaterTransEffect::Initialize(engine::Ref<engine::Camera> focus, Mode value, float transition,
                                          float text) {
  focusObject = focus;
  mode = value;
  transitionDuration = transition;
  textTweenDuration = text;
}

engine::Promise SomeTimeLaterTransEffect::StartSequence() {
  switch (mode) {
    case Mode::Hide:
      return Hide();
    case Mode::Reveal:
      return Reveal();
  }
  return engine::Promise::Resolved();
}

void SomeTimeLaterTransEffect::TestHide() {
  Initialize(testFocusObject, Mode::Hide, 1.5f, 1.5f);
  StartSequence();
}

void SomeTimeLaterTransEffect::TestReveal() {
  Initialize(testFocusObject, Mode::Reveal, 1.5f, 1.5f);
  StartSequence();
}

void SomeTimeLaterTransEffect::ResizeSpriteToScreen(engine::SpriteRenderer& sprite,
                                                    const engine::Camera& camera, float widthDivisor,
                                                    float heightDivisor) {
  // With an orthographic size of 5 on a 1920 by 1080 screen the view is 10 high and about 17.8
  // wide, so a sprite of 2 by 2 with divisors of 1 gets a scale of about 8.9 by 5. An axis on
  // which the sprite has no size keeps 1, which avoids a division by zero.
  engine::Vec3& scale = sprite.node->localScale;
  scale = engine::Vec3(1);
  const engine::Vec2 spriteSize = sprite.LocalRect().Size();
  const engine::Vec2 screen = engine::Screen::Size();
  const float viewHeight = 2 * camera.orthographicSize;
  if (widthDivisor != 0 && spriteSize.x > 0 && screen.y > 0)
    scale.x = viewHeight / screen.y * screen.x / spriteSize.x / widthDivisor;
  if (heightDivisor != 0 && spriteSize.y > 0) scale.y = viewHeight / spriteSize.y / heightDivisor;
}

// Shrinks the circle from full size to nothing, then shows the caption if it has a duration; the
// promise resolves after whichever comes last.
engine::Promise SomeTimeLaterTransEffect::Hide() {
  const engine::Promise done;
  mask->localScale = engine::Vec3(maskMaxSize, maskMaxSize, 1);
  engine::tween::Scale(mask, engine::Vec3(0, 0, 1), transitionDuration)
      .SetEase(engine::Ease::InCubic)
      .OnComplete(this, [this, done] {
        // ShowCafe passes 0: no caption is made, the node stays active, and the same effect can
        // open again.
        if (std::abs(textTweenDuration) < 1e-3f) return done.Resolve();
        node->SetActive(false);
        textTweenContainer->SetActive(true);
        const engine::Ref<engine::Node> caption = engine::Instantiate(captionTemplate, textTweenContainer);
        caption->localScale = engine::Vec3(1);
        caption->localPosition = engine::Vec3(0);
        caption->Get<TextFadeInOutTweenComponent>()->SetTween(localization->GetLocalizedString(captionKey),
                                                              textTweenDuration,
                                                              [self = engine::Ref(this), done] {
                                                                // The waiting command is told first, even if the
                                                                // effect is gone. What it does next may destroy the
                                                                // effect, so self is tested only afterwards.
                                                                done.Resolve();
                                                                if (!self) return;
                                                                self->node->SetActive(true);
                                                                self->textTweenContainer->SetActive(false);
                                                              });
      });
  return done;
}

engine::Promise SomeTimeLaterTransEffect::Reveal() {
  const engine::Promise done;
  mask->localScale = engine::Vec3(0, 0, 1);
  engine::tween::Scale(mask, engine::Vec3(maskMaxSize, maskMaxSize, 1), transitionDuration)
      .SetEase(engine::Ease::InCubic)
      .OnComplete(this, [this, done] {
        done.Resolve();
        if (toDestroy) toDestroy->Destroy();
      });
  return done;
}

// SomeTimeLaterTransition

void SomeTimeLaterTransition::ProcessCommandData() {
  _isHideMode = commandData->GetBoolParam("IsHideMode");
  _transitionDuration = commandData->GetOptionalFloatParam("TransitionDuration", 1.2f);
  _textDuration = commandData->GetOptionalFloatParam("TextDuration", _isHideMode ? 2.f : 0.1f);
}

void SomeTimeLaterTransition::Execute() {
  const engine::Ref<engine::Camera> camera = engine::Camera::Main();
  if (_isHideMode) {
    const engine::Ref<engine::Node> transition = engine::Instantiate(transitionTemplate);
    transition->name = transitionInstance;
    const auto effect = transition->GetInChildren<SomeTimeLaterTransEffect>(true);
    effect->Initialize(camera, SomeTimeLaterTransEffect::Mode::Hide, _transitionDuration, _textDuration);
    effect->StartSequence().Then(this, [this] { Complete(); });
    return;
  }
  // The canvas is expected from an earlier closing transition. Without it there is nothing to
  // open, so the command logs and completes rather than hold up the cutscene.
  const engine::Ref<engine::Node> canvas = engine::Scenes::FindNode(transitionCanvas);
  if (!canvas) {
    LogManager::sendLogErrorEvent("SomeTimeLaterCanvas not found");
    return Complete();
  }
  const auto effect = canvas->GetInChildren<SomeTimeLaterTransEffect>(true);
  if (!effect) {
    LogManager::sendLogErrorEvent("SomeTimeLaterTransEffect not found");
    return Complete();
  }
  effect->Initialize(camera, SomeTimeLaterTransEffect::Mode::Reveal, _transitionDuration, _textDuration);
  effect->StartSequence().Then(this, [this] { Complete(); });
}

// Neither direction plays here. Removing an instance that a closing transition left behind keeps
// the scene from staying covered after a skip.
void SomeTimeLaterTransition::ExecuteInstant() {
  if (const engine::Ref<engine::Node> transition = engine::Scenes::FindNode(transitionInstance))
    transition->Destroy();
  Complete();
}

}  // namespace quimbrell
