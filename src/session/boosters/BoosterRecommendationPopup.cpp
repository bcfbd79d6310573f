/*
 * Offers one booster and leads back to the level's entry popup, with that booster selected or with
 * none. Init has to supply the type before OnStart, which picks the picture and text by it.
 */
#include "session/boosters/BoosterRecommendationPopup.h"

#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/PopupManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "session/boosters/BoosterShopPopup.h"
#include "session/entry/LevelEnterPopup.h"

namespace quimbrell {

ENGINE_COMPONENT(BoosterRecommendationPopup);

void BoosterRecommendationPopup::Fields(engine::Archive& a) {
  BoosterPopup::Fields(a);
  a("UseButton", UseButton);
}

void BoosterRecommendationPopup::OnStart() {
  ShowPicture(boosterType);
  popupInfo->SetLocalizationTextKey("ui.popup.boosterrecommendation.info." + engine::EnumName(boosterType));
  OnTap(UseButton, &BoosterRecommendationPopup::UseButtonClicked);
  OnTap(CloseButton, [this] { Retry({}); });
}

void BoosterRecommendationPopup::UseButtonClicked() {
  // With none held the shop opens and this popup stays, so a tap after buying finds the booster
  // and goes on to the retry.
  if (inventory->GetValue(boosterType) > 0) return Retry({boosterType});
  popupManager->Show<BoosterShopPopup>()->Init(boosterType);
}

void BoosterRecommendationPopup::Retry(std::vector<BoosterType> boosters) {
  Close();
  const auto entryPopup = popupManager->Show<LevelEnterPopup>();
  entryPopup->Init(true);
  entryPopup->PreSelectBoosters(std::move(boosters));
}

}  // namespace quimbrell
