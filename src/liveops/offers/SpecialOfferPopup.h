#pragma once

#include "core/popups/BasePopup.h"
#include "economy/ExchangeData.h"
#include "liveops/offers/SpecialOfferManager.h"

namespace engine {
class Image;
class Label;
class SignalBus;
}  // namespace engine
namespace NimbCore {
class NimbPaymentManager;
struct PaymentFailSignal;
}  // namespace NimbCore

namespace quimbrell {

class CharacterManager;
class LocalizedLabelUI;
class SimpleTimeUI;
class TimeSpanUI;

// One reward of an offer: its picture and amount, or its duration.
class SpecialOfferItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetData(const ExchangeData& exchange);

 private:
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::Label> Label;
  engine::Ref<TimeSpanUI> TimeSpanUI;
};

// The offer's rewards beside its coins: one large, or up to four small.
class SpecialOfferBoosterLayout : public engine::Component {
 public:
  static constexpr std::size_t MaxRewards = 4;

  void Fields(engine::Archive& a) override;
  // Throws for more than four.
  void Init(std::vector<ExchangeData> rewards);

 private:
  void OnStart() override;

  std::vector<engine::Ref<SpecialOfferItem>> SpecialOfferItems;
  engine::Ref<SpecialOfferItem> SingleSpecialOfferItem;
  std::vector<ExchangeData> _rewards;
};

// Sells a special offer, or the starter pack. Opening it for an offer is what starts that offer's time.
// Its request holds the offer, or nothing, the starter package and its discount.
class SpecialOfferPopup : public BasePopup {
 public:
  static constexpr char TemplateName[] = "SpecialOfferPopup";
  static constexpr char StarterPackCategory[] = "starter_pack";

  // Shown under its own name, from the template of that name.
  static PopupData Request(std::string templateName, std::vector<std::any> parameters, int priority = 100);

  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override;
  void OnClose() override;

 private:
  void OnStart() override;
  void Present();
  void OnBuyButtonClicked();
  void OnCloseButtonClicked() { Close(); }
  void OnSpecialOfferChanged(const SpecialOfferSignal& signal);
  void OnPaymentResult();
  void BlockButtons();
  void UnblockButtons();
  void AnimateCloseButton();

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<SpecialOfferManager> offers;
  engine::Inject<NimbCore::NimbPaymentManager> payments;
  engine::InjectOptional<CharacterManager> characters;

  engine::Ref<engine::Button> BuyButton;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<LocalizedLabelUI> OffAmount;
  engine::Ref<LocalizedLabelUI> Title;
  engine::Ref<SpecialOfferBoosterLayout> SpecialOfferBoosterLayout;
  engine::Ref<engine::Label> CoinText;
  engine::Ref<SimpleTimeUI> Timer;
  engine::Ref<engine::Node> TimeArea;

  SpecialOffer _specialOffer;
  bool isHolding = false;
  bool isBlocked = false;
};

}  // namespace quimbrell
