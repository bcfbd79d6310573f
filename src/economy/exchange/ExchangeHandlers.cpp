/*
 * Translates exchanges into calls on the managers that hold the goods: amounts go to the
 * inventory, periods to the unlimited item manager. The exchange manager checks validity before
 * processing, and rolls back those it processed when a later one in the same batch fails.
 */
#include "economy/exchange/ExchangeHandlers.h"

#include "economy/inventory/InventoryManager.h"
#include "economy/lives/UnlimitedTypeManager.h"

namespace quimbrell {

bool InventoryExchangeHandler::IsReady() const { return inventory->IsReady(); }

bool InventoryExchangeHandler::OnProcessExchange(const ExchangeData& exchange, int reasonId,
                                                 int reasonItemId) {
  return inventory->Process(exchange, reasonId, reasonItemId);
}

bool InventoryExchangeHandler::OnRollbackExchange(const ExchangeData& exchange, int reasonId,
                                                  int reasonItemId) {
  // The reverse is the same exchange with its sign turned: undoing a grant of 3 processes -3, and
  // undoing a cost of -300 gives 300 back.
  return inventory->Process({exchange.Type, exchange.SubType, -exchange.Value}, reasonId, reasonItemId);
}

ExchangeResult InventoryExchangeHandler::CheckExchangeValidity(const ExchangeData& exchange, int reasonId,
                                                               int reasonItemId) const {
  // Type() picks the rules, so a type whose rules were not added is refused.
  const IInventoryHandler* rules = inventory->GetHandler(Type());
  const int held = inventory->GetValue(exchange.Type, exchange.SubType);
  return {rules && rules->IsValid(held, exchange, reasonId, reasonItemId)};
}

bool UnlimitedTypeExchangeHandler::IsReady() const { return manager->IsReady(); }

bool UnlimitedTypeExchangeHandler::OnProcessExchange(const ExchangeData& exchange, int reasonId,
                                                     int reasonItemId) {
  return manager->Activate(static_cast<UnlimitedType>(exchange.SubType), exchange.Value, reasonId,
                           reasonItemId);
}

bool UnlimitedTypeExchangeHandler::OnRollbackExchange(const ExchangeData& exchange, int, int) {
  return manager->End(static_cast<UnlimitedType>(exchange.SubType));
}

ExchangeResult UnlimitedTypeExchangeHandler::CheckExchangeValidity(const ExchangeData& exchange, int reasonId,
                                                                   int) const {
  // The length is not checked here; BaseExchangeManager has refused a zero value before it makes
  // this call.
  return {true, exchange, std::to_string(reasonId)};
}

}  // namespace quimbrell
