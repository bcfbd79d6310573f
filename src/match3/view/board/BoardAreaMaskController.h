#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
class Image;
}  // namespace engine

namespace Match3 {

class BackgroundFitter;

// Shows only the active area of a board that has several: a copy of the background lies over the board,
// with a window in it.
class BoardAreaMaskController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // With `generatorCheck` the window reaches the screen's edge wherever the area reaches the board's, so
  // that what stands beyond the outer squares is seen.
  void InitMasks(bool animate, bool generatorCheck);
  void EnableMask();
  void DisableMask();

  static engine::Vec2 WorldToCanvasPosition(const engine::RectTransform& canvas, const engine::Camera& camera,
                                            engine::Vec3 position);

 private:
  void OnStart() override;
  void FollowView();
  engine::Rect WindowOfActiveArea(bool generatorCheck) const;

  engine::Ref<BackgroundFitter> backgroundFitter;
  engine::Ref<engine::Image> maskImage;
  float tweenTime = 0.1f;
  engine::Rect window;      // the one asked for last, in fractions of the image
  engine::Rect measuredOn;  // where the image was in the world then
};

// The mask as a panel, whose copy of the background stays in line with the real one.
class BoardAreaMask : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void InitBg();
  void Refresh(engine::Axis axis, float size);

 private:
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::RectTransform> imageRectTransform;
  engine::Ref<engine::RectTransform> originalBackgroundImage;
  engine::Ref<BackgroundFitter> backgroundFitter;
};

}  // namespace Match3
