/*
 * Defines how each kind of exchange is carried out, behind one interface that the exchange manager
 * looks up by type. Scores and boosters share one implementation and differ in the type they
 * report, which also selects their inventory rules; unlimited items have their own.
 */
#pragma once

#include "economy/exchange/IExchangeHandler.h"
#include "engine/injection/Inject.h"

namespace quimbrell {

class InventoryManager;
class UnlimitedTypeManager;

// Grants by changing the inventory.
class InventoryExchangeHandler : public IExchangeHandler {
 public:
  // The exchange manager asks this before it uses the handler, so a journal entry from an earlier
  // run waits until the inventory is ready.
  bool IsReady() const override;
  bool OnProcessExchange(const ExchangeData& exchange, int reasonId, int reasonItemId) override;
  bool OnRollbackExchange(const ExchangeData& exchange, int reasonId, int reasonItemId) override;
  ExchangeResult CheckExchangeValidity(const ExchangeData& exchange, int reasonId,
                                       int reasonItemId) const override;

 private:
  engine::Inject<InventoryManager> inventory;
};

class ScoreExchangeHandler : public InventoryExchangeHandler {
 public:
  // The key under which the exchange manager files this handler, so it can hold one handler for
  // each type.
  ExchangeType Type() const override { return ExchangeType::Score; }
};

class BoosterExchangeHandler : public InventoryExchangeHandler {
 public:
  ExchangeType Type() const override { return ExchangeType::Booster; }
};

// Grants by starting or lengthening a period. Rolling back ends the whole period.
class UnlimitedTypeExchangeHandler : public IExchangeHandler {
 public:
  ExchangeType Type() const override { return ExchangeType::Unlimited; }
  bool IsReady() const override;
  bool OnProcessExchange(const ExchangeData& exchange, int reasonId, int reasonItemId) override;
  bool OnRollbackExchange(const ExchangeData& exchange, int reasonId, int reasonItemId) override;
  ExchangeResult CheckExchangeValidity(const ExchangeData& exchange, int reasonId,
                                       int reasonItemId) const override;

 private:
  engine::Inject<UnlimitedTypeManager> manager;
};

}  // namespace quimbrell
