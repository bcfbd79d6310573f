#pragma once

#include "engine/scene/Node.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace quimbrell {

class Character;
class FoodManager;
struct FoodData;

// A spot on a table where a customer's dish is shown.
class ItemDishLocator : public engine::Component {
 public:
  // Before the spot wakes; 0 or less keeps the renderer's own layer.
  void SetLayer(int layerId) { _layerId = layerId; }
  bool IsReserved() const { return bool(_character); }
  // Shows the food's table sprite for the character.
  void Reserve(engine::Ref<Character> character, const FoodData& food);
  void Relase();

 private:
  void OnAwake() override;

  engine::Inject<FoodManager> _foodManager;
  engine::Ref<Character> _character;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  int _layerId = -1;
};

}  // namespace quimbrell
