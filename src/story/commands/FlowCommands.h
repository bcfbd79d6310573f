#pragma once

#include <memory>
#include <string>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "story/cutscenes/CutsceneCommand.h"

namespace engine {
class Camera;
class SpriteRenderer;
class Label;
class RectTransform;
}  // namespace engine

namespace quimbrell {

class CharacterManager;
class IsometricCameraController;
class LocalizationManager;
class LocatorLoader;
class MapLocator;
class PopupManager;
class SoundManager;

// A pause of "Duration" seconds of game time.
class CutsceneWait : public CutsceneCommand {
 public:
  void ProcessCommandData() override;
  void Execute() override;
  void ExecuteInstant() override { Complete(); }
  void Skip() override { Complete(); }
  void ExecutePromo() override { Execute(); }

  float Duration = 0;

 private:
  engine::Lifetime timer;
};

// Runs another cutscene, built with this one; "TaskGroupId" names it.
class SubCutscene : public CutsceneCommand, public IExecuteOnStartup {
 public:
  void ProcessCommandData() override;
  void Execute() override { Run(ExecutionMode::Normal); }
  void ExecuteInstant() override { Run(ExecutionMode::Skip); }
  void ExecuteStartup() override;
  void ExecutePromo() override { Execute(); }
  void ExecuteMapPromo() override { Execute(); }

  std::string SubCutsceneName;
  std::shared_ptr<Cutscene> SubCutsceneRun;

 protected:
  virtual std::string ChooseName() const;
  void Run(ExecutionMode mode);
};

// A sub-cutscene drawn at random from "CutseneNames", again at every build.
class RandomCutscene : public SubCutscene {
 private:
  std::string ChooseName() const override;
};

// The circle that closes over the scene (and shows "Some time later") or opens again.
class SomeTimeLaterTransEffect : public engine::Component {
 public:
  ENGINE_NESTED_ENUM(Mode, Hide, Reveal);
  static constexpr float maskMaxSize = 7500;

  void Fields(engine::Archive& a) override;

  void Initialize(engine::Ref<engine::Camera> focus, Mode value, float transition, float text);
  engine::Promise StartSequence();
  void TestHide();
  void TestReveal();
  // Stretches the sprite over the camera's view: its width over the view's width divided by the width
  // divisor, its height over the view's height divided by the height divisor. A divisor of 0 leaves that axis
  // at 1.
  static void ResizeSpriteToScreen(engine::SpriteRenderer& sprite, const engine::Camera& camera,
                                   float widthDivisor, float heightDivisor);

 private:
  engine::Promise Hide();
  engine::Promise Reveal();

  engine::Ref<engine::Node> mask;  // a circular mask of one unit, scaled to its size in canvas units
  engine::Ref<engine::Node> textTweenContainer;
  engine::Ref<engine::Node> toDestroy;
  engine::Ref<engine::Camera> testFocusObject;
  engine::Ref<engine::Camera> focusObject;
  Mode mode = Mode::Hide;
  float transitionDuration = 1.5f;
  float textTweenDuration = 2;
  engine::Inject<LocalizationManager> localization;
};

// Closes the scene behind a circle ("IsHideMode" True), or opens it again.
class SomeTimeLaterTransition : public CutsceneCommand {
 public:
  void ProcessCommandData() override;
  void Execute() override;
  void ExecuteInstant() override;
  void Skip() override { ExecuteInstant(); }

 private:
  float _transitionDuration = 1.5f;
  float _textDuration = 2;
  bool _isHideMode = false;
};

}  // namespace quimbrell
