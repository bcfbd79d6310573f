/*
 * Turns touches into movement and zoom of a camera rig, checking the visible area against bounds
 * in projection coordinates. Each frame OnUpdate first starts the spring-back that an earlier
 * limit check asked for, then pans, pinches, glides or only limits. All four paths end in
 * LimitCameraPosition, which clamps to the hard bounds and records whether a soft one was crossed.
 * _canPan and _canZoom gate the gestures, and a spring-back clears its own flag until its tween
 * completes.
 */
#include "world/camera/IsometricCamera.h"

#include "core/config/GameConfigurationManager.h"
#include "core/popups/PopupManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace quimbrell {
namespace {

using engine::Vec3;

constexpr float limitless = 2147483648.f;

// Zero counts as positive.
bool SignChanged(float before, float after) { return (before < 0) != (after < 0); }

float Clamp(float value, float lower, float upper) {
  // std::clamp is undefined when lower exceeds upper, which happens once the view is larger than
  // the bounds: -25 to 18.25 with a half size of 30 gives 5 and -11.75.
  if (lower > upper) return value < lower ? lower : upper;
  return std::clamp(value, lower, upper);
}

}  // namespace

ENGINE_COMPONENT(IsometricCamera);

// Height becomes a shift along -x and +z: (4, 2, 4) lands near (1.55, 0, 6.45). In projection
// coordinates x stays 4 and only z changes, from 0 to about 2.45.
Vec3 WorldToIsometricPoint(Vec3 worldPoint) {
  return {worldPoint.x - IsometricCamera::PitchFactor * worldPoint.y, 0,
          worldPoint.z + IsometricCamera::PitchFactor * worldPoint.y};
}

void IsometricCamera::Fields(engine::Archive& a) {
  a("Camera", Camera);
  a("WorldLowerBound", WorldLowerBound);
  a("WorldUpperBound", WorldUpperBound);
  a("ZoomLimit", ZoomLimit);
  a("WorldSoftLowerBound", WorldSoftLowerBound);
  a("WorldSoftUpperBound", WorldSoftUpperBound);
  a("ZoomSoftLimit", ZoomSoftLimit);
  a("PanLimitTweenSpeed", PanLimitTweenSpeed);
  a("PushForce", PushForce);
  a("PushThreshold", PushThreshold);
  a("Drag", Drag);
}

// (10, 0, 4) gives (7, 0, -3), and FromProjection turns that back into (10, 0, 4). Height is
// dropped, so only ground points survive the round trip.
Vec3 IsometricCamera::ProjectOnXZ(Vec3 worldPoint) {
  return {(worldPoint.x + worldPoint.z) / 2, 0, (worldPoint.z - worldPoint.x) / 2};
}

Vec3 IsometricCamera::FromProjection(Vec3 projection) {
  return {projection.x - projection.z, 0, projection.x + projection.z};
}

Vec3 IsometricCamera::ProjectionVector() const { return ProjectOnXZ(node->Position()); }

void IsometricCamera::SetProjectionVector(Vec3 projection) { node->SetPosition(FromProjection(projection)); }

Vec3 IsometricCamera::ScreenToGround(engine::Vec2 screenPoint) const {
  return quimbrell::WorldToIsometricPoint(Camera->ScreenToWorld(screenPoint));
}

Vec3 IsometricCamera::GetPointData(engine::Vec2 screenPoint) const {
  return ProjectOnXZ(ScreenToGround(screenPoint));
}

float IsometricCamera::GetSize() const { return Camera->orthographicSize; }

void IsometricCamera::SetSize(float size) { Camera->orthographicSize = size; }

// Measured between opposite screen corners at the current zoom, so take it again after the size
// changes. The corner difference can be negative on either axis, hence the absolute value.
Vec3 IsometricCamera::HalfSize() const {
  const Vec3 corner = ScreenToGround({0, 0});
  const Vec3 opposite = ScreenToGround(engine::Screen::Size());
  return glm::abs(ProjectOnXZ((opposite - corner) / 2.f));
}

void IsometricCamera::SetUserInteraction(bool enabled) {
  SetEnabled(enabled);
  _canPan = _canZoom = enabled;
}

void IsometricCamera::DisableAllLimits() {
  WorldLowerBound = WorldSoftLowerBound = Vec3(-limitless);
  WorldUpperBound = WorldSoftUpperBound = Vec3(limitless);
  ZoomLimit = ZoomSoftLimit = {0, 100};
}

void IsometricCamera::OnStart() { Run(ReadConfiguration()); }

engine::Routine IsometricCamera::ReadConfiguration() {
  if (_configurationManager) {
    // Until the manager is active the field values stay in force; limits set in the meantime are
    // overwritten below.
    co_await _configurationManager->WaitForActivation();
    const GameConfigurationManager& settings = *_configurationManager;
    SetSize(settings.GetFloatConfiguration("Camera.ZoomLevel.Default", 0));
    ZoomLimit = {settings.GetFloatConfiguration("Camera.ZoomLevel.HardMin", 0),
                 settings.GetFloatConfiguration("Camera.ZoomLevel.HardMax", 0)};
    ZoomSoftLimit = {settings.GetFloatConfiguration("Camera.ZoomLevel.SoftMin", 0),
                     settings.GetFloatConfiguration("Camera.ZoomLevel.SoftMax", 0)};
    WorldLowerBound = {settings.GetFloatConfiguration("Camera.WorldLowerBound.x", -25), 0,
                       settings.GetFloatConfiguration("Camera.WorldLowerBound.z", -16.6f)};
    WorldUpperBound = {settings.GetFloatConfiguration("Camera.WorldUpperBound.x", 18.25f), 0,
                       settings.GetFloatConfiguration("Camera.WorldUpperBound.z", 45)};
  }
  WorldSoftLowerBound = WorldLowerBound + Vec3(1);
  WorldSoftUpperBound = WorldUpperBound - Vec3(1);
}

void IsometricCamera::OnUpdate() {
  if (!Camera) return;
  // An open popup skips gestures and glide but keeps _speed, so a glide goes on once the popup
  // closes.
  if (_popupManager && _popupManager->IsAnyPopupOpen()) return;
  const int touches = engine::Input::TouchCount();
  // Only while no spring-back runs: limiting the position during one would start it again every frame.
  if (_panLimitPassed && touches == 0 && _canPan) StartPanSpringBack();
  if (_zoomLimitPassed && touches <= 1 && _canZoom) StartZoomSpringBack();
  if (_canPan && (touches == 1 || touches >= 3)) {
    Pan();
  } else if (_canZoom && touches == 2) {
    Pinch();
  } else if (_canPan) {
    Inertia();
  } else {
    _speed = Vec3(0);
    LimitCameraPosition();
  }
}

void IsometricCamera::Pan() {
  const engine::Touch& touch = engine::Input::Touches().front();
  // Subtracting the two world points cancels the camera's own position and leaves the finger's
  // movement. Moving the rig back by it keeps the same ground under the finger.
  const Vec3 offset =
      Camera->ScreenToWorld(touch.position) - Camera->ScreenToWorld(touch.position - touch.delta);
  const engine::Vec2 step = touch.delta / engine::Screen::Size();
  switch (touch.phase) {
    case engine::TouchPhase::Began:
    case engine::TouchPhase::Stationary:
      _speed = Vec3(0);
      break;
    case engine::TouchPhase::Moved: {
      const Vec3 ground = quimbrell::WorldToIsometricPoint(offset);
      // Speed builds up over the moved frames: five frames of 1 unit at a force of 0.2 make 1 unit
      // per frame.
      _speed += ground * PushForce;
      node->SetPosition(node->Position() - ground);
      break;
    }
    case engine::TouchPhase::Ended:
      if (glm::length(step) < PushThreshold) _speed = Vec3(0);
      break;
    case engine::TouchPhase::Canceled:
      break;
  }
  LimitCameraPosition();
}

void IsometricCamera::Inertia() {
  const Vec3 old = _speed;
  // A camera at rest stays at rest: a zero speed has no direction to slow down along.
  if (old.x != 0 || old.z != 0) {
    node->SetPosition(node->Position() - old);
    Vec3 speed = old - glm::normalize(Vec3(old.x, 0, old.z)) * Drag;
    // Drag takes a fixed length off and can overshoot: 0.03 less 0.05 is -0.02, which would send
    // the camera backwards, so that axis stops instead.
    if (SignChanged(old.x, speed.x)) speed.x = 0;
    if (SignChanged(old.z, speed.z)) speed.z = 0;
    speed.y = 0;
    _speed = speed;
  }
  LimitCameraPosition();
}

void IsometricCamera::Pinch() {
  const auto touches = engine::Input::Touches();
  const engine::Touch& first = touches[0];
  const engine::Touch& second = touches[1];
  const float before = glm::distance(Camera->ScreenToWorld(first.position - first.delta),
                                     Camera->ScreenToWorld(second.position - second.delta));
  const float now =
      glm::distance(Camera->ScreenToWorld(first.position), Camera->ScreenToWorld(second.position));
  // Fingers moving apart make the change negative, which shrinks the size and zooms in: distances
  // of 4 and then 5 take a size of 6 to 5.
  if (const float change = before - now; change != 0) {
    SetSize(std::clamp(GetSize() + change, ZoomLimit.x, ZoomLimit.y));
    _zoomLimitPassed = GetSize() < ZoomSoftLimit.x || GetSize() > ZoomSoftLimit.y;
  }
  LimitCameraPosition();
}

// The bounds hold the edges of the view, so the centre's range is narrower by half a view: -25 to
// 18.25 with a half size of 5 allows -20 to 13.25. With soft bounds one unit further in, a centre
// at -19.5 is allowed but sets _panLimitPassed.
void IsometricCamera::LimitCameraPosition() {
  const Vec3 half = HalfSize();
  Vec3 position = ProjectionVector();
  position.x = Clamp(position.x, WorldLowerBound.x + half.x, WorldUpperBound.x - half.x);
  position.z = Clamp(position.z, WorldLowerBound.z + half.z, WorldUpperBound.z - half.z);
  if (position != ProjectionVector()) SetProjectionVector(position);
  _panLimitPassed =
      position.x < WorldSoftLowerBound.x + half.x || position.x > WorldSoftUpperBound.x - half.x ||
      position.z < WorldSoftLowerBound.z + half.z || position.z > WorldSoftUpperBound.z - half.z;
}

void IsometricCamera::StartPanSpringBack() {
  _canPan = false;
  _panLimitPassed = false;
  const Vec3 half = HalfSize();
  const Vec3 position = ProjectionVector();
  // The result is signed: a position of -19.5 with a half size of 5 and a lower bound of -24 gives
  // -0.5, so the target becomes -19.
  const auto excess = [](float at, float halfSize, float lower, float upper) {
    if (at - halfSize < lower) return at - lower - halfSize;
    return std::max(at + halfSize - upper, 0.f);
  };
  const Vec3 target =
      position - Vec3(excess(position.x, half.x, WorldSoftLowerBound.x, WorldSoftUpperBound.x), 0,
                      excess(position.z, half.z, WorldSoftLowerBound.z, WorldSoftUpperBound.z));
  engine::tween::Kill(engine::Ref<engine::Node>(node));
  // Speed-based, so a longer way back takes longer. Panning returns on completion or through
  // SetUserInteraction(true).
  engine::tween::To(
      engine::Ref<engine::Node>(node), [this] { return engine::Vec4(ProjectionVector(), 0); },
      [this](const engine::Vec4& value) { SetProjectionVector(Vec3(value)); }, engine::Vec4(target, 0),
      PanLimitTweenSpeed)
      .SetSpeedBased()
      .SetEase(engine::Ease::OutQuad)
      .OnComplete(this, [this] { _canPan = true; });
}

void IsometricCamera::StartZoomSpringBack() {
  _canZoom = false;
  _zoomLimitPassed = false;
  // With soft limits of 3 and 7, a size of 2 returns to 3 and 8.5 returns to 7.
  const float target = GetSize() < ZoomSoftLimit.x ? ZoomSoftLimit.x : ZoomSoftLimit.y;
  engine::tween::Value(this, GetSize(), target, 0.25f, [this](float size) {
    SetSize(size);
  }).OnComplete(this, [this] { _canZoom = true; });
}

}  // namespace quimbrell
