/*
 * Puts the checking, processing and rolling back of an exchange behind one interface, so that
 * BaseExchangeManager can keep a handler for each type and stay free of the types' own rules.
 */
#pragma once

#include "economy/ExchangeData.h"
#include "engine/base/Lifetime.h"

namespace quimbrell {

// Invalid unless a handler says otherwise: isValid starts as false.
struct ExchangeResult {
  bool isValid = false;
  std::optional<ExchangeData> exchange;
  std::string resultReason;
};

// Grants the exchanges of one type on the journal's behalf.
class IExchangeHandler : public engine::Object {
 public:
  virtual ExchangeType Type() const = 0;
  virtual bool IsReady() const = 0;
  virtual bool OnProcessExchange(const ExchangeData& exchange, int reasonId, int reasonItemId) = 0;
  virtual bool OnRollbackExchange(const ExchangeData& exchange, int reasonId, int reasonItemId) = 0;
  virtual ExchangeResult CheckExchangeValidity(const ExchangeData& exchange, int reasonId,
                                               int reasonItemId) const = 0;
};

}  // namespace quimbrell
