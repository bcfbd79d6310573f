/*
 * Shows a balloon over a seated customer that opens the tip level, and keeps it on screen when the
 * customer is out of view. CustomerManager calls Show after forcing the table to stay seated; a
 * click or the start of a cutscene leads to Open, which starts the tip level and lets the table
 * go. Two flags steer this: _isShowing means an offer is pending, _isTriggered that it has been
 * taken, and the latter is never cleared here.
 */
#include "characters/customers/TipBalloon.h"

#include "characters/character/Character.h"
#include "characters/customers/CustomerAI.h"
#include "characters/seating/Table.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "session/tips/TipLevelPopup.h"
#include "session/tips/TipManager.h"
#include "story/cutscenes/CutsceneManager.h"
#include "world/camera/IsometricCameraController.h"

namespace quimbrell {

ENGINE_COMPONENT(TipBalloon);

void TipBalloon::Fields(engine::Archive& a) {
  a("Balloon", Balloon);
  a("TutorialArrow", TutorialArrow);
  a("BottomLeftSafeZoneOffset", BottomLeftSafeZoneOffset);
  a("TopRightSafeZoneOffset", TopRightSafeZoneOffset);
}

// Has to run before OnStart, which subscribes to the button found here; without it clicks would go
// unheard.
void TipBalloon::Init(engine::Ref<Character> owner) {
  character = owner;
  if (Balloon) {
    Button = Balloon->node->Get<engine::Button>();
    Balloon->node->SetActive(false);
  }
}

void TipBalloon::OnStart() {
  if (Button) Button->onClick.Subscribe(this, &TipBalloon::Click);
  signalBus->Subscribe<CutsceneSignal>(this, &TipBalloon::OnCutscene);
}

void TipBalloon::Show(int state) {
  // Set even when there is no balloon to draw or it is hidden for now: the offer still counts, and
  // a cutscene or the destruction of this component still starts the tip level.
  _isShowing = true;
  if (!Balloon) return;
  Balloon->node->SetActive(_visible);
  Place();
  if (!TutorialArrow || state != static_cast<int>(TipManager::TipState::Tutorial)) return;
  TutorialArrow->node->SetActive(true);
  // Moves 20 units down and back without end, half a second each way.
  engine::tween::AnchoredMove(TutorialArrow, TutorialArrow->AnchoredPosition() + engine::Vec2(0, -20), 0.5f)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

// Hides the balloon without dropping the offer: once made visible again, it returns if the offer
// is still pending.
void TipBalloon::SetVisible(bool value) {
  _visible = value;
  if (Balloon) Balloon->node->SetActive(value && _isShowing);
}

void TipBalloon::Click() {
  // Further clicks are ignored while the camera is still on its way.
  if (_isTriggered) return;
  _isTriggered = true;
  // With the customer in view the popup opens at once. From the edge of the screen the camera
  // first goes to the customer, and the popup follows 0.75 seconds after the click.
  if (!_edge || !cameraController || !character) return Open(true);
  constexpr float cameraMoveSeconds = 0.25f;
  constexpr float openAfterMoveSeconds = 0.5f;
  engine::Sequence(this)
      .Append(cameraController->MoveTo(character->node->Position(), cameraMoveSeconds))
      .AppendCallback([this] { cameraController->SetUserInteraction(true); })
      .AppendInterval(openAfterMoveSeconds)
      .AppendCallback([this] { Open(true); });
}

void TipBalloon::Open(bool showPopup) {
  _isTriggered = true;
  _isShowing = false;
  if (Balloon) Balloon->node->SetActive(false);
  tipManager->TipLevelActivated();
  if (character) {
    if (const auto customer = character->node->Get<CustomerAI>(); customer && customer->GetTable()) {
      // Undoes the hold set by OfferTipLevel; without this the customer would be kept at the
      // table.
      customer->GetTable()->SetForceSit(false);
    }
  }
  if (showPopup) popups->Show<TipLevelPopup>();
}

void TipBalloon::OnCutscene(const CutsceneSignal& signal) {
  // Once opened it stays so: opening again would start the tip level's timers a second time.
  if (_isTriggered || !signal.IsStarted || !_isShowing) return;
  // The tip level starts without its popup, which would otherwise come up over the cutscene.
  Open(false);
}

void TipBalloon::OnLateUpdate() {
  // Placed again each frame while shown, as both the customer and the camera may have moved.
  if (Balloon && Balloon->node->IsActive()) Place();
}

// Over the customer's head, held inside the safe zone whole: at its edge while the customer is out of view.
void TipBalloon::Place() {
  const engine::Ref<engine::Camera> camera = engine::Camera::Main();
  if (!camera || !character) return;
  const engine::Ref<engine::Node> head = character->HeadEndPoint ? character->HeadEndPoint : character->node;
  const engine::Ref<engine::Canvas> canvas = engine::Canvas::Of(*Balloon->node);
  const float scale = canvas->ScaleFactor();
  const engine::Vec2 size = Balloon->Size();
  // The balloon stands on its bottom middle.
  const engine::Vec2 least = (BottomLeftSafeZoneOffset + engine::Vec2(size.x * 0.5f, 0)) * scale;
  // Limits are worked out in canvas units and scaled to screen pixels. For a canvas of 1000 by 600
  // at scale 2, a balloon of 100 by 80 and no offsets, x runs from 100 to 1900 and y from 0 to
  // 1040.
  const engine::Vec2 most =
      (canvas->rect->Size() - TopRightSafeZoneOffset - engine::Vec2(size.x * 0.5f, size.y)) * scale;
  const engine::Vec2 point = camera->WorldToScreen(head->Position());
  // The inner max keeps the upper limit from falling below the lower one when the canvas is too
  // small for the balloon and its zone; the lower limit then wins.
  const engine::Vec2 held = glm::clamp(point, least, glm::max(least, most));
  // Any shift by the clamp means the customer's head is outside the zone, and Click then moves the
  // camera first.
  _edge = held != point;
  Balloon->node->SetPosition(canvas->ScreenToWorld(held));
}

void TipBalloon::OnDestroy() {
  // An offer still pending when the customer goes is not lost: the tip level starts without a
  // popup.
  if (_isShowing && !_isTriggered && tipManager) tipManager->TipLevelActivated();
  if (signalBus) signalBus->Unsubscribe<CutsceneSignal>(this);
}

}  // namespace quimbrell
