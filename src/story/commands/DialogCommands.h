#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "story/cutscenes/CutsceneCommand.h"

namespace engine {
class Animator;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class AreaLoader;
class Character;
class CharacterInfoManager;
class CharacterManager;
class DialogDataManager;
class DialogManager;
class LevelSuccessCoinAnimationComponent;
class PopupManager;
class SoundManager;
struct Dialog;
struct DialogSignal;

// Plays a dialog and completes when a dialog ends. It plays in full in a skipped cutscene, which then goes
// on normally; the skip button stays, to skip the dialog itself.
class StartDialog : public CutsceneCommand, public INotSkipableCommand {
 public:
  static constexpr float phoneCallSeconds = 3.33f;

  void ProcessCommandData() override;
  void Execute() override;
  void ExecuteInstant() override { Complete(); }
  void Skip() override;
  void Complete() override;

 private:
  bool KeepsSkipButton() const override { return true; }
  void OnDialog(const DialogSignal& signal);
  void Arrange();
  void Begin();

  engine::Inject<DialogManager> dialogs;
  engine::Inject<DialogDataManager> dialogData;
  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<CharacterManager> characters;
  engine::InjectOptional<CharacterInfoManager> characterInfos;
  const Dialog* _dialog = nullptr;
  std::vector<engine::Ref<Character>> _characterControlList;  // the speakers in the café
  engine::Tween _callSequence;
  bool isSubscribed = false;
  bool hasBegun = false;
};

// Flies coins from the café's till (item 22) to the coin counter and pays what tasks left for after the
// cutscene, as the first coin lands.
class CollectEarning : public CutsceneCommand, public INotSkipableCommand {
 public:
  static constexpr int tillItemId = 22;

  void Execute() override;
  void ExecuteInstant() override { Execute(); }

 private:
  engine::Vec2 StartPoint() const;

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<PopupManager> popups;
  engine::Inject<SoundManager> sounds;
  engine::InjectOptional<AreaLoader> areaLoader;
};

// The coins of CollectEarning; the routine needs two at least.
class CollectEarningTween : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Tween(engine::Action<> onStart, engine::Action<> onComplete);

 private:
  void OnStart() override;
  engine::Routine Fly(engine::Action<> onStart, engine::Action<> onComplete);

  engine::Ref<engine::Animator> coinsAnimator;
  std::vector<engine::Ref<LevelSuccessCoinAnimationComponent>> activeCoinAnimationComponents;
  engine::Ref<engine::Node> target;
};

}  // namespace quimbrell
