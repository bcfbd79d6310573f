#pragma once

#include <string>

#include "core/managers/BaseManager.h"

namespace Core::Model {
struct Package;
}
namespace host {
class ChannelBridge;
}

namespace quimbrell {

class DataManager;
class ExchangeManager;
class InventoryManager;

// The game's one point of contact with the distribution channel: rewarded videos, payments and notices.
class AdsManager : public BaseManager {
 public:
  bool IsReady() const override { return true; }

  // The callback runs once, when the video has been watched. A newer request takes its place.
  void ShowAd(const std::string& adId, engine::Owner owner, engine::Action<> callback);
  void showRewardedVideo();
  void RewardAD();
  void ShowInsertVideo();
  void More();

  // On success the package is granted, once however often the channel says so, and PaymentSuccessSignal
  // fires. On failure the tip, if there is one, is activated and PaymentFailSignal fires.
  void Pay(const Core::Model::Package& package, engine::Ref<engine::Node> adTipPopup = nullptr);
  // Its boosters, its unlimited times and its coins; of the last two only a share, with a divisor. The save
  // is written at once.
  void Grant(const Core::Model::Package& package, int divisor = 1);

  void Sendappuid(const std::string& appuid);
  void AddIDUser(const std::string& userId);
  void SendUserAgree();
  void requestPermission();
  std::string GetChannel();

  // The channel's answers.
  void OnJavaBack(const std::string& text);
  void OnVideoJavaBack(const std::string& text);

  const std::string channel = "Pellacor";
  std::string currency;
  double smsOptimalAmount = 0;

 private:
  enum class PayResult { Failed, Full, Tenth };

  bool IsUseAssetLoader() const override { return false; }
  engine::Routine InitializeManager() override { co_return; }

  host::ChannelBridge& Bridge();
  void OnPayResult(const Core::Model::Package& package, engine::Ref<engine::Node> adTipPopup,
                   PayResult result);

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<ExchangeManager> exchanges;
  engine::Inject<DataManager> dataManager;

  engine::Action<> adCallBack;
  engine::Action<PayResult> PaySucceeded;  // until the purchase is granted, or the next one starts
  bool isListening = false;
};

}  // namespace quimbrell
