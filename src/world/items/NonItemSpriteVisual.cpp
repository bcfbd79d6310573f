/*
 * Loads atlas sprites into decoration that is not an item, matching renderers and paths by
 * position. PreProcess decides which renderers remain and in what order, so the paths have to
 * follow that order.
 */
#include "world/items/NonItemSpriteVisual.h"

#include "engine/render/SpriteRenderer.h"
#include "world/areas/MapAreaComponent.h"
#include "world/atlases/AtlasManager.h"
#include "world/items/MapItemLooks.h"

namespace quimbrell {

ENGINE_COMPONENT(NonItemSpriteVisual);

void NonItemSpriteVisual::Fields(engine::Archive& a) {
  a("spriteRenderers", spriteRenderers);
  a("spritePaths", spritePaths);
  a("_area", _area);
}

void NonItemSpriteVisual::OnAwake() {
  if (!_area) _area = node->GetInParent<MapAreaComponent>();  // the area's root is not named in templates
}

void NonItemSpriteVisual::OnStart() { LoadAsset(); }

void NonItemSpriteVisual::LoadAsset() {
  if (spritePaths.empty() || !atlasManager) return;
  // Decoration outside any area counts as unlocked.
  const bool isUnlocked = !_area || _area->IsUnlocked();
  // Stops at the shorter list, so a renderer without a path keeps its sprite.
  for (size_t i = 0; i < spriteRenderers.size() && i < spritePaths.size(); ++i) {
    if (spriteRenderers[i]) atlasManager->SetAreaSprite(spriteRenderers[i], spritePaths[i], isUnlocked);
  }
}

void NonItemSpriteVisual::PreProcess() {
  for (const auto& renderer : node->GetAllInChildren<engine::SpriteRenderer>(true)) {
    if (!looks::IsActiveInHierarchy(*renderer->node) || !renderer->sprite) renderer->DestroyComponent();
  }
  spriteRenderers.clear();
  // Tests again, so a removed renderer that this search might still find is not listed.
  for (const auto& renderer : node->GetAllInChildren<engine::SpriteRenderer>(true)) {
    if (looks::IsActiveInHierarchy(*renderer->node) && renderer->sprite) spriteRenderers.push_back(renderer);
  }
  _area = node->GetInParent<MapAreaComponent>();
}

}  // namespace quimbrell
