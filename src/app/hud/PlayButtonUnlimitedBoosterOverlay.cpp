/*
 * Looks through three unlimited boosters for the active one with the least time left, then shows
 * its sprite and countdown on the node. Refresh takes the manager as an argument and keeps no
 * result, so the caller decides when the choice is made again.
 */
#include "app/hud/PlayButtonUnlimitedBoosterOverlay.h"

#include "core/localization/time/SimpleTimeUI.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"

namespace quimbrell {

ENGINE_COMPONENT(PlayButtonUnlimitedBoosterOverlay);

void PlayButtonUnlimitedBoosterOverlay::Fields(engine::Archive& a) {
  a("simpleTimeUI", simpleTimeUI);
  a("boosterIcon", boosterIcon);
  a("bombAndFireworkSprite", bombAndFireworkSprite);
  a("rainbowSprite", rainbowSprite);
  a("doublePlanesSprite", doublePlanesSprite);
}

void PlayButtonUnlimitedBoosterOverlay::Refresh(const UnlimitedTypeManager& unlimited) {
  std::optional<int> soonest;
  for (const auto& [type, sprite] : {std::pair{UnlimitedType::BombAndFirework, bombAndFireworkSprite},
                                     {UnlimitedType::Rainbow, rainbowSprite},
                                     {UnlimitedType::DoublePlanes, doublePlanesSprite}}) {
    const int seconds = unlimited.IsActive(type) ? unlimited.GetRemainingTime(type) : 0;
    // With 300, 120 and 120 seconds left, the first is taken, the second replaces it and the third
    // is skipped, as a tie keeps the earlier entry. An inactive booster counts as 0 and drops out
    // here.
    if (seconds < 1 || (soonest && seconds >= *soonest)) continue;
    soonest = seconds;
    boosterIcon->SetSprite(sprite);
  }
  node->SetActive(soonest.has_value());
  if (soonest) simpleTimeUI->Set(*soonest);
}

}  // namespace quimbrell
