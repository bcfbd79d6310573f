#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace quimbrell {

// The pile of coins on a table, where a dish would lie.
class TableCoin : public engine::Component {
 public:
  static constexpr char SpriteName[] = "cafe/TableCoin";

  // None takes the café's own coin picture.
  void Init(std::shared_ptr<engine::Sprite> sprite);
  void ShowCoin();
  void HideCoin();
  bool IsShown() const;

 private:
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  std::shared_ptr<engine::Sprite> _sprite;
};

}  // namespace quimbrell
