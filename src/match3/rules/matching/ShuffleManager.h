#pragma once

#include "engine/scene/Node.h"
#include "match3/model/Vocabulary.h"
#include "match3/model/board/SquarePosition.h"

namespace engine {
class Animator;
}

namespace Match3 {

// Deals the plain colour drops anew when no move is left. The banner's clip paces the three phases.
class ShuffleManager : public engine::Component {
 public:
  static inline engine::Ref<ShuffleManager> Instance;

  void Fields(engine::Archive& a) override;

  void Shuffle();  // only while the player could act
  void Clear();

  engine::Vec3 dropTweenTarget{0};  // where the drops gather

 private:
  void OnAwake() override { Instance = this; }

  void AnimateShuffle();
  void ShuffleStartAnimationsComplete();
  void ShuffleEndAnimationsComplete();

  void PutMatch();
  bool TryCompletePair(SquarePosition control, DropType color);
  engine::Action<> Lift(engine::Ref<engine::Node> view);
  void LowerAll();

  engine::Ref<engine::Animator> shuffleCanvasAnimator;
  engine::Ref<engine::Node> dropAnimationTarget;
  std::vector<SquarePosition> dealtSquares;  // in board order
  std::vector<engine::Action<>> layerRestorers;
};

}  // namespace Match3
