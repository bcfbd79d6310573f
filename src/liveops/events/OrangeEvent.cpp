#include "liveops/events/OrangeEvent.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/render/Screen.h"
#include "match3/model/board/BoardManager.h"

namespace quimbrell {

ENGINE_COMPONENT(OrangeEventTweenComponent);

void OrangeEventTweenComponent::Fields(engine::Archive& a) {
  a("animator", animator);
  a("one", one);
  a("two", two);
  a("three", three);
}

void OrangeEventTweenComponent::SetView(int amount, engine::Vec3 worldPosition) {
  one->SetActive(amount == 1);
  two->SetActive(amount == 2);
  three->SetActive(amount == 3);
  // Near the top of the screen the marker falls instead of rising out of sight.
  const engine::Vec2 screen = Match3::BoardManager::Instance->WorldPositionToScreenCoordinates(worldPosition);
  const bool isHigh = screen.y / engine::Screen::Size().y >= 0.8f;
  animator->Play(isHigh ? "Alternate" : "Default");
  animator->Update(0);
}

}  // namespace quimbrell
