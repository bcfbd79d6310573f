#pragma once

#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace quimbrell {

class Character;
class IsometricCameraController;
class PopupManager;
class TipManager;
struct CutsceneSignal;

// The balloon over a seated customer that offers the tip level. A tap opens it: the tip level is on offer
// for a day. It stays inside the safe zone of the screen, at its edge while its customer is out of view, and
// a tap there first brings the customer into view.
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

  engine::Ref<engine::RectTransform> Balloon;
  engine::Ref<engine::RectTransform> TutorialArrow;  // over the balloon while the tip level is taught
  engine::Ref<engine::Button> Button;
  engine::Vec2 BottomLeftSafeZoneOffset{0};
  engine::Vec2 TopRightSafeZoneOffset{0};

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnLateUpdate() override;
  void Place();

  engine::Inject<TipManager> tipManager;
  engine::Inject<PopupManager> popups;
  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<IsometricCameraController> cameraController;

  engine::Ref<Character> character;
  bool _isTriggered = false;
  bool _isShowing = false;
  bool _edge = false;  // held inside the safe zone, away from its customer
  bool _visible = true;
};

}  // namespace quimbrell
