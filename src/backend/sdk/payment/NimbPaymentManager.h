#pragma once

#include "backend/sdk/payment/PackageProvider.h"
#include "social/MessageManager.h"

namespace quimbrell {
class AdsManager;
class DataManager;
struct NimbPaymentWaitingOrderData;
}  // namespace quimbrell

namespace NimbCore {

struct IPaymentHandler;

// What a store says about one of its products.
struct PackageInfo {
  void Fields(engine::Archive& a);

  bool availableToPurchase = false;
  std::string isoCurrencyCode;
  std::string localizedDescription;
  double localizedPrice = 0;
  std::string localizedPriceString;
  std::string localizedTitle;
};

// Knows the packages that are on sale and starts their purchase, which the channel carries out: see
// AdsManager::Pay. It is ready once the backend has sent a list with something in it.
class NimbPaymentManager : public quimbrell::BaseManager, public quimbrell::IMessageSubscriber {
 public:
  using Package = Core::Model::Package;
  using Orders = std::vector<Core::Model::Order>;
  enum class OrderStatus { NotInitialized, Started, Validating, Failed, Success };

  // An empty category means all.
  std::vector<Package> GetPackages(std::string_view category = "", bool includeLimitReached = false) const;
  bool HasPackageExist(std::string_view referenceId) const;
  bool IsLimitReached(const Package& package) const;
  bool HasInAppPackageInfos() const { return packageInfos.has_value(); }
  // What the store says of its products, by reference id. This edition's channel has no store that
  // answers, so only a test gives it.
  void OnPackageInfosReceived(engine::OrderedMap<std::string, PackageInfo> infos);
  static bool IsInGamePrice(const Core::Model::PackagePrice& price);

  void BuyPackage(const Package& package, engine::Ref<engine::Node> adTipPopup = nullptr);
  void BroadcastError(const Package& package, bool isUserCanceled, bool isSupport);

  int GetTotalPayment() const;
  std::optional<int> GetLastPaymentTime() const;
  // At most 50. What has been read once is not asked for again.
  void GetLastOrders(engine::Action<const Orders&> callback, int limit);

  // The order that waits for a package; all zeros when none does.
  quimbrell::NimbPaymentWaitingOrderData GetOrderInfo(std::int64_t packageId) const;
  void UpdateOrderInfo(std::int64_t packageId, int orderId, OrderStatus status);
  void DeleteOrderInfo(std::int64_t packageId);

  void Subscribe();
  void CancelSubscription();
  void MessageArrived(const MessageList& messages) override;
  void MessageSent(const NimbMessageBase&, const std::string&, NimbMessageType) override {}

  bool IsInAppPaymentDisabled = false;

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;

  void Init();
  void LoadLastKnownLists();
  void OnNimbPackagesReceived(const std::vector<Package>& received);
  bool IsForThisPlayer(const Package& package) const;
  MessageState HandleSupportMessage(NimbMessageInfo& message) const;
  PackageProvider Provider() const;

  engine::Inject<NimbManager> nimbManager;
  engine::Inject<ConnectionManager> connectionManager;
  engine::Inject<quimbrell::MessageManager> messageManager;
  engine::Inject<quimbrell::DataManager> dataManager;
  engine::Inject<quimbrell::AdsManager> adsManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<IPaymentHandler> paymentHandler;

  std::vector<Package> packages;
  std::optional<engine::OrderedMap<std::string, PackageInfo>> packageInfos;
  Orders lastOrders;
};

}  // namespace NimbCore
