#pragma once

#include "engine/animation/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widget.h"

// Tweens of what is seen. Their target, for Kill, is the component; AnchoredMove's is the node, like Move's.
namespace engine::tween {

// For sprites, images and labels alike.
Tween Tint(Ref<Drawable> target, Color color, float seconds);
Tween Fade(Ref<Drawable> target, float alpha, float seconds);
Tween Fade(Ref<CanvasGroup> target, float alpha, float seconds);

Tween AnchoredMove(Ref<RectTransform> target, Vec2 position, float seconds, int axes = AllAxes);
Tween Resize(Ref<RectTransform> target, Vec2 size, float seconds);
Tween Zoom(Ref<Camera> target, float orthographicSize, float seconds);

}  // namespace engine::tween
