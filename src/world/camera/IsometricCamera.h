#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"

namespace engine {
class Camera;
}  // namespace engine

namespace quimbrell {

class GameConfigurationManager;
class PopupManager;

// The ground point that a camera must be centred over to see a world point in the middle of the view.
// It also turns a world offset across the screen into an offset on the ground.
engine::Vec3 WorldToIsometricPoint(engine::Vec3 worldPoint);

// The café's orthographic camera, looking down at a fixed angle. The player drags the map with one finger
// (gliding on after a flick) and zooms with two; the view stays inside hard bounds and springs back inside
// the soft ones. Bounds are in projection coordinates: a ground point (x, 0, z) is ((x + z) / 2, 0, (z - x) /
// 2). It sits on the rig that it moves; the camera that draws may be the rig's child.
class IsometricCamera : public engine::Component {
 public:
  static constexpr float PitchFactor = 1.224745f;  // ground shift per unit of height

  void Fields(engine::Archive& a) override;

  // The rig's position in projection coordinates. Setting it puts the rig on the ground.
  engine::Vec3 ProjectionVector() const;
  void SetProjectionVector(engine::Vec3 projection);
  static engine::Vec3 ProjectOnXZ(engine::Vec3 worldPoint);
  static engine::Vec3 FromProjection(engine::Vec3 projection);
  static engine::Vec3 WorldToIsometricPoint(engine::Vec3 worldPoint) {
    return quimbrell::WorldToIsometricPoint(worldPoint);
  }
  // Projection coordinates of the ground under a screen point.
  engine::Vec3 GetPointData(engine::Vec2 screenPoint) const;

  // Switches the component and both gestures on or off.
  void SetUserInteraction(bool enabled);
  // No bounds and a zoom from 0 to 100, for developers.
  void DisableAllLimits();

  float GetSize() const;
  void SetSize(float size);
  // Half the view on the ground, in projection coordinates.
  engine::Vec3 HalfSize() const;
  bool CanPan() const { return _canPan; }
  bool CanZoom() const { return _canZoom; }
  engine::Vec3 Speed() const { return _speed; }

  engine::Ref<engine::Camera> Camera;
  engine::Vec3 WorldLowerBound{-150};
  engine::Vec3 WorldUpperBound{150};
  engine::Vec2 ZoomLimit{1, 10};
  engine::Vec3 WorldSoftLowerBound{-150};
  engine::Vec3 WorldSoftUpperBound{150};
  engine::Vec2 ZoomSoftLimit{3, 7};
  float PanLimitTweenSpeed = 4;
  float PushForce = 0.2f;
  float PushThreshold = 0.01f;
  float Drag = 0.05f;

 private:
  void OnStart() override;
  void OnUpdate() override;
  engine::Routine ReadConfiguration();

  void Pan();
  void Pinch();
  void Inertia();
  void LimitCameraPosition();
  void StartPanSpringBack();
  void StartZoomSpringBack();
  engine::Vec3 ScreenToGround(engine::Vec2 screenPoint) const;

  engine::InjectOptional<PopupManager> _popupManager;
  engine::InjectOptional<GameConfigurationManager> _configurationManager;
  bool _canPan = true;
  bool _canZoom = true;
  bool _panLimitPassed = false;
  bool _zoomLimitPassed = false;
  engine::Vec3 _speed{0};
};

}  // namespace quimbrell
