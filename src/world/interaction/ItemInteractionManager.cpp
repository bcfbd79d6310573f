/*
 * Follows one finger and turns it into press, hold and focus events on the registered touch
 * targets. Each frame OnUpdate handles locks first, then the end of a touch, then drag detection
 * and a raycast that finds the target under the finger. CurrentActive and the hold and drag fields
 * carry the touch from frame to frame. EndTouch and AbandonTouch both finish by clearing them, so
 * that the next touch starts fresh.
 */
#include "world/interaction/ItemInteractionManager.h"

#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/render/Camera.h"
#include "host/Device.h"
#include "world/interaction/InteractionItemRegister.h"
#include "world/items/ItemVisualBase.h"

namespace quimbrell {
namespace {

using engine::Ref;

constexpr float baseDragThreshold = 5;
constexpr float dragTravelAllowance = 10;
constexpr float baseDotsPerInch = 160;
constexpr float cameraMoveThreshold = 0.1f;

template <class... Args>
void Raise(const engine::Event<Args...>& event, Args... args) {
  if (event.HasSubscribers()) event.Fire(args...);
}

// The finger that the item touches follow; none on a frame without one.
const engine::Touch* FirstTouch() {
  for (const engine::Touch& touch : engine::Input::Touches()) {
    if (touch.finger != engine::Input::RightButtonFinger) return &touch;
  }
  return nullptr;
}

}  // namespace

ENGINE_COMPONENT(ItemInteractionManager);

void ItemInteractionManager::OnAwake() {
  const float dotsPerInch = host::Device::Get().GetDisplay().dotsPerInch;
  // The threshold grows with pixel density but never drops below 5: 320 dots per inch gives 10,
  // while 120 gives 3 and is raised to 5. The hold allowance is then 20 or 15.
  _dragThreshold = std::max(baseDragThreshold, std::floor(baseDragThreshold * dotsPerInch / baseDotsPerInch));
  _dragDistanceThreshold = _dragThreshold + dragTravelAllowance;
}

void ItemInteractionManager::Register(Ref<InteractionItemRegister> target) {
  if (target && std::ranges::find(intereactionItemList, target) == intereactionItemList.end())
    intereactionItemList.push_back(target);
}

// A key is stored once, so one EnableInteraction releases it however often it was disabled. Other
// keys keep their own lock.
void ItemInteractionManager::DisableInteraction(const std::string& key) {
  if (std::ranges::find(_lockList, key) == _lockList.end()) _lockList.push_back(key);
}

void ItemInteractionManager::EnableInteraction(const std::string& key) { std::erase(_lockList, key); }

// While this list has entries, just these targets are tested, and they respond even when a lock is
// held.
void ItemInteractionManager::EnableExclusive(Ref<InteractionItemRegister> target) {
  if (target && std::ranges::find(_enabledItems, target) == _enabledItems.end())
    _enabledItems.push_back(target);
}

void ItemInteractionManager::DisableExclusive(Ref<InteractionItemRegister> target) {
  std::erase(_enabledItems, target);
}

void ItemInteractionManager::OnUpdate() {
  if (!_lockList.empty() && _enabledItems.empty()) {
    // A touch that the lock cuts off ends here, or its hold would go on filling, and its target would take
    // the next touch.
    if (CurrentActive) AbandonTouch();
    return;
  }
  const Ref<engine::Camera> camera = _raycastCamera ? _raycastCamera : engine::Camera::Main();
  const engine::Touch* touch = FirstTouch();
  if (!camera || !touch) return;

  // Must be set before EndTouch, which reads it to refuse a press that ends over the UI.
  _isPointerOverUi = engine::Pointer::IsOverUi(touch->position);
  const bool isEnding =
      touch->phase == engine::TouchPhase::Ended || touch->phase == engine::TouchPhase::Canceled;
  if (isEnding) return EndTouch();
  if (_isPointerOverUi || _mouseUpRequired) return;

  CheckDrag(touch->position, *camera);

  Ref<engine::Collider> collider;
  const std::vector<engine::Collider::Hit> hits =
      engine::Collider::RaycastAll(camera->ScreenToRay(touch->position));
  // Just the first hit counts, so a collider that belongs to no target hides those behind it.
  if (!hits.empty()) collider = hits.front().collider;
  Ref<InteractionItemRegister> hitTarget;
  Ref<ItemVisualBase> hitVisual;
  if (collider) {
    for (const auto& target : _enabledItems.empty() ? intereactionItemList : _enabledItems) {
      if (!target) continue;
      if (const Ref<ItemVisualBase> visual = target->GetVisualColliders(collider)) {
        hitTarget = target;
        hitVisual = visual;
        target->lastActiveVisual = visual;
        break;
      }
    }
  }

  if (!CurrentActive) {
    CurrentActive = hitTarget;
    _holdTime = 0;
    if (hitTarget) Raise(hitTarget->OnPressedDown, hitVisual);
  } else if (CurrentActive != hitTarget) {
    // The finger has left the target: the rest of this touch is ignored.
    const Ref<InteractionItemRegister> left = CurrentActive;
    if (_holdStarted) {
      Raise(left->OnHoldEnd, Ref<ItemVisualBase>());
    } else {
      Raise(left->OnFocusLost, Ref<ItemVisualBase>());
    }
    _holdStarted = false;
    _holdTime = 0;
    _dragDistanceOnHold = 0;
    _mouseUpRequired = true;
    CurrentActive = hitTarget;
  } else if (!_holdAborted) {
    const Ref<InteractionItemRegister> target = CurrentActive;
    _holdTime += engine::Time::Delta();
    if (_holdTime > HoldSeconds && !_holdStarted) {
      _holdStarted = true;
      Raise(target->OnHoldStart, target->lastActiveVisual);
    } else {
      // Raised again on later frames, even during a hold, so handlers must tolerate repeats.
      Raise(target->OnPressedDown, target->lastActiveVisual);
    }
    // The handlers above may have destroyed the target, so it is checked again.
    if (_holdStarted && target) {
      if (_dragDetected) {
        // _holdAborted silences the rest of the touch: lifting the finger then raises neither
        // OnHoldEnd nor OnPressed.
        _holdStarted = false;
        _holdAborted = true;
        _holdTime = 0;
        _dragDistanceOnHold = 0;
        Raise(target->OnHoldAborted, target->lastActiveVisual);
      } else {
        Raise(target->OnHold, target->lastActiveVisual);
      }
    }
  }
}

void ItemInteractionManager::CheckDrag(engine::Vec2 touchPosition, const engine::Camera& camera) {
  const engine::Vec3 cameraPosition = camera.node->Position();
  if (!_pastCameraPosition) _pastCameraPosition = cameraPosition;
  const engine::Vec3 position(touchPosition, 0);
  if (!_pastDragPosition) {
    _pastDragPosition = position;
  } else {
    const float step = glm::distance(*_pastDragPosition, position);
    _pastDragPosition = position;
    _dragDetected = step > _dragThreshold;
    if (_holdStarted) {
      // A hold also adds up small steps that pass the per-frame test. With limits of 5 and 15,
      // steps of 4 are caught at the fourth, when the sum reaches 16.
      _dragDistanceOnHold += step;
      if (_dragDistanceOnHold > _dragDistanceThreshold) _dragDetected = true;
    }
  }
  // A touch that pans the map never ends as a press.
  if (glm::distance(cameraPosition, *_pastCameraPosition) > cameraMoveThreshold) _dragDetected = true;
}

void ItemInteractionManager::EndTouch() {
  // CurrentActive is emptied before the events fire, so handlers already see no active target.
  if (const Ref<InteractionItemRegister> target = std::exchange(CurrentActive, nullptr)) {
    if (_holdStarted) {
      Raise(target->OnHoldEnd, target->lastActiveVisual);
    } else if (!_holdAborted && !_isPointerOverUi && !_dragDetected) {
      Raise(target->OnPressed, target->lastActiveVisual);
      if (target->OnPressed.HasSubscribers() && interactionSignal.HasSubscribers())
        interactionSignal.Fire(ItemInteractionData{target});
    }
  }
  ClearTouch();
}

// Unlike EndTouch, this never raises OnPressed, and it passes no visual, as when the finger leaves
// the target.
void ItemInteractionManager::AbandonTouch() {
  if (const Ref<InteractionItemRegister> target = std::exchange(CurrentActive, nullptr)) {
    if (_holdStarted) {
      Raise(target->OnHoldEnd, Ref<ItemVisualBase>());
    } else {
      Raise(target->OnFocusLost, Ref<ItemVisualBase>());
    }
  }
  ClearTouch();
}

void ItemInteractionManager::ClearTouch() {
  _holdStarted = _holdAborted = _dragDetected = _mouseUpRequired = false;
  _holdTime = _dragDistanceOnHold = 0;
  // Emptied so that the next touch records its own starting points; otherwise the jump from the
  // last finger position could count as a drag.
  _pastDragPosition.reset();
  _pastCameraPosition.reset();
}

}  // namespace quimbrell
