/*
 * Runs scripted camera moves as tweens and can keep a node over a moving target. MoveTo, ZoomTo,
 * Shake and the follow calls switch player input off first, so that gestures and script do not
 * move the camera together. None of them switches it back on; that is left to the caller or to the
 * cutscene signal.
 */
#include "world/camera/IsometricCameraController.h"

#include "engine/render/Camera.h"
#include "engine/signals/SignalBus.h"
#include "story/cutscenes/CutsceneManager.h"
#include "world/camera/IsometricCamera.h"

namespace quimbrell {
namespace {

constexpr int shakeVibrato = 10;

}  // namespace

ENGINE_COMPONENT(IsometricCameraController);

void IsometricCameraController::Fields(engine::Archive& a) {
  a("IsometricCamera", isometricCamera);
  a("FollowTarget", FollowTarget);
}

void IsometricCameraController::SetUserInteraction(bool enabled) {
  isometricCamera->SetUserInteraction(enabled);
}

engine::Tween IsometricCameraController::MoveTo(engine::Vec3 worldPoint, float duration) {
  SetUserInteraction(false);
  const engine::Ref<engine::Node> rig = isometricCamera->node;
  return engine::tween::Move(rig, WorldToIsometricPoint(worldPoint), duration);
}

engine::Tween IsometricCameraController::ZoomTo(float size, float duration) {
  SetUserInteraction(false);
  const engine::Ref<IsometricCamera> camera = isometricCamera;
  // The tween may outlive the camera, so the lambda holds a reference and checks it on each step.
  return engine::tween::Value(camera->node, camera->GetSize(), size, duration, [camera](float value) {
    if (camera) camera->SetSize(value);
  });
}

engine::Tween IsometricCameraController::Shake(float duration, float strength) {
  SetUserInteraction(false);
  // The drawing camera shakes, so that the rig, and with it the view's centre, ends where it was.
  const engine::Ref<engine::Node> shaken =
      isometricCamera->Camera ? isometricCamera->Camera->node : isometricCamera->node;
  return engine::tween::Shake(shaken, duration, engine::Vec3(strength), shakeVibrato);
}

void IsometricCameraController::StartFallowMode(engine::Ref<engine::Node> target) {
  SetUserInteraction(false);
  FollowTarget = target;
  _followMode = true;
}

// Player input stays off after this until SetUserInteraction(true).
void IsometricCameraController::StoptFallowMode() {
  FollowTarget = nullptr;
  _followMode = false;
}

void IsometricCameraController::EditorStarFallowMode() {
  if (!FollowTarget) {
    engine::Log::Error("FollowTarget is null.");
    return;
  }
  SetUserInteraction(false);
  _followMode = true;
}

void IsometricCameraController::EditorMoveAndZoomExample() {
  const engine::Sequence both(this);
  // Both calls switch input off while the sequence is being built; the callback restores it after
  // the joined move and zoom.
  both.Append(MoveTo(10, 10, 3)).Join(ZoomTo(5, 3)).AppendCallback([this] { SetUserInteraction(true); });
}

void IsometricCameraController::OnStart() {
  // A running cutscene has the camera; its end gives it back to the player.
  if (_signalBus && _signalBus->IsDeclared<CutsceneSignal>())
    _signalBus->Subscribe<CutsceneSignal>(this, &IsometricCameraController::OnCutscene);
  // A follow begun before this component starts is cancelled here, though FollowTarget is kept.
  _followMode = false;
}

void IsometricCameraController::OnCutscene(const CutsceneSignal& signal) {
  SetUserInteraction(!signal.IsStarted);
}

void IsometricCameraController::OnUpdate() {
  if (!_followMode || !FollowTarget) return;
  // This sets the component's own node, whereas MoveTo tweens the node of isometricCamera.
  node->SetPosition(WorldToIsometricPoint(FollowTarget->Position()));
}

}  // namespace quimbrell
