#include "backend/sdk/payment/AdsManager.h"

#include "backend/sdk/payment/PackageExtension.h"
#include "backend/sdk/payment/PaymentSignals.h"
#include "data/store/DataManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "host/ChannelBridge.h"

namespace quimbrell {
namespace {

using Core::Model::Package;
using Core::Model::PackageItem;
using NimbCore::PackageExtension;

enum class BridgeCode {
  PriceKnown = 101,
  Paid = 102,
  PriceUnknown = 201,
  NotPaid = 202,
  PaidOtherwise = 210
};

struct HostBridgeMessage {
  void Fields(engine::Archive& a) {
    a("Code", Code);
    a("countryCode", countryCode);
    a("currency", currency);
    a("smsOptimalAmount", smsOptimalAmount);
  }

  BridgeCode Code{};
  std::string countryCode = "CN";
  std::string currency = "CNY";
  double smsOptimalAmount = 0.99;
};

}  // namespace

ENGINE_COMPONENT(AdsManager);

host::ChannelBridge& AdsManager::Bridge() {
  host::ChannelBridge& bridge = host::ChannelBridge::Get();
  if (!std::exchange(isListening, true)) {
    bridge.answered.Subscribe(this, &AdsManager::OnJavaBack);
    bridge.videoEnded.Subscribe(this, &AdsManager::OnVideoJavaBack);
  }
  return bridge;
}

void AdsManager::ShowAd(const std::string& adId, engine::Owner owner, engine::Action<> callback) {
  adCallBack = nullptr;
  if (callback) adCallBack = engine::Guard(owner, std::move(callback));
  Bridge().showRewardedVideo(adId);
}

void AdsManager::showRewardedVideo() { Bridge().showRewardedVideo(""); }

void AdsManager::RewardAD() { Bridge().RewardAD(); }

void AdsManager::ShowInsertVideo() { Bridge().OnInsertScreen(); }

void AdsManager::More() { Bridge().More(); }

void AdsManager::Pay(const Package& package, engine::Ref<engine::Node> adTipPopup) {
  PaySucceeded = std::bind_front(&AdsManager::OnPayResult, this, package, adTipPopup);
  Bridge().Pay(0);
}

void AdsManager::Sendappuid(const std::string& appuid) {
  engine::Log::Info("Sendappuid" + appuid);
  Bridge().Setappuid(appuid);
}

void AdsManager::AddIDUser(const std::string& userId) { Bridge().onLoginSuccess(userId); }

void AdsManager::SendUserAgree() { Bridge().sendAgreed(); }

void AdsManager::requestPermission() { Bridge().requestPermission(); }

std::string AdsManager::GetChannel() { return Bridge().getChannel(); }

void AdsManager::OnJavaBack(const std::string& text) {
  HostBridgeMessage message;
  try {
    message = engine::FromJson<HostBridgeMessage>(text);
  } catch (const engine::RecordError& error) {
    return engine::Log::Info(fmt::format("androidmsgerror:{}", error.what()));
  }
  engine::Log::Info("androidmsg:" + text);

  // A purchase is paid for once: granted, it is no longer pending, and the channel's saying again that it was
  // paid grants nothing more. One that was not paid stays pending, since the channel may still complete it;
  // it runs from a copy, as a listener may start the next purchase.
  const auto report = [this](PayResult result) {
    if (result != PayResult::Failed) return engine::CallOnce(PaySucceeded, result);
    if (const auto purchase = PaySucceeded) purchase(result);
  };
  switch (message.Code) {
    case BridgeCode::PriceKnown:
      currency = message.currency;
      smsOptimalAmount = message.smsOptimalAmount;
      return;
    case BridgeCode::PriceUnknown:
      smsOptimalAmount = 0;
      return;
    case BridgeCode::Paid:
      return report(PayResult::Full);
    case BridgeCode::PaidOtherwise:
      return report(PayResult::Tenth);
    case BridgeCode::NotPaid:
      return report(PayResult::Failed);
  }
}

void AdsManager::OnVideoJavaBack(const std::string&) { engine::CallOnce(adCallBack); }

void AdsManager::OnPayResult(const Package& package, engine::Ref<engine::Node> adTipPopup, PayResult result) {
  if (result == PayResult::Failed) {
    if (adTipPopup) adTipPopup->SetActive(true);
    return signalBus->Fire(NimbCore::PaymentFailSignal{package});
  }
  Grant(package, result == PayResult::Tenth ? 10 : 1);
  signalBus->Fire(NimbCore::PaymentSuccessSignal{package});
}

// Boosters are never divided. What the player paid for, or watched a video for, must outlast a kill a moment
// later, so it does not wait for the next periodic save.
void AdsManager::Grant(const Package& package, int divisor) {
  for (const PackageItem& item : package.items.value_or(std::vector<PackageItem>())) {
    const std::string code = item.assetCode.value_or("");
    if (const auto booster = engine::ParseNumber<int>(code); booster && item.assetType == "booster") {
      const int held = inventory->GetValue(ExchangeType::Booster, *booster);
      inventory->SetValue(ExchangeType::Booster, *booster, held + PackageExtension::WholeAmount(item.amount));
    } else if (item.assetType == "unlimited") {
      const int type = static_cast<int>(PackageExtension::UnlimitedTypeOf(code));
      exchanges->SubmitExchange(
          {ExchangeType::Unlimited, type, PackageExtension::WholeAmount(item.amount) / divisor}, 0, 0);
    }
  }
  const int coins = engine::ParseNumber<int>(package.amount.value_or("")).value_or(0) / divisor;
  inventory->Process({ExchangeType::Score, static_cast<int>(ScoreType::Coin), coins}, 0, 0);
  inventory->Save();  // the boosters, which the coins' change hands in only when it is made
  if (dataManager->IsReady()) dataManager->SaveNow();
}

}  // namespace quimbrell
