#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Match3 {

// Scales the board's background image so that it covers the camera's view.
class BackgroundFitter : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void FitBackgroundImage();

 private:
  void OnStart() override;

  engine::Ref<engine::RectTransform> bgImageRt;
  engine::Ref<engine::Camera> cam;  // unset, the main camera
};

}  // namespace Match3
