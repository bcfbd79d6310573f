#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class Label;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class AdsManager;
class ExchangeManager;
class InventoryManager;
class LifeManager;
class LocalizedLabelUI;
class TimeDifferenceUI;
class UnlimitedTypeManager;

// Shows the lives and when the next one comes, and offers hours of unlimited lives for a video.
// Opened from the popup for too few stars, it brings that one back when it closes.
class LivesPopup : public BasePopup {
 public:
  static constexpr char PopupName[] = "LivesPopup";
  static constexpr char FullTitleTranslation[] = "ui.popup.lives.title.full";
  static constexpr char RefillitleTranslation[] = "ui.popup.lives.title.refill";

  static constexpr char NoStarPopupName[] = "NoStarPopup";

  void Fields(engine::Archive& a) override;
  void Init(bool openedFromNoStarPopup) { _openedFromNoStarPopup = openedFromNoStarPopup; }
  void OnClose() override;

  // Fills the lives up for coins, and calls the request's callback. This edition hides its button.
  void RefillLives();
  // Open the life request popup; their buttons stay hidden in this edition.
  void AskForLives();
  void SendLife();

 private:
  void OnStart() override;
  void DisplayLifeGain();
  void WatchVideo();

  engine::Inject<LifeManager> lifeManager;
  engine::Inject<UnlimitedTypeManager> unlimited;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<AdsManager> adsManager;
  engine::Inject<ExchangeManager> exchangeManager;
  engine::Inject<engine::SignalBus> signalBus;

  engine::Ref<engine::Button> CloseButton, RefillButton, RewardADBtn, SendLifeButton, AskForLifeButton;
  engine::Ref<LocalizedLabelUI> Title, NextText;
  engine::Ref<engine::Label> Life;
  engine::Ref<TimeDifferenceUI> Time;
  engine::Ref<engine::Node> LivesFull, NextIn, InfiniteImage;
  bool _openedFromNoStarPopup = false;
};

}  // namespace quimbrell
