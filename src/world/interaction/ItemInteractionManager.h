#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Camera;
}  // namespace engine

namespace quimbrell {

class InteractionItemRegister;
class ItemVisualBase;

struct ItemInteractionData {
  engine::Ref<InteractionItemRegister> itemRegister;
};

// Turns the first finger of each frame into presses, holds, drags and focus changes on the map items' touch
// targets. It can be locked by named keys, and narrowed to an exclusive set of targets. One per main scene.
class ItemInteractionManager : public engine::Component {
 public:
  static constexpr char CutSceneLock[] = "CutScene";
  static constexpr char MainSceneLoaderLock[] = "MainSceneLoader";
  static constexpr float HoldSeconds = 0.25f;

  // Each target once, for the manager's life.
  void Register(engine::Ref<InteractionItemRegister> target);
  void DisableInteraction(const std::string& key);
  void EnableInteraction(const std::string& key);
  bool IsLocked() const { return !_lockList.empty(); }
  // While the set is not empty only its targets react, locked or not.
  void EnableExclusive(engine::Ref<InteractionItemRegister> target);
  void DisableExclusive(engine::Ref<InteractionItemRegister> target);

  // The camera that picks; by default the main one.
  void SetRaycastCamera(engine::Ref<engine::Camera> camera) { _raycastCamera = camera; }
  engine::Ref<InteractionItemRegister> GetCurrentActive() const { return CurrentActive; }
  const std::vector<engine::Ref<InteractionItemRegister>>& Targets() const { return intereactionItemList; }
  float DragThreshold() const { return _dragThreshold; }
  float DragDistanceThreshold() const { return _dragDistanceThreshold; }

  // After a press, with the pressed target.
  engine::Event<const ItemInteractionData&> interactionSignal;

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void CheckDrag(engine::Vec2 touchPosition, const engine::Camera& camera);
  void EndTouch();
  // A touch cut off by a lock: its target hears that the finger has gone, and hears no press.
  void AbandonTouch();
  void ClearTouch();

  engine::Ref<engine::Camera> _raycastCamera;
  std::vector<engine::Ref<InteractionItemRegister>> intereactionItemList;
  engine::Ref<InteractionItemRegister> CurrentActive;
  bool _holdStarted = false;
  bool _holdAborted = false;
  bool _mouseUpRequired = false;
  bool _dragDetected = false;
  bool _isPointerOverUi = false;
  float _holdTime = 0;
  std::vector<std::string> _lockList;
  std::vector<engine::Ref<InteractionItemRegister>> _enabledItems;
  // Unset between touches. (A zero vector as "unset" would miss a camera that stands at the origin.)
  std::optional<engine::Vec3> _pastDragPosition;
  std::optional<engine::Vec3> _pastCameraPosition;
  float _dragThreshold = 5;
  float _dragDistanceThreshold = 15;
  float _dragDistanceOnHold = 0;
};

}  // namespace quimbrell
