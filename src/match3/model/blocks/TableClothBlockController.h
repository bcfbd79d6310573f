#pragma once

#include "match3/model/blocks/BlockController.h"

namespace Match3 {

class TableClothAnimationComponent;

// Counts down the goal items that fly into the cloth.
class TableClothBlockController : public BlockController {
 public:
  void Fields(engine::Archive& a) override;
  void SetModel(BlockModel* model) override;
  void AnimateDecrease(DropType sourceType) override;
  void AnimateDestroy(engine::Action<> startFall, engine::Action<> onComplete) override;

  engine::Ref<engine::Node> tweenTarget;  // where they fly to

 private:
  engine::Ref<TableClothAnimationComponent> animationComponent;
};

}  // namespace Match3
