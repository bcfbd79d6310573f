/*
 * Shows a pack of the booster passed as the popup's first parameter, and grants it in OnClose.
 * Both buttons merely close the popup, so the reward has a single path. OnStart must have run by
 * then, as it sets both the type and the number to give.
 */
#include "session/boosters/BoosterClaimPopup.h"

#include "app/TutorialManager.h"
#include "core/tweens/UITweenHelper.h"
#include "data/logs/LogConstants.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

ENGINE_COMPONENT(BoosterClaimPopup);

void BoosterClaimPopup::Fields(engine::Archive& a) {
  BoosterPopup::Fields(a);
  a("ClaimButton", ClaimButton);
}

void BoosterClaimPopup::OnStart() {
  boosterType = Parameter<BoosterType>(0);
  buyAmount = ShowPack();
  OnTap(ClaimButton, &BoosterClaimPopup::Close);
  OnTap(CloseButton, &BoosterClaimPopup::Close);
}

void BoosterClaimPopup::OnClose() {
  BoosterPopup::OnClose();
  // Unclaimed, the pack is offered again.
  if (boosterType == BoosterType::None || node->GetScene().IsUnloading()) return;

  tutorials->CompleteTutorial(TutorialManager::ClaimFlagOf(boosterType));
  inventory->Process(ExchangeData::Of(boosterType, buyAmount), LogConstants::M3_BOOSTER_TUTORIAL_REWARD,
                     static_cast<int>(boosterType));
  // The icon starts from this node for every booster type, even when another picture is the one
  // showing.
  tweenHelper->CreateBoosterTween(boosterType, bombFireworkObj->Position());
  // None matches no picture, so all of them disappear as the icon takes off.
  ShowPicture(BoosterType::None);
}

}  // namespace quimbrell
