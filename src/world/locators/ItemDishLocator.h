#pragma once

#include "engine/scene/Node.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace quimbrell {

class Character;
class FoodManager;
struct FoodInfo;

// A spot on a table where a customer's dish is shown.
class ItemDishLocator : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // The sorting layer of the table's sprites, which the dish takes when it wakes; none keeps the renderer's
  // own.
  void SetLayer(std::string layer) { _layer = std::move(layer); }
  bool IsReserved() const { return bool(_character); }
  // Shows the food's table sprite for the character.
  void Reserve(engine::Ref<Character> character, const FoodInfo& food);
  void Relase();

 private:
  void OnAwake() override;

  engine::Inject<FoodManager> _foodManager;
  engine::Ref<Character> _character;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  std::string _layer;
};

}  // namespace quimbrell
