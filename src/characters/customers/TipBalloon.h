#pragma once

#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace engine {
class Button;
class Canvas;
class Image;
}  // namespace engine

namespace quimbrell {

class Character;
class PopupManager;
class TipManager;
struct CutsceneSignal;

// The balloon over a seated customer that offers the tip level. A tap opens it: the tip level is on offer
// for a day.
class TipBalloon : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // Hidden, and bound to the character.
  void Init(engine::Ref<Character> character);
  void Show(int state);
  void SetVisible(bool value);
  void Click();
  void Open(bool showPopup);
  void OnCutscene(const CutsceneSignal& signal);
  bool IsShowing() const { return _isShowing; }

  engine::Ref<engine::Node> Balloon;
  engine::Ref<engine::Button> Button;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnLateUpdate() override;

  engine::Inject<TipManager> tipManager;
  engine::Inject<PopupManager> popups;
  engine::Inject<engine::SignalBus> signalBus;

  engine::Ref<Character> character;
  bool _isTriggered = false;
  bool _isShowing = false;
  bool _visible = true;
};

}  // namespace quimbrell
