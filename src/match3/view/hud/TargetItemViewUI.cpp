/*
 * Puts the picture of a goal's type on an image. Icons come from the shared TargetSprites asset,
 * while a few types have another sprite, held by DropManager, for their flight. SetDropType tries
 * the flight sprite first if asked to and otherwise falls back to the icon.
 */
#include "match3/view/hud/TargetItemViewUI.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "match3/model/drops/DropManager.h"
#include "match3/rules/goals/TargetManager.h"

namespace Match3 {
namespace {

// Null for a type that flies as its icon.
std::shared_ptr<engine::Sprite> FlightSprite(TargetType type) {
  switch (type) {
    case TargetType::Almond:
      return DropManager::Instance->almondTweenSprite;
    case TargetType::IceCream:
      return DropManager::Instance->iceCreamTweenSprite;
    case TargetType::IceCreamSpecial:
      return DropManager::Instance->iceCreamSpecialTweenSprite;
    default:
      return nullptr;
  }
}

}  // namespace

ENGINE_ASSET(TargetSprites);
ENGINE_COMPONENT(TargetItemViewUI);

std::shared_ptr<engine::Sprite> TargetSprites::For(TargetType type) {
  const auto& all = engine::Assets::Load<TargetSprites>("TargetSprites")->sprites;
  // Looked up with find, so a type without an entry gives null and the shared map does not grow.
  const auto found = all.find(type);
  return found == all.end() ? nullptr : found->second;
}

void TargetSprites::Fields(engine::Archive& a) {
  // Each name in the enum becomes a field of the asset, so a new target type gets its slot without
  // a change here. Indexing creates the entry, which can hold a null sprite.
  for (const auto& [name, value] : DescribeEnum(TargetType{}).entries) a(name, sprites[TargetType(value)]);
}

void TargetItemViewUI::Fields(engine::Archive& a) { a("dropSpriteRenderer", dropSpriteRenderer); }

void TargetItemViewUI::SetDropType(const TargetModel& goal) { SetDropType(goal.targetType); }

void TargetItemViewUI::SetDropType(TargetType type, bool isTween) {
  dropSpriteRenderer->SetEnabled(true);
  auto sprite = isTween ? FlightSprite(type) : nullptr;
  // Covers both a plain icon and a flight for a type that has no flight sprite.
  if (!sprite) sprite = TargetSprites::For(type);
  // With no sprite at all, the image keeps the one it had, though it has been enabled above.
  if (sprite) dropSpriteRenderer->SetSprite(std::move(sprite));
}

}  // namespace Match3
