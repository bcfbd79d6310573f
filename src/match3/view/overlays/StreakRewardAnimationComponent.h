#pragma once

#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "match3/model/board/SquarePosition.h"

namespace engine {
class Animator;
class Canvas;
}  // namespace engine

namespace quimbrell {
class StreakEventPackBoosterItem;
class StreakEventPackItem;
}  // namespace quimbrell

namespace Match3 {

// The panel that hands out a winning streak's power-ups: their icons fly onto the board. The caller
// activates it, sets OnComplete and plays the state "Streak1" to "Streak4".
class StreakRewardAnimationComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;

  void OnPackActive(int index);
  // Icons for which there is no square stay on the panel.
  void TweenBoosters(const quimbrell::StreakEventPackItem& pack);
  // The scale at which an icon of that height covers a square.
  engine::Vec3 GetImageScale(float height) const;
  void RefreshPacks();

  engine::Ref<engine::Animator> streakAnimator;
  engine::Action<> OnComplete;

 private:
  engine::Tween Fly(quimbrell::StreakEventPackBoosterItem& icon, SquarePosition square);

  std::vector<engine::Ref<quimbrell::StreakEventPackItem>> streakEventPackItems;
  float Duration = 1;
  engine::Ease EaseType = engine::Ease::InSine;
  engine::Ref<engine::Canvas> matchCanvas;
};

}  // namespace Match3
