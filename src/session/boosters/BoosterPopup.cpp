/*
 * Fills in the parts that popups about a single booster have in common. Texts and pack size are
 * looked up by keys built from the enumerator's name, so renaming a BoosterType value also changes
 * the keys that must exist in the configuration and the localization.
 */
#include "session/boosters/BoosterPopup.h"

#include "core/config/GameConfigurationManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

void BoosterPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("bombFireworkObj", bombFireworkObj);
  a("doublePlaneObj", doublePlaneObj);
  a("rainbowObj", rainbowObj);
  a("hammerObj", hammerObj);
  a("rainbowHammerObj", rainbowHammerObj);
  a("popupTitle", popupTitle);
  a("popupInfo", popupInfo);
  a("amountText", amountText);
}

void BoosterPopup::ShowPicture(BoosterType type) {
  bombFireworkObj->SetActive(type == BoosterType::BombAndFirework);
  doublePlaneObj->SetActive(type == BoosterType::DoublePlanes);
  rainbowObj->SetActive(type == BoosterType::Rainbow);
  hammerObj->SetActive(type == BoosterType::Hammer);
  rainbowHammerObj->SetActive(type == BoosterType::RainbowHammer);
}

int BoosterPopup::ShowPack() {
  ShowPicture(boosterType);
  // Without a booster there is no key to build, so the texts keep what they had.
  if (boosterType == BoosterType::None) return 0;

  const std::string name = engine::EnumName(boosterType);
  // For Hammer the key is "BuyAmount.Booster.Hammer"; with no such entry the pack holds 3 and the
  // label reads "x3".
  const int packSize = configuration->GetIntConfiguration("BuyAmount.Booster." + name, 3);
  popupTitle->SetLocalizationTextKey("ui.popup.boostershop.title." + name);
  popupInfo->SetLocalizationTextKey("ui.popup.boostershop.info." + name);
  amountText->SetText(fmt::format("x{}", packSize));
  return packSize;
}

}  // namespace quimbrell
