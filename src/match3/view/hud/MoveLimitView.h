#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Label;
}  // namespace engine

namespace Match3 {

// The moves left, laid out for one number of digits.
class MoveLimitDigitView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void Show(int moves, bool warn);
  void Shake();

 private:
  engine::Ref<engine::Label> text;
  engine::Ref<engine::Animator> animator;
};

class MoveLimitView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void UpdateMoveLimitView();
  void Shake();

 private:
  engine::Ref<MoveLimitDigitView> ViewFor(int moves) const;

  engine::Ref<MoveLimitDigitView> oneDigitView, twoDigitView, threeDigitView, fourDigitView;
};

}  // namespace Match3
