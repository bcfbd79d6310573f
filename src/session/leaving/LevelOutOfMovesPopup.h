#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class Label;
class Template;
}  // namespace engine

namespace Match3 {
class LevelManager;
class OutOfMovesOfferManager;
struct OutOfMovesOfferInfo;
}  // namespace Match3

namespace quimbrell {

class AdsManager;
class BoosterShopHud;
class LifeManager;
class LoadingManager;
class LocalizedLabelUI;
class Match3ResultTracker;
class OutOfMovesOfferLayoutsController;
class TipManager;
class WeeklyEventManager;

// Offers more moves for coins or a video. Closing it gives the level up.
class LevelOutOfMovesPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override { CloseButtonClicked(); }  // the cross: gives up

 private:
  void OnStart() override;
  void ShowOffer();
  void ShowDeliveryWarning();

  void PlayButtonClicked();
  void AdButtonClicked();
  void CloseButtonClicked();
  void ClosePopup();
  void OfferRetry();

  engine::Inject<Match3::OutOfMovesOfferManager> offerManager;
  engine::Inject<Match3::LevelManager> levelManager;
  engine::Inject<Match3ResultTracker> resultTracker;
  engine::Inject<LifeManager> lifeManager;
  engine::Inject<LoadingManager> loadingManager;
  engine::Inject<AdsManager> adsManager;
  engine::Inject<TipManager> tipManager;
  engine::Inject<WeeklyEventManager> weeklyEvents;

  engine::Ref<engine::Button> CloseButton, PlayOnButton, AdButton;
  engine::Ref<engine::Node> RemainPanel;
  std::shared_ptr<engine::Template> remainItemTemplate;
  engine::Ref<engine::Node> offerArea;
  engine::Ref<engine::Label> priceText;
  engine::Ref<OutOfMovesOfferLayoutsController> offerLayoutsController;
  std::shared_ptr<engine::Template> boosterShopHudTemplate;
  engine::Ref<engine::Node> deliveryWarning;
  engine::Ref<LocalizedLabelUI> deliveryWarningText;

  const Match3::OutOfMovesOfferInfo* offerInfo = nullptr;
  engine::Ref<BoosterShopHud> boosterShopHud;
  bool isDecided = false;  // the player has paid, watched or given up: nothing else counts any more
};

}  // namespace quimbrell
