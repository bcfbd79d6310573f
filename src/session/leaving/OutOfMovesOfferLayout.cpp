/*
 * Presents an out-of-moves offer in the layout whose number of places equals its number of
 * power-up kinds. The controller and the chosen layout both go through PowerUpsOf, so the layout
 * picked and the places filled agree.
 */
#include "session/leaving/OutOfMovesOfferLayout.h"

#include "engine/ui/Ui.h"
#include "match3/rules/boosters/OutOfMovesOfferManager.h"

namespace quimbrell {

namespace {

using Kind = OutOfMovesOfferBoosterItem::Kind;

// Amounts of 0 or less are dropped and the order of Kind is kept: plane 1, firework 0, bomb 2,
// rainbow 0 gives Plane 1 and Bomb 2, hence the layout with two places.
std::vector<std::pair<Kind, int>> PowerUpsOf(const Match3::OutOfMovesOfferInfo& offer) {
  std::vector<std::pair<Kind, int>> amounts = {{Kind::Plane, offer.planeAmount},
                                               {Kind::Firework, offer.fireworkAmount},
                                               {Kind::Bomb, offer.bombAmount},
                                               {Kind::Rainbow, offer.rainbowAmount}};
  std::erase_if(amounts, [](const auto& entry) { return entry.second <= 0; });
  return amounts;
}

}  // namespace

ENGINE_COMPONENT(OutOfMovesOfferBoosterItem);
ENGINE_COMPONENT(OutOfMovesOfferLayout);
ENGINE_COMPONENT(OutOfMovesOfferLayoutsController);

void OutOfMovesOfferBoosterItem::Fields(engine::Archive& a) {
  a("amountText", amountText);
  a("icon", icon);
  a("plane", sprites[0]);
  a("firework", sprites[1]);
  a("bomb", sprites[2]);
  a("rainbow", sprites[3]);
}

void OutOfMovesOfferBoosterItem::Set(Kind kind, int amount) {
  amountText->SetText(fmt::format("x{}", amount));
  amountText->node->SetActive(amount > 1);
  // The enum value is the index, so Fields must fill sprites in the order of Kind.
  icon->SetSprite(sprites[static_cast<std::size_t>(kind)]);
}

void OutOfMovesOfferLayout::Fields(engine::Archive& a) {
  a("movesText", movesText);
  a("boosterItems", boosterItems);
}

void OutOfMovesOfferLayout::SetOffer(const Match3::OutOfMovesOfferInfo& offer) {
  movesText->SetText(fmt::format("+{}", offer.moveAmount));
  // The call to at throws if the layout holds fewer items than the offer has kinds.
  for (std::size_t place = 0; const auto& [kind, amount] : PowerUpsOf(offer))
    boosterItems.at(place++)->Set(kind, amount);
}

void OutOfMovesOfferLayoutsController::Fields(engine::Archive& a) {
  a("noBoosterLayout", layouts[0]);
  a("oneBoosterLayout", layouts[1]);
  a("twoBoosterLayout", layouts[2]);
  a("threeBoosterLayout", layouts[3]);
}

void OutOfMovesOfferLayoutsController::SetOffer(const Match3::OutOfMovesOfferInfo& offer) {
  const std::size_t kinds = PowerUpsOf(offer).size();
  for (std::size_t places = 0; places < layouts.size(); ++places)
    layouts[places]->node->SetActive(places == kinds);
  // Four kinds match no layout: the loop has then hidden them all, and this test keeps the index
  // inside the array.
  if (kinds < layouts.size()) layouts[kinds]->SetOffer(offer);
}

}  // namespace quimbrell
