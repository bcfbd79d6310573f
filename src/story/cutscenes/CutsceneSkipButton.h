#pragma once

#include <map>
#include <string>

#include "core/utils/KeyCounter.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class CutsceneManager;
class ExtendedQuestManager;
class MockScoreManager;
struct CutsceneSignal;

// Shown while a cutscene that the player may skip plays; faded out while a command that must not be
// skipped runs.
class CutsceneSkipButton : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  bool CanSkip() const;
  void AddHideKey(const std::string& commandName);
  void RemoveHideKey(const std::string& commandName);
  void OnClick();
  void ForceFinishActiveSequence();

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnCutscene(const CutsceneSignal& signal);
  void FadeIn(float delay);

  engine::Ref<engine::Button> button;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Inject<CutsceneManager> cutsceneManager;
  engine::Inject<MockScoreManager> mockScoreManager;
  engine::InjectOptional<ExtendedQuestManager> questManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::Tween sequence;
  KeyCounter keys;
};

}  // namespace quimbrell
