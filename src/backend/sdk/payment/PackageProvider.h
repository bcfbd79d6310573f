#pragma once

#include "backend/api/model/PaymentRecords.h"
#include "backend/sdk/client/BackendService.h"

namespace NimbCore {

ENGINE_ENUM(StoreId, Facebook, Google, Apple);

// This edition's backend has one list of packages, and ignores all of this.
struct PackageFilter {
  Core::Model::Text type;
  StoreId storeId = StoreId::Facebook;
  Core::Model::Text category;
  Core::Model::Long limit;
  Core::Model::Long offset;
  Core::Model::Text orderBy;
  Core::Model::Long id;
};

// The payment service's packages and orders.
class PackageProvider : public BackendService {
 public:
  using Package = Core::Model::Package;
  using BackendService::BackendService;

  void getPackagesAsync(const PackageFilter& filter, const Reply<std::vector<Package>>& reply) const;
  // The first of the answer, if it has any.
  void getPackageByIdAsync(std::int64_t packageId, const Reply<std::optional<Package>>& reply) const;

  void getOrders(int offset, int limit, const Reply<std::vector<Core::Model::Order>>& reply) const;
  void createOrderId(std::int64_t packageId, const std::string& gateway, const std::string& currency,
                     const Reply<Core::Model::Long>& reply) const;
  // Tells of a payment through the channel. Only a failure is reported.
  void onPellacorPay(const std::string& userId, const std::string& money, const std::string& coin,
                     const Reply<JsonObject>& reply) const;
  // The channel settles its own orders, so this answers at once.
  void settleOrder(const std::string& transactionId, const Reply<JsonObject>& reply) const;
};

}  // namespace NimbCore
