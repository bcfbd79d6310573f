/*
 * Keeps the player's counts in the saved section, in a map for each exchange type, keyed by the
 * subtype's number as text. Process reads the held amount, lets the type's handler check and bound
 * the change, stores and logs it, saves, and only then tells the listeners. The section is read by
 * LoadData, and CanInitialize holds that back until the data manager is ready.
 */
#include "economy/inventory/InventoryManager.h"

#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"

namespace quimbrell {

bool InventoryManager::CanInitialize() const {
  return BaseManager::CanInitialize() && dataManager->IsReady();
}

engine::Routine InventoryManager::InitializeManager() {
  LoadData();
  SetManagerReady();
  co_return;
}

void InventoryManager::LoadData() { section = dataManager->GetData<NimbInventoryData>(); }

void InventoryManager::SaveData(bool isImmediate) { dataManager->SetData(section, isImmediate); }

int InventoryManager::GetValue(ExchangeType type, int subType) const {
  // A missing section, store or key reads as 0, and reading adds no entry.
  const SavedMap<int>* store = section ? section->Find(engine::EnumName(type)) : nullptr;
  const std::string key = std::to_string(subType);
  return store && store->contains(key) ? store->at(key) : 0;
}

int InventoryManager::SetValue(ExchangeType type, int subType, int value) {
  SavedMap<int>* store = section ? section->Find(engine::EnumName(type)) : nullptr;
  return store ? (*store)[std::to_string(subType)] = value : 0;
}

bool InventoryManager::Process(const ExchangeData& exchange, int reasonId, int reasonItemId,
                               const engine::Json& extra) {
  IInventoryHandler* handler = GetHandler(exchange.Type);
  const int amount = GetValue(exchange.Type, exchange.SubType);
  // Before the section is read there is nowhere to keep the change, so it must not be reported as made.
  if (!handler || !section || !handler->IsValid(amount, exchange, reasonId, reasonItemId)) return false;

  // The result can differ from the plain sum: with 3 lives and a gain of 4 the handler gives 5.
  // The log below gets both the requested 4 and the resulting 5.
  const int stored =
      SetValue(exchange.Type, exchange.SubType, handler->Clamp(amount, exchange, reasonId, reasonItemId));
  handler->OnProcessed(stored, exchange, reasonId, reasonItemId);
  LogManager::LogDiff(reasonId, static_cast<int>(handler->GetDiffType(exchange.SubType)), exchange.Value,
                      stored, levelGetter->GetLevel(), reasonItemId, extra);
  Save();
  // A failing listener must not make the journal take a grant that was made for one that was not.
  OnInventoryProcess.FireProtected(exchange);
  return true;
}

void InventoryManager::AddHandler(std::unique_ptr<IInventoryHandler> handler) {
  const ExchangeType type = handler->Type();
  // try_emplace leaves the first handler in place; a second one for the same type is destroyed
  // when this returns.
  if (handlers.try_emplace(type, std::move(handler)).second) return;
  LogManager::sendLogErrorEvent("InventoryManager handlerDict already has key : " + engine::EnumName(type));
}

IInventoryHandler* InventoryManager::GetHandler(ExchangeType type) const {
  return HasHandler(type) ? handlers.at(type).get() : nullptr;
}

}  // namespace quimbrell
