#pragma once

#include "session/boosters/BoosterPopup.h"

namespace engine {
class Template;
}  // namespace engine

namespace Match3 {
class LevelManager;
}  // namespace Match3

namespace quimbrell {

class BoosterShopHud;

// Sells a pack of one booster for coins, before or during a level.
class BoosterShopPopup : public BoosterPopup {
 public:
  void Init(BoosterType type) { boosterType = type; }

  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override { ClosePopup(); }
  void OnClose() override;

 private:
  void OnStart() override;
  void BuyButtonClicked();
  void ClosePopup();
  engine::Json LogExtras() const;

  engine::Inject<Match3::LevelManager> levelManager;

  engine::Ref<engine::Button> BuyButton;
  engine::Ref<engine::Label> priceText;
  std::shared_ptr<engine::Template> boosterShopHudTemplate;

  engine::Ref<BoosterShopHud> boosterShopHud;
  int price = 0;
  int buyAmount = 0;
  bool popupClosed = false;  // already while the coin strip slides away
};

}  // namespace quimbrell
