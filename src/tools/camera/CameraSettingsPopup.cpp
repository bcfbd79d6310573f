/*
 * Turns the corners of the screen into camera bounds and writes them, with the slider values,
 * straight into the scene's IsometricCamera. OnStart finds the camera, wires buttons and sliders,
 * zooms out and hides the HUD; OnUpdate then refreshes the readouts from the live camera. Closing
 * brings the HUD back and sets a fixed zoom, but leaves the changed bounds and limits on the
 * camera.
 */
#include "tools/camera/CameraSettingsPopup.h"

#include "app/hud/HudController.h"
#include "core/ui/LabeledSlider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"
#include "world/camera/IsometricCamera.h"

namespace quimbrell {

ENGINE_COMPONENT(CameraSettingsPopup);

namespace {

constexpr float MeasuringSize = 24;  // far enough out to see a whole edge of the map
constexpr float ClosedSize = 4;

// Leaves out y, which BoundPoint sets to 0.
std::string Corner(engine::Vec3 point) { return fmt::format("H: {0}\nV: {1}", point.x, point.z); }

}  // namespace

void CameraSettingsPopup::Fields(engine::Archive& a) {
  a("TopLeft", TopLeft);
  a("TopRight", TopRight);
  a("BottomLeft", BottomLeft);
  a("BottomRight", BottomRight);
  a("CurrentZoom", CurrentZoom);
  a("InfoText", InfoText);
  a("SoftMin", SoftMin);
  a("SoftMax", SoftMax);
  a("HardMin", HardMin);
  a("HardMax", HardMax);
  a("ResetMin", ResetMin);
  a("ResetMax", ResetMax);
  a("CloseButton", CloseButton);
  a("SZoomMin", SZoomMin);
  a("SZoomMax", SZoomMax);
  a("HZoomMin", HZoomMin);
  a("HZoomMax", HZoomMax);
}

// Turns the projected point into the axes of the bounds by halving the sum and the difference of x
// and z: a p with x 10 and z 4 gives x 7 and z -3. Going back, p.x is x - z and p.z is x + z.
engine::Vec3 CameraSettingsPopup::BoundPoint(engine::Vec2 screenPoint) const {
  const engine::Vec3 p = WorldToIsometricPoint(camera->Camera->ScreenToWorld(screenPoint));
  return {(p.x + p.z) / 2, 0, (p.z - p.x) / 2};
}

void CameraSettingsPopup::OnStart() {
  Instance = this;
  camera = engine::Scenes::FindFirst<IsometricCamera>();
  hud = engine::Scenes::FindFirst<HudController>();
  // The camera is required, while a scene without a HUD is fine: each use of hud is guarded.
  if (!camera) throw engine::Error("The camera settings need the café's camera");

  // Read once, with y counted upwards from the bottom edge. The buttons and the readouts share
  // these four points, so what a corner label shows is what its button stores.
  const engine::Vec2 size = engine::Screen::Size();
  _topLeftPoint = {0, size.y};
  _topRightPoint = size;
  _bottomLeftPoint = {0, 0};
  _bottomRightPoint = {size.x, 0};

  OnTap(SoftMin, [this] { camera->WorldSoftLowerBound = BoundPoint(_bottomLeftPoint); });
  OnTap(SoftMax, [this] { camera->WorldSoftUpperBound = BoundPoint(_topRightPoint); });
  // Storing a hard bound also moves the soft one to 1 unit inside it, so a lower x of -20 gives a
  // soft x of -19. A soft bound chosen earlier is overwritten: set the hard one first, then
  // fine-tune the soft one.
  OnTap(HardMin, [this] {
    camera->WorldLowerBound = BoundPoint(_bottomLeftPoint);
    camera->WorldSoftLowerBound = camera->WorldLowerBound + engine::Vec3(1);
    _leftReady = true;
  });
  OnTap(HardMax, [this] {
    camera->WorldUpperBound = BoundPoint(_topRightPoint);
    camera->WorldSoftUpperBound = camera->WorldUpperBound - engine::Vec3(1);
    _rightReady = true;
  });
  OnTap(ResetMin, [this] { camera->WorldLowerBound = camera->WorldSoftLowerBound = engine::Vec3(-100); });
  OnTap(ResetMax, [this] { camera->WorldUpperBound = camera->WorldSoftUpperBound = engine::Vec3(100); });
  // Not through the popup manager, which never heard of it: the popup closes itself and goes.
  CloseButton->onClick.Subscribe(this, [this] {
    OnClose();
    node->Destroy();
  });

  // In both limits x is the minimum and y the maximum.
  Wire(SZoomMin, camera->ZoomSoftLimit.x, [](IsometricCamera& c, float v) { c.ZoomSoftLimit.x = v; });
  Wire(SZoomMax, camera->ZoomSoftLimit.y, [](IsometricCamera& c, float v) { c.ZoomSoftLimit.y = v; });
  Wire(HZoomMin, camera->ZoomLimit.x, [](IsometricCamera& c, float v) { c.ZoomLimit.x = v; });
  Wire(HZoomMax, camera->ZoomLimit.y, [](IsometricCamera& c, float v) { c.ZoomLimit.y = v; });

  camera->SetSize(MeasuringSize);
  if (hud) hud->node->GetOrAdd<engine::CanvasGroup>()->alpha = 0;
}

// The slider takes the camera's present value silently and before the listener is added, so
// opening the popup writes nothing back. As write is a plain function pointer, the lambdas passed
// in cannot capture and get the camera as an argument.
void CameraSettingsPopup::Wire(engine::Ref<LabeledSlider> slider, float value,
                               void (*write)(IsometricCamera&, float)) {
  slider->Slider->SetValueSilently(value);
  slider->AddListener(this, [this, write](float changed) {
    if (camera) write(*camera, changed);
  });
}

void CameraSettingsPopup::OnUpdate() {
  if (!camera) return;
  TopLeft->SetText(Corner(BoundPoint(_topLeftPoint)));
  TopRight->SetText(Corner(BoundPoint(_topRightPoint)));
  BottomLeft->SetText(Corner(BoundPoint(_bottomLeftPoint)));
  BottomRight->SetText(Corner(BoundPoint(_bottomRightPoint)));
  CurrentZoom->SetText(fmt::format("Zoom:{}", camera->GetSize()));
  // Only the hard buttons set these flags. With neither set, the last branch asks for the
  // top-right corner first, then the middle one for the bottom-left. The report reads the camera
  // anew on each update, so it follows later changes to the bounds.
  if (_leftReady && _rightReady) {
    InfoText->SetText(fmt::format(
        "Settings'e girmeniz gereken degerler sunlardir:\nWorldLowerBound.x:{:.2f}\nWorldLowerBound.z:{:.2f}"
        "\nWorldUpperBound.x:{:.2f}\nWorldUpperBound.z:{:.2f}\nEkran goruntusu almayi unutmayin.",
        camera->WorldLowerBound.x, camera->WorldLowerBound.z, camera->WorldUpperBound.x,
        camera->WorldUpperBound.z));
  } else if (_rightReady) {
    InfoText->SetText("Sol alt noktayi belirleyiniz.");
  } else {
    InfoText->SetText("Sag ust noktayi belirleyiniz.");
  }
}

void CameraSettingsPopup::OnPopupDestroyed() {
  // The size from before the popup opened is not kept, so the zoom ends at ClosedSize whatever it
  // was.
  if (camera) camera->SetSize(ClosedSize);
  if (hud) hud->node->GetOrAdd<engine::CanvasGroup>()->alpha = 1;
  BasePopup::OnPopupDestroyed();
}

}  // namespace quimbrell
