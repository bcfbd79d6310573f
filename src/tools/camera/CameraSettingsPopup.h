#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace quimbrell {

class HudController;
class IsometricCamera;
class LabeledSlider;

// For measuring the café camera's bounds and zoom limits on a device: pan to the map's bottom-left and
// top-right edges, store each from the screen's corners, tune the zoom with the sliders, and read off the
// values for the settings. It changes the live camera at once and saves nothing.
class CameraSettingsPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;

  // It opens outside the popup manager, which so cannot tell others that it is open.
  static bool IsOpen() { return static_cast<bool>(Instance); }

  // A screen point as the bounds count: the ground under it, in the camera's projection.
  engine::Vec3 BoundPoint(engine::Vec2 screenPoint) const;

 private:
  static inline engine::Ref<CameraSettingsPopup> Instance;

  void OnStart() override;
  void OnUpdate() override;
  void OnPopupDestroyed() override;
  void Wire(engine::Ref<LabeledSlider> slider, float value, void (*write)(IsometricCamera&, float));

  engine::Ref<IsometricCamera> camera;
  engine::Ref<HudController> hud;

  engine::Ref<engine::Label> TopLeft, TopRight, BottomLeft, BottomRight, CurrentZoom, InfoText;
  engine::Ref<engine::Button> SoftMin, SoftMax, HardMin, HardMax, ResetMin, ResetMax, CloseButton;
  engine::Ref<LabeledSlider> SZoomMin, SZoomMax, HZoomMin, HZoomMax;

  engine::Vec2 _topLeftPoint{0}, _topRightPoint{0}, _bottomLeftPoint{0}, _bottomRightPoint{0};
  bool _leftReady = false;
  bool _rightReady = false;
};

}  // namespace quimbrell
