/*
 * Creates the heart from its template under a parent and swings its scale between 0.8 and 0.1,
 * half a second each way, so a beat takes a second.
 */
#include "story/effects/LoveIcon.h"

#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/content/Template.h"

namespace quimbrell {

ENGINE_COMPONENT(LoveIcon);

engine::Ref<engine::Node> LoveIcon::Create(engine::Ref<engine::Node> parent) {
  return engine::Instantiate(TemplateName, parent);
}

engine::Routine LoveIcon::Pulse() {
  while (true) {
    engine::tween::Scale(node, engine::Vec3(0.8f), 0.5f);
    co_await engine::Seconds(0.5);
    engine::tween::Scale(node, engine::Vec3(0.1f), 0.5f);
    co_await engine::Seconds(0.5);
  }
}

}  // namespace quimbrell
