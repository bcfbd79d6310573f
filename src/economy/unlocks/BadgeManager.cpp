/*
 * Keeps a count for each marker name, loaded from the player's saved section and copied back into
 * it on saving. A signal goes out only when a name appears or disappears, not on each change of
 * its count.
 */
#include "economy/unlocks/BadgeManager.h"

#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"

namespace quimbrell {

bool BadgeManager::CanInitialize() const { return BaseManager::CanInitialize() && dataManager->IsReady(); }

engine::Routine BadgeManager::InitializeManager() {
  LoadData();
  SetManagerReady();
  co_return;
}

void BadgeManager::LoadData() { Badges = dataManager->GetData<NimbBadgeData>()->Badges; }

void BadgeManager::SaveData(bool isImmediate) {
  const auto section = dataManager->GetData<NimbBadgeData>();
  section->Badges = Badges;
  dataManager->SetData(section, isImmediate);
}

void BadgeManager::AddBadge(const std::string& badgeName) {
  // A new name starts at 0, so the first add gives 1 and fires; a second gives 2 and only saves.
  if (++Badges[badgeName] == 1) signalBus->Fire(BadgeSignal{badgeName, true});
  Save();
}

void BadgeManager::RemoveBadge(const std::string& badgeName) {
  // at() throws for an absent name. A count of 2 drops to 1 and is saved; a count of 1 drops to 0
  // and is cleared, which saves too.
  --Badges.at(badgeName) > 0 ? Save() : ClearBadge(badgeName);
}

void BadgeManager::ClearBadge(const std::string& badgeName) {
  // The name is gone before the signal fires, so a listener that asks HasBadge gets false.
  if (!Badges.erase(badgeName)) return;
  signalBus->Fire(BadgeSignal{badgeName, false});
  Save();
}

}  // namespace quimbrell
