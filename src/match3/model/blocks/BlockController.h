#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Node.h"
#include "match3/model/blocks/BlockModel.h"

namespace engine {
class Animator;
}

namespace Match3 {

class BlockView;
class StartFallAnimationComponent;

// Animates a block, and releases what it holds.
class BlockController : public engine::Component, public engine::PressHandler {
 public:
  void Fields(engine::Archive& a) override;

  virtual void SetModel(BlockModel* model);
  // After every hit, the last one too. The durability has already been lowered.
  virtual void AnimateDecrease(DropType sourceType) = 0;
  // At `startFall` its squares may refill.
  virtual void AnimateDestroy(engine::Action<> startFall, engine::Action<> onComplete) = 0;
  virtual void AnimateClick();
  void SetOrderLayer(SquarePosition position);

  engine::Ref<BlockView> blockView;
  BlockModel* blockModel = nullptr;

 protected:
  void Play(std::string_view state);
  // Plays the state, and holds the turn for `seconds`, at the end of which it runs the action.
  void PlayTracked(std::string_view state, std::string_view label, float seconds, engine::Action<> then);
  void PlayDestroy(std::string_view state, StartFallAnimationComponent& events, engine::Action<> startFall,
                   engine::Action<> onComplete);
  // Sends it off the board, in front of everything else.
  static void SlideAway(engine::Ref<engine::Node> object, engine::Action<> onGone = nullptr);

  engine::Ref<engine::Animator> animator;
  bool destroyCalled = false;

 private:
  void OnPointerDown(const engine::PointerEvent&) override { AnimateClick(); }
};

}  // namespace Match3
