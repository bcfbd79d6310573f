#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Node.h"
#include "match3/model/blocks/BlockModel.h"

namespace engine {
class Animator;
}

namespace Match3 {

class BlockView;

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
  // Moves a part of the block under the root of flying items, until the block is next set up or put away.
  void Release(engine::Ref<engine::Node> part);
  // Sends it off the board, in front of everything else.
  void SlideAway(engine::Ref<engine::Node> object, engine::Action<> onGone = nullptr);

  engine::Ref<engine::Animator> animator;
  bool destroyCalled = false;

 private:
  struct ReleasedPart {
    engine::Ref<engine::Node> part;
    engine::Ref<engine::Node> parent;
    engine::Vec3 localPosition;
  };

  void OnPointerDown(const engine::PointerEvent&) override { AnimateClick(); }

  std::vector<ReleasedPart> releasedParts;
};

}  // namespace Match3
