#pragma once

#include "backend/sdk/payment/IPaymentHandler.h"
#include "economy/ExchangeData.h"
#include "engine/injection/Inject.h"

namespace quimbrell {

class ExchangeManager;
class InventoryManager;
class Match3ResultTracker;

// The game's side of a store purchase. This edition's channel grants by itself, and only asks IsReady.
class PaymentHandler : public NimbCore::IPaymentHandler {
 public:
  using Package = Core::Model::Package;
  using PackagePrice = Core::Model::PackagePrice;

  // What the package's items grant. Nothing unless every one of them is understood.
  static std::optional<std::vector<ExchangeData>> PackageToExchange(const Package& package);

  bool IsReady() const override;
  bool settlePayment(const Package& package) override;
  bool makeInGamePayment(const Package& package, const PackagePrice& price) override;
  void failPayment(const Package& package, const PackagePrice& price) override;
  engine::Json createExtra(const Package& package) override;

 private:
  engine::Inject<ExchangeManager> exchangeManager;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<Match3ResultTracker> resultTracker;
};

}  // namespace quimbrell
