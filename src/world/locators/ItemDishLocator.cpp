/*
 * Prepares a small hidden sprite when it wakes, then shows a food's table sprite while a character
 * holds the spot and hides it again on release.
 */
#include "world/locators/ItemDishLocator.h"

#include "characters/food/FoodManager.h"
#include "engine/render/SpriteRenderer.h"

namespace quimbrell {
namespace {

constexpr float dishScale = 0.15f;
constexpr int dishOrder = 100;

}  // namespace

ENGINE_COMPONENT(ItemDishLocator);

void ItemDishLocator::Fields(engine::Archive& a) { a("layer", _layer); }

void ItemDishLocator::OnAwake() {
  node->localScale = engine::Vec3(dishScale);
  _spriteRenderer = node->Get<engine::SpriteRenderer>();
  if (!_spriteRenderer) return;
  _spriteRenderer->sorting.order = dishOrder;
  _spriteRenderer->SetEnabled(false);
  if (!_layer.empty()) _spriteRenderer->sorting.layer = _layer;
}

void ItemDishLocator::Relase() {
  if (_spriteRenderer) _spriteRenderer->SetEnabled(false);
  // Clearing the character is what makes IsReserved false again.
  _character = nullptr;
}

void ItemDishLocator::Reserve(engine::Ref<Character> character, const FoodInfo& food) {
  // Without a renderer the character is not recorded either, so IsReserved stays false.
  if (!_spriteRenderer) return;
  _spriteRenderer->sprite = _foodManager->GetTableSpriteOfFood(food);
  _spriteRenderer->SetEnabled(true);
  _character = character;
}

}  // namespace quimbrell
