#pragma once

#include "match3/view/blocks/BlockView.h"

namespace engine {
class BoxCollider;
class Label;
}  // namespace engine

namespace Match3 {

class TableClothBordersView;

// The picture of what a table cloth collects.
class TableClothTargetView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // A type that no cloth can collect leaves the picture as it is.
  void SetView(TargetType type);

 private:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
};

// Its node stands on the cloth's top-left square.
class TableClothBlockView : public BlockView {
 public:
  void Fields(engine::Archive& a) override;
  void SetOrderLayer(int order, int baseOrder) override {}

  void SetView(int width, int height, TargetType targetType);
  void RefreshAmount(int amount);

 private:
  engine::Ref<TableClothBordersView> bordersView;
  engine::Ref<engine::Node> targetBase;
  engine::Ref<TableClothTargetView> targetView;
  engine::Ref<engine::Label> amountText;
  engine::Ref<engine::BoxCollider> collider;
};

}  // namespace Match3
