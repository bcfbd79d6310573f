/*
 * Draws a coin sprite on its node as a billboard; Init sets it up hidden, and showing or hiding
 * only toggles the renderer.
 */
#include "characters/coins/TableCoin.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/world/Billboard.h"

namespace quimbrell {

ENGINE_COMPONENT(TableCoin);

void TableCoin::Init(std::shared_ptr<engine::Sprite> sprite) {
  _sprite = sprite ? std::move(sprite) : engine::Assets::Load<engine::Sprite>("characters/TableCoin");
  node->localScale = engine::Vec3(1);
  // GetOrAdd lets Init run again on the same node without doubling its components.
  node->GetOrAdd<engine::Billboard>();
  _spriteRenderer = node->GetOrAdd<engine::SpriteRenderer>();
  _spriteRenderer->sprite = _sprite;
  _spriteRenderer->sorting.layer = "Cafe.World";
  _spriteRenderer->sorting.order = 100;
  HideCoin();
}

void TableCoin::ShowCoin() {
  if (_spriteRenderer) _spriteRenderer->SetEnabled(true);
}

void TableCoin::HideCoin() {
  if (_spriteRenderer) _spriteRenderer->SetEnabled(false);
}

// Before Init there is no renderer, so this is false and the show and hide calls do nothing.
bool TableCoin::IsShown() const { return _spriteRenderer && _spriteRenderer->IsEnabled(); }

}  // namespace quimbrell
