/*
 * Turns a store package into exchanges the game's economy can carry out, and moves coins for
 * purchases priced in the game's own currency. settlePayment grants a package through
 * PackageToExchange, which translates item by item with ToExchange. makeInGamePayment and
 * failPayment are a pair: one takes the sale price out of the inventory, the other puts it back.
 */
#include "liveops/bank/PaymentHandler.h"

#include "backend/sdk/payment/PackageExtension.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/base/Text.h"
#include "session/progress/Match3ResultTracker.h"

namespace quimbrell {

using NimbCore::PackageExtension;

namespace {

std::optional<ExchangeData> ToExchange(const Core::Model::PackageItem& item) {
  // A missing amount counts as 0, and is refused like zero and negative ones.
  if (item.amount.value_or(0) <= 0) return std::nullopt;

  const int amount = PackageExtension::WholeAmount(item.amount);
  const std::string code = item.assetCode.value_or("");
  if (item.assetType == "score" && code == "coin") return ExchangeData::Of(ScoreType::Coin, amount);
  if (item.assetType == "score" && code == "life") return ExchangeData::Of(ScoreType::Life, amount);
  // A booster's code is its number: type booster, code 3 and amount 2 become {Booster, 3, 2}. A
  // code that is no number goes on to the unlimited types.
  if (const auto booster = engine::ParseNumber<int>(code); booster && item.assetType == "booster") {
    return ExchangeData{ExchangeType::Booster, *booster, amount};
  }
  const UnlimitedType unlimited = PackageExtension::UnlimitedTypeOf(code);
  if (item.assetType == "unlimited" && unlimited != UnlimitedType::Invalid)
    return ExchangeData::Of(unlimited, amount);
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<ExchangeData>> PaymentHandler::PackageToExchange(const Package& package) {
  std::vector<ExchangeData> exchanges;
  for (const auto& item : package.items.value_or(std::vector<Core::Model::PackageItem>())) {
    const auto exchange = ToExchange(item);
    // One unknown item voids the whole package, so a buyer is never granted just a part. A package
    // without items yields an empty list, which is not a refusal.
    if (!exchange) return std::nullopt;
    exchanges.push_back(*exchange);
  }
  return exchanges;
}

bool PaymentHandler::IsReady() const { return inventory->IsReady() && exchangeManager->IsReady(); }

bool PaymentHandler::settlePayment(const Package& package) {
  const auto exchanges = PackageToExchange(package);
  return exchanges &&
         exchangeManager->ProcessExchangesAtomic(*exchanges, JoxLogConstants::PACKAGE_BUY_COMPLETE,
                                                 static_cast<int>(package.id.value_or(0)));
}

bool PaymentHandler::makeInGamePayment(const Package&, const PackagePrice& price) {
  // Without a sale price the answer is false and no coins move.
  return price.salePrice &&
         inventory->Process(
             ExchangeData::Of(ScoreType::Coin, -PackageExtension::WholeAmount(price.salePrice)), 0);
}

void PaymentHandler::failPayment(const Package&, const PackagePrice& price) {
  const std::string currency = price.currency.value_or("");
  if (currency.empty()) return;
  // Only a currency code with a # in it gets coins back; other codes are logged.
  if (currency.find('#') == std::string::npos)
    return LogManager::sendLogErrorEvent("Unknown ingame currency code " + currency, LogPriority::LOW);
  if (price.salePrice)
    inventory->Process(ExchangeData::Of(ScoreType::Coin, PackageExtension::WholeAmount(price.salePrice)), 0);
}

engine::Json PaymentHandler::createExtra(const Package&) {
  // The result is empty until the tracker is ready, so tryNumber may be absent.
  if (!resultTracker->IsReady()) return {};
  return {{"tryNumber", resultTracker->GetTryCount()}};
}

}  // namespace quimbrell
