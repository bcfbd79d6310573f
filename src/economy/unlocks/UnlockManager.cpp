/*
 * Holds the unlocked ids of each type in memory, filled from the player's saved section at
 * initialization. Unlock adds an id, tells listeners and saves, which copies the lists back into
 * the section.
 */
#include "economy/unlocks/UnlockManager.h"

#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"

namespace quimbrell {

// LoadData reads through the data manager, so that must be ready first.
bool UnlockManager::CanInitialize() const { return BaseManager::CanInitialize() && dataManager->IsReady(); }

engine::Routine UnlockManager::InitializeManager() {
  LoadData();
  SetManagerReady();
  co_return;
}

void UnlockManager::LoadData() {
  const auto section = dataManager->GetData<NimbUnlockData>();
  for (const UnlockType type : engine::EnumValues<UnlockType>()) {
    // A type that the section lacks gets no entry, and GetUnlocked then gives an empty list.
    if (const std::vector<int>* ids = section->Find(engine::EnumName(type))) _unlockedDict[type] = *ids;
  }
}

void UnlockManager::SaveData(bool) {
  const auto section = dataManager->GetData<NimbUnlockData>();
  for (const auto& [type, ids] : _unlockedDict) {
    // Find gives a pointer into the section, so the assignment changes the section itself before
    // SetData hands it back.
    if (std::vector<int>* saved = section->Find(engine::EnumName(type))) {
      *saved = ids;
    } else {
      LogManager::sendLogErrorEvent("Nimb Scheme not defined properly for type : " + engine::EnumName(type));
    }
  }
  dataManager->SetData(section);
}

bool UnlockManager::IsUnlocked(UnlockType type, int subType) const {
  return std::ranges::count(GetUnlocked(type), subType) > 0;
}

std::vector<int> UnlockManager::GetUnlocked(UnlockType type) const {
  // Returns a copy, which later unlocks do not change.
  return _unlockedDict.contains(type) ? _unlockedDict.at(type) : std::vector<int>();
}

void UnlockManager::Unlock(UnlockType type, int subType) {
  // Keeps each id from being added twice; a repeat neither fires nor saves.
  if (IsUnlocked(type, subType)) return;
  _unlockedDict[type].push_back(subType);
  // The id is stored by now, so a listener that asks IsUnlocked gets true.
  signalBus->Fire(UnlockSignal{type, subType});
  Save();
}

}  // namespace quimbrell
