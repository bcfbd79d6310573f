/*
 * Presents one package for sale: the running offer, a requested one that it activates, or the
 * starter pack. OnStart calls Present, which hides the HUD and the characters, picks the offer,
 * splits its rewards into coins and items and hands the items to the layout. A tap on the buy
 * button blocks the buttons until a payment signal arrives. The popup closes on either payment
 * result or when its offer ends, and OnClose undoes the hiding, the blocking and the
 * subscriptions.
 */
#include "liveops/offers/SpecialOfferPopup.h"

#include "app/hud/HudDisplaySignal.h"
#include "app/loading/LoadingPanel.h"
#include "backend/sdk/payment/NimbPaymentManager.h"
#include "backend/sdk/payment/PackageExtension.h"
#include "backend/sdk/payment/PaymentSignals.h"
#include "characters/character/CharacterManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/localization/time/SimpleTimeUI.h"
#include "core/localization/time/TimeSpanUI.h"
#include "data/logs/LogManager.h"
#include "economy/exchange/ExchangeExtension.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Ui.h"
#include "liveops/bank/PaymentHandler.h"

namespace quimbrell {

ENGINE_COMPONENT(SpecialOfferItem);
ENGINE_COMPONENT(SpecialOfferBoosterLayout);
ENGINE_COMPONENT(SpecialOfferPopup);

namespace {
constexpr char hudKey[] = "SpecialOfferPopup";
constexpr float closeButtonDelay = 0.8f;
}  // namespace

void SpecialOfferItem::Fields(engine::Archive& a) {
  a("Image", Image);
  a("Label", Label);
  a("TimeSpanUI", TimeSpanUI);
}

void SpecialOfferItem::SetData(const ExchangeData& exchange) {
  Image->SetSprite(ExchangeExtension::GetSprite(exchange));
  ExchangeExtension::ShowValue(exchange, *Label, TimeSpanUI.Get());
}

void SpecialOfferBoosterLayout::Fields(engine::Archive& a) {
  a("SpecialOfferItems", SpecialOfferItems);
  a("SingleSpecialOfferItem", SingleSpecialOfferItem);
}

// Only stores the rewards; OnStart draws them. Too many are refused with an exception, which
// SpecialOfferPopup::OnStart catches when it comes from Present.
void SpecialOfferBoosterLayout::Init(std::vector<ExchangeData> rewards) {
  if (rewards.size() > MaxRewards)
    throw std::invalid_argument(
        fmt::format("An offer shows at most {} rewards, not {}", MaxRewards, rewards.size()));
  _rewards = std::move(rewards);
}

// Draws once from what Init stored, so Init has to come first. One reward uses the single item;
// three switch it off, fill items 0 to 2 and hide the rest; none hides everything.
void SpecialOfferBoosterLayout::OnStart() {
  SingleSpecialOfferItem->node->SetActive(_rewards.size() == 1);
  if (_rewards.size() == 1) SingleSpecialOfferItem->SetData(_rewards.front());
  const bool isSmall = _rewards.size() > 1;
  for (std::size_t i = 0; i < SpecialOfferItems.size(); ++i) {
    const bool isShown = isSmall && i < _rewards.size();
    SpecialOfferItems[i]->node->SetActive(isShown);
    if (isShown) SpecialOfferItems[i]->SetData(_rewards[i]);
  }
}

PopupData SpecialOfferPopup::Request(std::string templateName, std::vector<std::any> parameters,
                                     int priority) {
  return PopupData(TemplateName, std::move(templateName), priority, nullptr, std::move(parameters));
}

void SpecialOfferPopup::Fields(engine::Archive& a) {
  a("BuyButton", BuyButton);
  a("CloseButton", CloseButton);
  a("OffAmount", OffAmount);
  a("Title", Title);
  a("SpecialOfferBoosterLayout", SpecialOfferBoosterLayout);
  a("CoinText", CoinText);
  a("Timer", Timer);
  a("TimeArea", TimeArea);
}

void SpecialOfferPopup::OnStart() {
  try {
    Present();
  } catch (const std::exception& error) {
    LogManager::sendLogErrorEvent(fmt::format("SpecialOfferPopup cannot show its offer: {}", error.what()),
                                  LogPriority::HIGH, "SpecialOfferPopup", "Start");
    // Present may have hidden the HUD and the characters before it threw, so a failure takes the
    // same way out as a tap on the close button.
    OnCloseButtonClicked();
  }
}

void SpecialOfferPopup::Present() {
  signalBus->Fire(HudDisplaySignal::CreateHideAll(hudKey));
  if (characters) {
    characters->HideCharacters(hudKey);
    // Remembers that the characters were hidden here, so that OnClose shows them again only in
    // that case.
    isHolding = true;
  }
  OnTap(CloseButton, &SpecialOfferPopup::OnCloseButtonClicked);
  OnTap(BuyButton, &SpecialOfferPopup::OnBuyButtonClicked);
  signalBus->Subscribe<SpecialOfferSignal>(this, &SpecialOfferPopup::OnSpecialOfferChanged);
  signalBus->Subscribe<NimbCore::PaymentSuccessSignal>(this, [this] { OnPaymentResult(); });
  signalBus->Subscribe<NimbCore::PaymentFailSignal>(this, [this] { OnPaymentResult(); });
  Title->SetLocalizationTextKey("ui.popup.specialoffer.title");
  TimeArea->SetActive(true);

  // The running offer wins over whatever was asked for.
  const std::any* first = Data->Parameters.empty() ? nullptr : &Data->Parameters.front();
  // The pointer form of any_cast gives null for another type or an empty value and does not throw.
  // The starter pack relies on this with its empty first parameter.
  const auto* requested = first ? std::any_cast<SpecialOffer>(first) : nullptr;
  if (const SpecialOffer* active = offers->GetActiveSpecialOffer()) {
    _specialOffer = *active;
  } else if (requested) {
    _specialOffer = *requested;
    // Activation also starts the timer, so it has to come before the countdown is read below.
    offers->ActivateSpecialOffer(_specialOffer);
  } else {
    _specialOffer = SpecialOffer{};
    _specialOffer.PaymentPackage = Parameter<Core::Model::Package>(1);
    // The starter pack is not in the catalogue; -1 keeps the signals of catalogue offers, numbered
    // from 1, from closing it.
    _specialOffer.OfferNo = -1;
    _specialOffer.OffAmount = Parameter<int>(2);
    Title->SetLocalizationTextKey(
        NimbCore::PackageExtension::GetAppData(*_specialOffer.PaymentPackage).Title);
    TimeArea->SetActive(false);
  }

  const std::optional<std::vector<ExchangeData>> converted =
      _specialOffer.PaymentPackage ? PaymentHandler::PackageToExchange(*_specialOffer.PaymentPackage)
                                   : std::nullopt;
  // An offer without a package ends up here as well; the exception reaches OnStart, which logs it
  // and closes the popup.
  if (!converted || converted->empty())
    throw engine::Error("the offer's package grants nothing that it knows");
  std::vector<ExchangeData> rewards = *converted;

  OffAmount->SetReplacementList({"OffAmount", _specialOffer.OffAmount});
  const auto coins = std::ranges::find_if(rewards, [](const ExchangeData& reward) {
    return reward.Type == ExchangeType::Score && reward.SubType == static_cast<int>(ScoreType::Coin);
  });
  // Coins get their own text and leave the list: 500 coins and two boosters show "500" and pass
  // two rewards to the layout. The value has to be read before the erase, which invalidates the
  // iterator. Without coins the text is 0.
  CoinText->SetText(std::to_string(coins == rewards.end() ? 0 : coins->Value));
  if (coins != rewards.end()) rewards.erase(coins);
  SpecialOfferBoosterLayout->Init(std::move(rewards));
  Timer->Set(offers->GetActiveOfferTimeLeft());
  AnimateCloseButton();
}

void SpecialOfferPopup::AnimateCloseButton() {
  // OnEscapePressed looks at this same active state, so for the first 0.8 seconds the popup cannot
  // be left that way either.
  CloseButton->node->SetActive(false);
  engine::tween::DelayedCall(this, closeButtonDelay, [this] {
    CloseButton->node->SetActive(true);
    if (const auto animator = CloseButton->node->Get<engine::Animator>())
      animator->Play("ButtonRegular_Released");
  }).SetUnscaled();
}

void SpecialOfferPopup::OnBuyButtonClicked() {
  // Ignores further taps while a purchase is under way.
  if (isBlocked || !_specialOffer.PaymentPackage) return;
  BlockButtons();
  // A result may come within the call; it unblocks and closes the popup then.
  payments->BuyPackage(*_specialOffer.PaymentPackage);
}

// Success and failure end alike here; recording a bought offer is left to
// SpecialOfferManager::OnPaymentSuccess.
void SpecialOfferPopup::OnPaymentResult() {
  UnblockButtons();
  Close();
}

void SpecialOfferPopup::OnSpecialOfferChanged(const SpecialOfferSignal& signal) {
  // The test of IsStarted matters because the activation in Present fires this signal with the
  // same number while the popup is still being set up.
  if (signal.SpecialOffer.OfferNo == _specialOffer.OfferNo && !signal.IsStarted) Close();
}

// Also while a purchase waits for the channel, which may never answer: the popup's close takes the loading
// overlay with it, and a result that comes later is still granted and announced.
void SpecialOfferPopup::OnEscapePressed() {
  if (CloseButton->node->IsActiveSelf()) Close();
}

void SpecialOfferPopup::BlockButtons() {
  isBlocked = true;
  LoadingPanel::Show();
  CloseButton->SetInteractable(false);
  BuyButton->SetInteractable(false);
}

void SpecialOfferPopup::UnblockButtons() {
  // Both a payment result and OnClose come through here. The exchange lets only the first of them
  // act, so each LoadingPanel::Show is matched by one Hide.
  if (!std::exchange(isBlocked, false)) return;
  LoadingPanel::Hide();
  CloseButton->SetInteractable(true);
  BuyButton->SetInteractable(true);
}

void SpecialOfferPopup::OnClose() {
  UnblockButtons();
  BasePopup::OnClose();
  signalBus->Unsubscribe<NimbCore::PaymentSuccessSignal>(this);
  signalBus->Unsubscribe<NimbCore::PaymentFailSignal>(this);
  // Uses the same key as the hiding in Present, so the two requests belong together.
  signalBus->Fire(HudDisplaySignal::CreateShowAll(hudKey));
  if (isHolding && characters) characters->ShowCharacters(hudKey);
  isHolding = false;
  signalBus->Unsubscribe<SpecialOfferSignal>(this);
}

}  // namespace quimbrell
