/*
 * Keeps the list of packages on offer, starts purchases and tracks orders that wait for payment.
 * Online, Init asks the provider for packages, and the manager becomes ready only when a list
 * arrives; offline, the lists saved in Preferences by an earlier run take its place. Purchases are
 * handed to adsManager, and failures found here go out as PaymentFailSignal. Buy counts, totals
 * and waiting orders live in the NimbPaymentData section of dataManager, and payment mail comes in
 * through MessageArrived.
 */
#include "backend/sdk/payment/NimbPaymentManager.h"

#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "backend/sdk/payment/AdsManager.h"
#include "backend/sdk/payment/IPaymentHandler.h"
#include "backend/sdk/payment/PackageExtension.h"
#include "backend/sdk/payment/PaymentSignals.h"
#include "data/logs/LogCommonCodes.h"
#include "data/logs/LogManager.h"
#include "data/store/DataManager.h"
#include "data/store/JsonSupport.h"
#include "engine/Engine.h"
#include "engine/storage/Preferences.h"

namespace NimbCore {
namespace {

using namespace quimbrell;
using Core::Model::Package;
using engine::Preferences;

constexpr std::string_view packagesKey = "LastKnownPackages";
constexpr std::string_view packageInfosKey = "LastKnownPackageInfos";
// The largest limit that GetLastOrders accepts.
constexpr int maxOrders = 50;

void LogError(const std::string& message, std::string_view method, const LogExtra& extra = {}) {
  LogManager::sendLogErrorEvent(message, LogPriority::HIGH, "NimbPaymentManager", method, extra);
}

}  // namespace

ENGINE_COMPONENT(NimbPaymentManager);

void PackageInfo::Fields(engine::Archive& a) {
  a("availableToPurchase", availableToPurchase);
  a("isoCurrencyCode", isoCurrencyCode);
  a("localizedDescription", localizedDescription);
  a("localizedPrice", localizedPrice);
  a("localizedPriceString", localizedPriceString);
  a("localizedTitle", localizedTitle);
}

// Starting.

bool NimbPaymentManager::CanInitialize() const {
  // A missing payment handler does not hold up the start, as packages can be listed without one;
  // BuyPackage then reports the failure. One that is present must be ready.
  return BaseManager::CanInitialize() && connectionManager->IsReady() && nimbManager->IsReady() &&
         dataManager->IsReady() && messageManager->IsReady() &&
         (!paymentHandler || paymentHandler->IsReady());
}

// Without a usable connection and without offline mode neither branch runs, and nothing is loaded.
// Only the online branch subscribes to mail.
engine::Routine NimbPaymentManager::InitializeManager() {
  if (connectionManager->HasNetworkConnection() && !nimbManager->OfflineReady()) {
    Init();
  } else if (nimbManager->IsOfflineModeEnabled()) {
    LoadLastKnownLists();
  }
  co_return;
}

PackageProvider NimbPaymentManager::Provider() const { return PackageProvider(nimbManager->Client()); }

void NimbPaymentManager::Init() {
  // The store's last answer stands until it answers again.
  engine::ReadTree(packageInfos, engine::ParseJson(Preferences::GetString(packageInfosKey, "null")));
  Provider().getPackagesAsync({.storeId = StoreId::Google},
                              {this, std::bind_front(&NimbPaymentManager::OnNimbPackagesReceived, this)});
  Subscribe();
}

void NimbPaymentManager::OnNimbPackagesReceived(const std::vector<Package>& received) {
  // An empty answer counts as a failure: the packages and their saved copy stay as they are, and
  // the manager is not made ready.
  if (received.empty()) return LogError("Cannot fetch nimb packages from server", "OnNimbPackagesReceived");
  packages = received;
  std::erase_if(packages, [this](const Package& package) { return !IsForThisPlayer(package); });
  // Saved after the filter, so an offline start shows the packages chosen for the test group of
  // this moment.
  Preferences::SetString(packagesKey, JsonSupport::Serialize(packages));
  SetManagerReady();
  LogManager::LogAction(JoxLogReason::PACKAGE_SERVICE_READY);
}

void NimbPaymentManager::OnPackageInfosReceived(engine::OrderedMap<std::string, PackageInfo> infos) {
  packageInfos = std::move(infos);
  Preferences::SetString(packageInfosKey, JsonSupport::Serialize(*packageInfos));
}

// One malformed package must not close the whole bank.
bool NimbPaymentManager::IsForThisPlayer(const Package& package) const try {
  const std::vector<std::string> groups = PackageExtension::GetAppData(package).TestGroups;
  // A package without test groups is for everyone. Otherwise one match is enough, whatever the
  // case of the letters.
  return groups.empty() || std::ranges::any_of(groups, [this](const std::string& group) {
           return engine::EqualsIgnoringCase(group, nimbManager->getTestGroup());
         });
} catch (const engine::RecordError& error) {
  LogError(fmt::format("Cannot read package {}: {}", package.id.value_or(0), error.what()),
           "OnNimbPackagesReceived");
  return false;
}

void NimbPaymentManager::LoadLastKnownLists() {
  engine::ReadTree(packages, engine::ParseJson(Preferences::GetString(packagesKey, "[]")));
  engine::ReadTree(packageInfos, engine::ParseJson(Preferences::GetString(packageInfosKey, "null")));
  // Both lists must have been saved before. With only one of them the manager does not become
  // ready offline.
  if (Preferences::HasKey(packagesKey) && packageInfos) SetManagerReady();
}

// Packages.

std::vector<Package> NimbPaymentManager::GetPackages(std::string_view category,
                                                     bool includeLimitReached) const {
  std::vector<Package> found;
  for (const Package& package : packages) {
    // An empty category lets packages of every category through.
    if (!category.empty() && package.category != category) continue;
    if (includeLimitReached || !IsLimitReached(package)) found.push_back(package);
  }
  return found;
}

bool NimbPaymentManager::HasPackageExist(std::string_view referenceId) const {
  // Refused first, so that an empty id cannot match a package whose referenceId is empty too.
  return !referenceId.empty() && std::ranges::any_of(packages, [&](const Package& package) {
    return package.referenceId == referenceId;
  });
}

// A limit needs both a key and a number; without either the package can be bought without end. The
// count is kept per key, so packages with the same key share it. With a BuyLimit of 3, a count of
// 2 is still open and 3 is closed; a key not yet counted stands for 0.
bool NimbPaymentManager::IsLimitReached(const Package& package) const {
  const PackageAppData data = PackageExtension::GetAppData(package);
  if (data.BuyCountKey.empty() || !data.BuyLimit) return false;
  const auto& counts = dataManager->GetData<NimbPaymentData>()->PackageBuyCounts;
  return (counts.contains(data.BuyCountKey) ? counts.at(data.BuyCountKey) : 0) >= *data.BuyLimit;
}

// The mark is a leading '#' in the currency: "#coin" is an in-game price, "EUR" is not, and
// neither is a price without a currency.
bool NimbPaymentManager::IsInGamePrice(const Core::Model::PackagePrice& price) {
  return price.currency && price.currency->starts_with('#');
}

void NimbPaymentManager::BuyPackage(const Package& package, engine::Ref<engine::Node> adTipPopup) {
  engine::Log::Info(package.ToJson());
  // The handler only decides here whether buying is possible; adsManager runs the purchase and
  // fires its signals.
  if (paymentHandler) return adsManager->Pay(package, adTipPopup);
  LogError("PaymentHandler is missing", "BuyPackage");
  BroadcastError(package, false, false);
}

void NimbPaymentManager::BroadcastError(const Package& package, bool isUserCanceled, bool isSupport) try {
  signalBus->Fire(PaymentFailSignal{package, isUserCanceled, isSupport});
} catch (const std::exception&) {
  // The purchase has failed already; a listener's failure adds nothing for the caller.
}

// Orders.

int NimbPaymentManager::GetTotalPayment() const {
  return dataManager->GetData<NimbPaymentData>()->TotalPayment;
}

std::optional<int> NimbPaymentManager::GetLastPaymentTime() const {
  const int time = dataManager->GetData<NimbPaymentData>()->LastPaymentTime;
  // Zero or less means that no payment has been recorded.
  return time < 1 ? std::nullopt : std::optional(time);
}

void NimbPaymentManager::GetLastOrders(engine::Action<const Orders&> callback, int limit) {
  if (limit > maxOrders) throw engine::Error("Limit must be lower than 50");
  const int cached = static_cast<int>(lastOrders.size());
  // Enough orders are in memory, so the callback runs at once, before this method returns. A limit
  // below 0 gives an empty list.
  if (cached >= limit) return callback({lastOrders.begin(), lastOrders.begin() + std::max(limit, 0)});

  const auto onOrders = [this, cached, callback](const Orders& more) {
    // Another read may have brought the same orders meanwhile.
    lastOrders.resize(cached);
    // Example: two reads start with nothing cached and each brings the same 10 orders. The second
    // reply cuts the list back to 0 before adding its own, so it holds 10 and not 20.
    lastOrders.insert(lastOrders.end(), more.begin(), more.end());
    callback(lastOrders);
  };
  // Asks only for what is missing: with 10 cached and a limit of 30, for 20 orders from offset 10.
  Provider().getOrders(cached, limit - cached, {this, onOrders});
}

NimbPaymentWaitingOrderData NimbPaymentManager::GetOrderInfo(std::int64_t packageId) const {
  const auto& orders = dataManager->GetData<NimbPaymentData>()->PaymentWaitingOrders;
  const auto order = orders.find(std::to_string(packageId));
  // A package with no waiting order gives a default record, and the lookup adds no entry.
  return order == orders.end() ? NimbPaymentWaitingOrderData() : order->second;
}

void NimbPaymentManager::UpdateOrderInfo(std::int64_t packageId, int orderId, OrderStatus status) {
  const auto section = dataManager->GetData<NimbPaymentData>();
  // Keyed by package, so a newer order replaces the one that was waiting for the same package.
  section->PaymentWaitingOrders[std::to_string(packageId)] = {orderId, static_cast<int>(status)};
  dataManager->SetData(section, true);
}

void NimbPaymentManager::DeleteOrderInfo(std::int64_t packageId) {
  const auto section = dataManager->GetData<NimbPaymentData>();
  section->PaymentWaitingOrders.erase(std::to_string(packageId));
  dataManager->SetData(section, true);
}

// Mail.

void NimbPaymentManager::Subscribe() { messageManager->AddDelegate({this, this}); }

void NimbPaymentManager::CancelSubscription() {
  // Checked because the message manager may already be gone when this is called.
  if (messageManager) messageManager->RemoveDelegate({this, this});
}

void NimbPaymentManager::MessageArrived(const MessageList& messages) {
  using enum NimbMessageType;
  for (const auto& message : messages) {
    if (message->MessageType == PaymentMessage || message->MessageType == OrderUpdateMessage) {
      // Payment and order updates are not acted on here; they are only marked as done with.
      message->ChangeState(MessageState::Deleted);
    } else if (message->MessageType == PaymentSupportMessage && message->State == MessageState::New) {
      // Only a new support message is handled, so one left as Read, because its package was not
      // found, is not tried and logged again.
      message->ChangeState(HandleSupportMessage(*message));
    }
  }
}

// Gives the message's next state. In this edition a support package grants nothing.
MessageState NimbPaymentManager::HandleSupportMessage(NimbMessageInfo& message) const {
  const auto support = message.GetMessage<NimbPaymentSupportMessage>();
  const auto isItsPackage = [&](const Package& package) { return package.id == support->PackageId; };
  // The null check must come first, since the lambda reads support->PackageId.
  if (support && std::ranges::any_of(packages, isItsPackage)) return MessageState::Deleted;

  LogError(support ? "Cannot find payment package" : "Cannot read payment support message", "MessageArrived",
           {{"message", JsonSupport::Serialize(message)}});
  return MessageState::Read;
}

}  // namespace NimbCore
