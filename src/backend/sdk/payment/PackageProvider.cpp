/*
 * Turns requests for packages and orders into calls on the client's payment API and fits the
 * answers to what callers expect. Where the API's answer has another type than the caller's reply,
 * Converted or a hand-built reply stands between them. Settling an order makes no request at all.
 */
#include "backend/sdk/payment/PackageProvider.h"

#include "backend/sdk/client/NimbCoreClient.h"

namespace NimbCore {

using namespace Core::Model;

void PackageProvider::getPackagesAsync(const PackageFilter& filter,
                                       const Reply<std::vector<Package>>& reply) const {
  client->paymentApi.GetPackagesAsync(AppId(), std::nullopt, filter.limit, filter.offset, filter.orderBy,
                                      filter.category, filter.id, filter.type,
                                      engine::EnumName(filter.storeId), reply);
}

void PackageProvider::getPackageByIdAsync(std::int64_t packageId,
                                          const Reply<std::optional<Package>>& reply) const {
  // Calling front() on an empty vector is undefined, so emptiness is checked first; an empty list
  // is a normal answer without a package, not an error.
  const auto first = [](const std::vector<Package>& all) {
    return all.empty() ? std::nullopt : std::optional(all.front());
  };
  getPackagesAsync({.id = packageId}, Converted<std::vector<Package>>(reply, first));
}

void PackageProvider::getOrders(int offset, int limit, const Reply<std::vector<Order>>& reply) const {
  // The search always carries the current player's id, so callers choose only the page.
  client->paymentApi.GetOrdersAsync(OrderSearch{.userId = Me(), ._offset = offset, ._limit = limit}.ToJson(),
                                    reply);
}

void PackageProvider::createOrderId(std::int64_t packageId, const std::string& gateway,
                                    const std::string& currency, const Reply<Long>& reply) const {
  client->paymentApi.InitOrderAsync(
      OrderInit{.packageId = packageId, .currency = currency, .gateway = gateway},
      Converted<OrderIdentifier>(reply, [](const auto& order) { return order.id; }));
}

void PackageProvider::onPellacorPay(const std::string& userId, const std::string& money,
                                    const std::string& coin, const Reply<JsonObject>& reply) const {
  // The API answers with a type the caller's reply can't take, so a second reply is built with the
  // same owner and no success handler. The error handler has to be copied across by hand, or
  // failures would not reach the caller.
  Reply<PellacorPayRes> failureOnly(reply.owner, nullptr);
  failureOnly.error = reply.error;
  client->paymentApi.OnPellacorPay({.user_id = userId, .money = money, .coin = coin}, failureOnly);
}

void PackageProvider::settleOrder(const std::string&, const Reply<JsonObject>& reply) const {
  Answer(reply, JsonObject::object());
}

}  // namespace NimbCore
