/*
 * Picks the sprites for smoothie glasses and thrown ice creams by drop or obstacle type. Both
 * glass classes load their sprites through ColorSprites and look them up there.
 */
#include "match3/view/blocks/BlockItems.h"

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace Match3 {

ENGINE_COMPONENT(SmoothieItem);
ENGINE_COMPONENT(SmoothieTweenItem);
ENGINE_COMPONENT(IceCreamTweenAnimationComponent);

void ColorSprites::Fields(engine::Archive& a) {
  // Needs one name for each slot of the sprites array, since the loop runs over the array's size.
  constexpr const char* names[] = {"color1", "color2", "color3", "color4", "color5", "color6"};
  for (std::size_t i = 0; i < sprites.size(); ++i) a(names[i], sprites[i]);
}

std::shared_ptr<engine::Sprite> ColorSprites::For(DropType type) const {
  // Colours count from 1 and the array from 0, so the colour with value 3 gets sprites[2], loaded
  // as color3.
  return IsColor(type) ? sprites[static_cast<int>(type) - 1] : nullptr;
}

void SmoothieItem::Fields(engine::Archive& a) {
  a("spriteRenderer", spriteRenderer);
  colors.Fields(a);
}

void SmoothieItem::SetItem(DropType type) {
  dropType = type;
  // A type that is no colour blanks the glass.
  spriteRenderer->sprite = colors.For(type);
}

void SmoothieTweenItem::Fields(engine::Archive& a) {
  a("image", image);
  colors.Fields(a);
}

void SmoothieTweenItem::SetItem(DropType type) {
  dropType = type;
  // Unlike SmoothieItem, this keeps the former image when the type is no colour.
  if (IsColor(type)) image->SetSprite(colors.For(type));
}

void IceCreamTweenAnimationComponent::Fields(engine::Archive& a) {
  a("Root", Root);
  a("rootSprite", rootSprite);
  a("iceCreamSprite", iceCreamSprite);
  a("IceCreamSpecialSSprite", IceCreamSpecialSSprite);
}

void IceCreamTweenAnimationComponent::SetSprite(ObstacleType type) {
  if (type == ObstacleType::IceCream1) rootSprite->sprite = iceCreamSprite;
  if (type == ObstacleType::IceCreamSpecial1) rootSprite->sprite = IceCreamSpecialSSprite;
}

}  // namespace Match3
