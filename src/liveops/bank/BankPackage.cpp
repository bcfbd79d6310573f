/*
 * Fills the entries of the bank and grants a package through the video button. The base entry
 * checks that the package can be turned into rewards, then sets the coin label, the icon and the
 * button; the special entry runs that first and adds the title and the items. The button passes
 * the ads manager a callback that makes the grant and plays the sound.
 */
#include "liveops/bank/BankPackage.h"

#include "backend/sdk/payment/AdsManager.h"
#include "backend/sdk/payment/PackageExtension.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/sound/SoundManager.h"
#include "economy/exchange/ExchangeExtension.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "liveops/bank/PaymentHandler.h"

namespace quimbrell {

using Core::Model::Package;

namespace {

// The picture of a package, by its reference id.
constexpr std::pair<const char*, const char*> iconTemplates[] = {
    {"coin_01", "MainUI/BankPackageIcons/UI_payment_icon_coin2"},
    {"google_offer_1", "MainUI/BankPackageIcons/UI_payment_icon_coin11"},
};

}  // namespace

void BankPackageAppData::Fields(engine::Archive& a) {
  a("BestPrice", BestPrice);
  a("MostPopular", MostPopular);
  a("SpriteName", SpriteName);
  a("Title", Title);
}

ENGINE_COMPONENT(BankPackageItem);
ENGINE_COMPONENT(BankSpecialPackage);

void BankPackageItem::Fields(engine::Archive& a) {
  a("ItemImage", ItemImage);
  a("ItemAmount", ItemAmount);
  a("UnlimitedLifeLocalizedLabelUi", UnlimitedLifeLocalizedLabelUi);
}

void BankPackageItem::Init(const ExchangeData& exchange) {
  const bool isUnlimited = exchange.Type == ExchangeType::Unlimited;
  ItemImage->SetSprite(ExchangeExtension::GetSprite(exchange));
  // Both labels are filled but only one is visible: the count, or the duration for an unlimited
  // reward.
  ItemAmount->node->SetActive(!isUnlimited);
  ItemAmount->SetText(fmt::format("x{}", exchange.Value));
  UnlimitedLifeLocalizedLabelUi->node->SetActive(isUnlimited);
  // The value is in seconds and the text takes hours, so 7200 becomes 2.
  UnlimitedLifeLocalizedLabelUi->SetLocalizationTextKey("ui.popup.bank.unlimited",
                                                        {"Time", exchange.Value / 3600});
}

void BankPackageBase::Fields(engine::Archive& a) {
  a("AdButton", AdButton);
  a("CoinAmountLabel", CoinAmountLabel);
  a("IconContainer", IconContainer);
}

void BankPackageBase::Init(const Package& package) {
  const std::string coins = package.amount.value_or("");
  // Checked before anything is set up, so a hidden entry has no handler on its button.
  if (!engine::ParseNumber<int>(coins) || !PaymentHandler::PackageToExchange(package))
    return node->SetActive(false);

  CoinAmountLabel->SetText(coins);
  InitAppData(package);
  // The grant does not depend on the bank being open still.
  AdButton->onClick.Subscribe(this, [ads = adsManager.GetRef(), sounds = soundManager.GetRef(), package] {
    // The inner callback copies the package and both managers once more, so it needs nothing from
    // this entry when it runs.
    ads->ShowAd("", ads, [=] {
      ads->Grant(package);
      sounds->PlaySound("reward");
    });
  });
}

void BankPackageBase::InitAppData(const Package& package) {
  for (const auto& [referenceId, icon] : iconTemplates) {
    // A package whose id is not in the table gets no icon from here.
    if (package.referenceId == referenceId) engine::Instantiate(icon, IconContainer);
  }
}

void BankSpecialPackage::Fields(engine::Archive& a) {
  BankPackageBase::Fields(a);
  a("NameLabel", NameLabel);
  a("PackageItems", PackageItems);
}

void BankSpecialPackage::Init(const Package& package) {
  BankPackageBase::Init(package);
  const auto exchanges = PaymentHandler::PackageToExchange(package);
  // The base may have hidden the entry but does not report it, so the conversion is tested again
  // before its result is used.
  if (!exchanges) return;

  const std::string title = NimbCore::PackageExtension::GetAppData(package).Title;
  // With no title the label keeps the text it already has.
  if (!title.empty()) NameLabel->SetLocalizationTextKey(title);
  // The shorter list sets the limit: three rewards and two slots show the first two. Slots beyond
  // the rewards are left as they were.
  for (std::size_t i = 0; i < std::min(exchanges->size(), PackageItems.size()); ++i) {
    PackageItems[i]->node->SetActive(true);
    PackageItems[i]->Init((*exchanges)[i]);
  }
}

}  // namespace quimbrell
