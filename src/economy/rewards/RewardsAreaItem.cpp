/*
 * Fills one reward's icon, glow and amount, and keeps a copy of the reward for the area to submit
 * on exit.
 */
#include "economy/rewards/RewardsAreaItem.h"

#include "core/localization/time/TimeSpanUI.h"
#include "economy/exchange/ExchangeExtension.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

ENGINE_COMPONENT(RewardsAreaItem);

void RewardsAreaItem::Fields(engine::Archive& a) {
  a("root", root);
  a("animator", animator);
  a("type", type);
  a("icon", icon);
  a("glow", glow);
  a("text", text);
  a("timeSpan", timeSpan);
}

void RewardsAreaItem::Init(const ExchangeData& shown) {
  reward = shown;
  // Without a matching entry, icon and glow keep the sprites they already have, and the amount is
  // still shown.
  if (const ExchangeSprite* look = ExchangeSpriteCollection::Find(reward)) {
    icon->SetSprite(look->Sprite);
    glow->SetSprite(look->Glow);
  }
  ExchangeExtension::ShowValue(reward, *text, timeSpan.Get());
}

void RewardsAreaItem::GreyOut() {
  glow->node->SetActive(false);
  icon->look = engine::Look::Grey;
  // Channels run from 0 to 1, so this is about 0.83, 0.76 and 0.67. Nothing here undoes the grey;
  // RewardsArea builds new items on its next Init.
  icon->color = {212 / 255.f, 194 / 255.f, 170 / 255.f, 1};
}

}  // namespace quimbrell
