/*
 * Flies a pack's boosters onto the board and turns them into power-ups there. A clip event names
 * the pack, TweenBoosters pairs its icons with squares, and Fly moves a copy of each. Once all
 * have landed, the listener is told and the node goes off. The flights leave the icons hidden, so
 * RefreshPacks has to run before a pack is shown again.
 */
#include "match3/view/overlays/StreakRewardAnimationComponent.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "liveops/streak/StreakEventPackItem.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/level/LevelLife.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/common/AnimationCompleteComponent.h"

namespace Match3 {

ENGINE_COMPONENT(StreakRewardAnimationComponent);

void StreakRewardAnimationComponent::Fields(engine::Archive& a) {
  a("streakAnimator", streakAnimator);
  a("streakEventPackItems", streakEventPackItems);
  a("Duration", Duration);
  a("EaseType", EaseType);
  a("matchCanvas", matchCanvas);
}

void StreakRewardAnimationComponent::Events(engine::AnimationEvent& e) {
  e("OnPackActive", [this](int index) { OnPackActive(index); });
}

void StreakRewardAnimationComponent::OnPackActive(int index) {
  TweenBoosters(*streakEventPackItems.at(index));
}

void StreakRewardAnimationComponent::TweenBoosters(const quimbrell::StreakEventPackItem& pack) {
  const auto& icons = pack.GetBoosterItems();
  std::vector<SquarePosition> squares = BoosterManager::Instance->ReservedSquares();
  const bool areReserved = !squares.empty();
  // Reserved squares come first; only without them do the rules choose one for each icon.
  if (!areReserved)
    squares = StateManager::Instance->PowerUpPositionsWithRules(static_cast<int>(icons.size()));

  const engine::Sequence flights(LevelLife::Owner());
  // With three icons and two squares, the third icon stays where it is and stays visible.
  for (std::size_t i = 0; i < std::min(squares.size(), icons.size()); ++i) {
    // Inserting at 0 starts all flights together, so they take one Duration and not the sum.
    flights.Insert(0, Fly(*icons[i], squares[i]));
    // Only after Fly, which copies the icon while it is still active.
    icons[i]->node->SetActive(false);
  }
  flights.OnComplete(this, [this, areReserved] {
    Notify(OnComplete);
    node->SetActive(false);
    // Each flight has created its power-up by now, so the squares need no longer be held.
    if (areReserved) BoosterManager::Instance->ReleaseReservedSquares();
  });
}

engine::Tween StreakRewardAnimationComponent::Fly(quimbrell::StreakEventPackBoosterItem& icon,
                                                  SquarePosition square) {
  const auto copy = engine::Instantiate(engine::Ref<engine::Node>(icon.node), node);
  copy->localEuler = engine::Vec3(0);
  copy->localScale = engine::Vec3(1);
  // The copy hangs under another parent, so it takes the icon's world position to start exactly
  // over it.
  copy->SetPosition(icon.node->Position());
  copy->Get<engine::Animator>()->Play("StreakRewardTween");

  const engine::Vec3 scale = GetImageScale(copy->Get<engine::RectTransform>()->Size().y);
  return engine::Sequence(this)
      .Append(engine::tween::Move(copy, WorldPositionOf(square), Duration, engine::AxisX | engine::AxisY)
                  .SetEase(EaseType))
      .Join(engine::tween::Scale(copy, scale, Duration).SetEase(EaseType))
      .AppendCallback([copy, square, type = icon.GetDropType()] {
        copy->Destroy();
        BoosterManager::Instance->CreatePowerUpAt(square, type);
      });
}

// Gives the scale at which an image of this height covers about one world unit of the board. At a
// canvas scale of 0.5, a height of 200 is 100 pixels, or 0.1 of a screen 1000 high. In a view 10
// units high that is 1 unit, so the scale is 1.0344827; an image twice as high gets half of that.
engine::Vec3 StreakRewardAnimationComponent::GetImageScale(float height) const {
  constexpr float squaresCovered = 1.0344827f;
  const float screenShare = matchCanvas->ScaleFactor() * height / engine::Screen::Size().y;
  return engine::Vec3(squaresCovered / (screenShare * engine::Camera::Main()->ViewSize().y));
}

void StreakRewardAnimationComponent::RefreshPacks() {
  for (const auto& pack : streakEventPackItems) {
    for (const auto& icon : pack->GetBoosterItems()) icon->node->SetActive(true);
  }
}

}  // namespace Match3
