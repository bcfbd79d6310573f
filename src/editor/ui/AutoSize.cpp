/*
 * Keeps the grid's zoom in its node's scale and steps it by percent: Inc(10) at 0.5 gives 0.6,
 * Inc(10) at 0.95 stops at 1.
 */
#include "editor/ui/AutoSize.h"

#include "engine/Engine.h"

namespace Match3Editor {

ENGINE_COMPONENT(AutoSize);

float AutoSize::Scale() const { return node->localScale.x; }

void AutoSize::SetScale(float scale) { node->localScale = engine::Vec3(scale, scale, 1); }

void AutoSize::Inc(float amount) {
  const float scale = Scale() + amount / 100;
  SetScale(scale > 1 ? 1 : scale);
}

void AutoSize::Dec(float amount) {
  const float scale = Scale() + amount / 100;
  SetScale(scale < 0.4f ? 0.4f : scale);
}

}  // namespace Match3Editor
