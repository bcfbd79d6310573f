#pragma once

#include "match3/model/Vocabulary.h"
#include "match3/view/obstacles/AuthoredParts.h"

namespace engine {
class SpriteRenderer;
}

namespace Match3 {

class Match3SoundComponent;

// The look of a piece that covers several squares. Its clips play `decreaseAudio` by the event
// PlayDecreaseAudio.
class BlockView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;

  void SetBlockType(BlockType blockType) { type = blockType; }
  virtual void SetOrderLayer(int order, int baseOrder);

  BlockType type = BlockType::None;
  int baseSortingOrder = 0;

 private:
  void OnAwake() override { parts.Record(*node); }
  void OnEnable() override { parts.Restore(); }

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<Match3SoundComponent> decreaseAudio;
  AuthoredParts parts;
};

// A block of many sprites. The template's orders layer them, within a band of 20 for each place.
class LayeredBlockView : public BlockView {
 public:
  void SetOrderLayer(int order, int baseOrder) override;
};

class CupcakeBlockView : public LayeredBlockView {};
class SmoothieBlockView : public LayeredBlockView {};
class PieBlockView : public LayeredBlockView {};
class IceCreamMachineBlockView : public LayeredBlockView {};

}  // namespace Match3
