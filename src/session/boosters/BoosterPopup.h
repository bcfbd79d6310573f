#pragma once

#include "core/popups/BasePopup.h"
#include "economy/ExchangeData.h"

namespace engine {
class Label;
}  // namespace engine

namespace quimbrell {

class GameConfigurationManager;
class InventoryManager;
class LocalizedLabelUI;

// What the popups about one booster share: its picture, its name and what it does.
class BoosterPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;

 protected:
  // Shows the picture of that booster and no other.
  void ShowPicture(BoosterType type);
  // The picture and texts of a pack of `boosterType`. Gives the number in it.
  int ShowPack();

  engine::Inject<InventoryManager> inventory;
  engine::Inject<GameConfigurationManager> configuration;

  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Node> bombFireworkObj;
  engine::Ref<LocalizedLabelUI> popupInfo;

  BoosterType boosterType = BoosterType::None;

 private:
  engine::Ref<engine::Node> doublePlaneObj, rainbowObj, hammerObj, rainbowHammerObj;
  engine::Ref<LocalizedLabelUI> popupTitle;
  engine::Ref<engine::Label> amountText;
};

}  // namespace quimbrell
