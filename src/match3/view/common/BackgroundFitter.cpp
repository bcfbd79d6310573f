/*
 * Fits the background to the camera's view whenever the screen reports a changed view, using the
 * main camera if none is set.
 */
#include "match3/view/common/BackgroundFitter.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Match3 {

using namespace engine;

ENGINE_COMPONENT(BackgroundFitter);

void BackgroundFitter::Fields(Archive& a) {
  a("bgImageRt", bgImageRt);
  a("cam", cam);
}

void BackgroundFitter::OnStart() {
  Screen::ViewChanged().Subscribe(this, &BackgroundFitter::FitBackgroundImage);
}

void BackgroundFitter::FitBackgroundImage() {
  constexpr float scaleWithoutArea = 1.5f;
  // Back to scale 1 before measuring, or the previous fit would distort the new ratio.
  bgImageRt->node->localScale = Vec3(1);
  const Rect image = bgImageRt->WorldRect();
  const Vec2 fit = (cam ? cam : Camera::Main())->ViewSize() / image.Size();
  // The larger ratio covers both axes: with ratios 1.2 and 1.8 the scale is 1.8, and the width
  // overflows.
  bgImageRt->node->localScale = Vec3(HasArea(image) ? std::max(fit.x, fit.y) : scaleWithoutArea);
}

}  // namespace Match3
