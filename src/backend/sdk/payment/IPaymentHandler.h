#pragma once

#include "backend/api/model/PaymentRecords.h"

namespace NimbCore {

// The game's side of a store purchase.
struct IPaymentHandler {
  virtual ~IPaymentHandler() = default;

  virtual bool IsReady() const = 0;
  virtual bool settlePayment(const Core::Model::Package& package) = 0;
  virtual bool makeInGamePayment(const Core::Model::Package& package,
                                 const Core::Model::PackagePrice& price) = 0;
  virtual void failPayment(const Core::Model::Package& package, const Core::Model::PackagePrice& price) = 0;
  // Extras for the payment log.
  virtual engine::Json createExtra(const Core::Model::Package& package) = 0;
};

}  // namespace NimbCore
