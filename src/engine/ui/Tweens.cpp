/*
 * Each function wraps a getter and a setter for one visual property into a tween. Single numbers
 * go through Number, which carries them in the x of a Vec4.
 */
#include "engine/ui/Tweens.h"

namespace engine::tween {
namespace {

// The number is a member of the target, so it lasts as long as the tween does.
Tween Number(Owner target, float& number, float end, float seconds) {
  return To(
      target, [&number] { return Vec4(number, 0, 0, 0); }, [&number](const Vec4& value) { number = value.x; },
      Vec4(end, 0, 0, 0), seconds);
}

}  // namespace

Tween Tint(Ref<Drawable> target, Color color, float seconds) {
  // Writes the whole colour, alpha included, so a Fade running on the same target would compete
  // with it.
  return ColorTo(
      target, [target] { return target->color; }, [target](Color value) { target->color = value; }, color,
      seconds);
}

Tween Fade(Ref<Drawable> target, float alpha, float seconds) {
  return Number(target, target->color.a, alpha, seconds);
}

Tween Fade(Ref<CanvasGroup> target, float alpha, float seconds) {
  return Number(target, target->alpha, alpha, seconds);
}

Tween Zoom(Ref<Camera> target, float orthographicSize, float seconds) {
  return Number(target, target->orthographicSize, orthographicSize, seconds);
}

Tween AnchoredMove(Ref<RectTransform> target, Vec2 position, float seconds, int axes) {
  // A mask of 1 for axes that move and 0 for the rest: AxisX alone gives (1, 0).
  const Vec2 moving((axes & AxisX) != 0, (axes & AxisY) != 0);
  const auto get = [=] { return Vec4(target->AnchoredPosition() * moving, 0, 0); };
  const auto set = [=](const Vec4& value) {
    // Axes outside the mask keep their current position, read afresh at each step, so another
    // tween can move y while this one moves x.
    target->SetAnchoredPosition(glm::mix(target->AnchoredPosition(), Vec2(value), moving));
  };
  return To(target->node, get, set, Vec4(position * moving, 0, 0), seconds);
}

Tween Resize(Ref<RectTransform> target, Vec2 size, float seconds) {
  return To(
      target, [target] { return Vec4(target->Size(), 0, 0); },
      [target](const Vec4& value) { target->SetSize(Vec2(value)); }, Vec4(size, 0, 0), seconds);
}

}  // namespace engine::tween
