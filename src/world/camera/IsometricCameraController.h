#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"

namespace engine {
class SignalBus;
}  // namespace engine

namespace quimbrell {

class IsometricCamera;
struct CutsceneSignal;

// What the game uses to move the café camera: cutscenes, the start-up, balloons and the skin picker. Every
// scripted move takes the camera from the player; the caller gives it back with SetUserInteraction(true), and
// the end of a running cutscene does so too.
class IsometricCameraController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetUserInteraction(bool enabled);
  // Centres the view over a world point (a raised point is seen where it is drawn).
  engine::Tween MoveTo(engine::Vec3 worldPoint, float duration);
  engine::Tween MoveTo(float x, float z, float duration) { return MoveTo(engine::Vec3(x, 0, z), duration); }
  // Tweens the half height in view.
  engine::Tween ZoomTo(float size, float duration);
  engine::Tween Shake(float duration, float strength);
  // Keeps the view over the target until StoptFallowMode.
  void StartFallowMode(engine::Ref<engine::Node> target);
  void StoptFallowMode();
  bool IsFollowing() const { return _followMode; }

  // Developer helpers.
  void EditorStarFallowMode();
  void EditorMoveAndZoomExample();

  engine::Ref<IsometricCamera> isometricCamera;  // "IsometricCamera" in content
  engine::Ref<engine::Node> FollowTarget;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnCutscene(const CutsceneSignal& signal);

  engine::InjectOptional<engine::SignalBus> _signalBus;
  bool _followMode = false;
};

}  // namespace quimbrell
