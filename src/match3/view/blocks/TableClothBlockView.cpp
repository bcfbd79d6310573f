/*
 * Fits a table cloth's collider, border and target base to its size in squares, and shows what it
 * collects with an amount. SetView handles size and target together, while RefreshAmount touches
 * the number alone.
 */
#include "match3/view/blocks/TableClothBlockView.h"

#include "engine/Engine.h"
#include "engine/input/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "match3/view/borders/TableClothBordersView.h"
#include "match3/view/hud/TargetItemViewUI.h"

namespace Match3 {
namespace {

bool ClothCanCollect(TargetType type) {
  using enum TargetType;
  constexpr TargetType others[] = {CookieAnimal1, Gnome,    Almond, Candle,   Coconut,         IceCube,
                                   Breadster,     Cupcake,  Honey,  IceCream, IceCreamSpecial, Jam,
                                   Carpet,        Smoothie, Bowl,   PopCorn};
  // The range test relies on Color1 to Color6 standing next to each other in the enum; a value put
  // between them would count as collectable.
  return (type >= Color1 && type <= Color6) || std::ranges::count(others, type) > 0;
}

}  // namespace

ENGINE_COMPONENT(TableClothTargetView);
ENGINE_COMPONENT(TableClothBlockView);

void TableClothTargetView::Fields(engine::Archive& a) { a("spriteRenderer", spriteRenderer); }

void TableClothTargetView::SetView(TargetType type) {
  if (ClothCanCollect(type)) spriteRenderer->sprite = TargetSprites::For(type);
}

void TableClothBlockView::Fields(engine::Archive& a) {
  BlockView::Fields(a);
  a("bordersView", bordersView);
  a("targetBase", targetBase);
  a("targetView", targetView);
  a("amountText", amountText);
  a("collider", collider);
}

void TableClothBlockView::SetView(int width, int height, TargetType targetType) {
  // The node stands on the centre of the top-left square, so a cloth of 3 by 2 has its middle at
  // (1, -0.5): columns at x 0 to 2, rows at y 0 and -1.
  const engine::Vec3 centre(width / 2.f - 0.5f, 0.5f - height / 2.f, 0);
  collider->center = centre;
  collider->size = {width, height, 0};
  targetBase->localPosition = centre;
  bordersView->Set(width, height);
  targetView->SetView(targetType);
}

void TableClothBlockView::RefreshAmount(int amount) { amountText->SetText(std::to_string(amount)); }

}  // namespace Match3
