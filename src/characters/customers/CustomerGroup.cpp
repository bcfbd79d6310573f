/*
 * Loads the catalogue of customer groups and answers which of them can come now, by size. A group
 * is free while none of its characters is on the map. CustomerManager reports each character that
 * comes or goes, and the report is passed to all groups, since one character may belong to
 * several. The counts sit in the shared catalogue records, so they outlive a main scene and are
 * cleared when the next manager initialises.
 */
#include "characters/customers/CustomerGroup.h"

#include "engine/base/Random.h"

namespace quimbrell {

ENGINE_ASSET(CustomerGroupCollection);

void CustomerGroup::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Name", Name);
  a("EventOnly", EventOnly);
  a("Customers", Customers);
}

// A shared character blocks each group that lists it: with groups {4, 7} and {7, 9}, spawning 7
// raises both counts to 1, and neither is free until 7 is destroyed. An id listed twice in one
// group still counts once, here and in OnCustomerDestroyed.
void CustomerGroup::OnCustomerSpawned(int characterId) {
  if (std::ranges::count(Customers, characterId)) ++BusyCharacterCount;
}

void CustomerGroup::OnCustomerDestroyed(int characterId) {
  if (std::ranges::count(Customers, characterId)) --BusyCharacterCount;
}

void CustomerGroupCollection::Fields(engine::Archive& a) { a("CustomerGroup", CustomerGroups); }

engine::Routine CustomerGroupDataManager::PreloadAssets() {
  ReadCollection(CollectionPath, customerGroupCollection);
  co_await WaitForAssets();
}

engine::Routine CustomerGroupDataManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

bool CustomerGroupManager::CanInitialize() const {
  return BaseManager::CanInitialize() && data && data->IsReady();
}

engine::Routine CustomerGroupManager::InitializeManager() {
  // The counts live in the run-wide catalogue, and customers that left with the last main scene never
  // counted down: every group starts free with each main scene.
  for (CustomerGroup& group : Groups()) group.BusyCharacterCount = 0;
  SetManagerReady();
  co_return;
}

// Gives an empty list while there is no catalogue, so callers can loop without a check. The list
// is the catalogue's own, not a copy: changes to the counts stay in it.
std::vector<CustomerGroup>& CustomerGroupManager::Groups() const {
  static std::vector<CustomerGroup> none;
  return data && data->GetCollection() ? data->GetCollection()->CustomerGroups : none;
}

// Zero when no group is free, which brings CalculateCustomerLimit down to zero and stops spawning.
int CustomerGroupManager::GetMaxAvailableCustomerGroup() const {
  int most = 0;
  for (const CustomerGroup& group : Groups()) {
    if (group.IsAvailable() && !group.EventOnly)
      most = std::max(most, static_cast<int>(group.Customers.size()));
  }
  return most;
}

// The pointers lead into the catalogue's vector and hold only while that vector is not resized.
std::vector<CustomerGroup*> CustomerGroupManager::GetAvailabeGroupsFor(int sizeLimit) const {
  std::vector<CustomerGroup*> fitting;
  for (CustomerGroup& group : Groups()) {
    if (group.IsAvailable() && !group.EventOnly && static_cast<int>(group.Customers.size()) <= sizeLimit) {
      fitting.push_back(&group);
    }
  }
  return fitting;
}

// The limit is an upper bound, not a wanted size: a limit of 4 may well give a group of 2.
CustomerGroup* CustomerGroupManager::GetAvailabeRandomGroupFor(int sizeLimit) const {
  const auto fitting = GetAvailabeGroupsFor(sizeLimit);
  if (fitting.empty()) return nullptr;
  return fitting[engine::Random::Cosmetic().Range(0, static_cast<int>(fitting.size()))];
}

void CustomerGroupManager::OnCustomerSpawned(int characterId) {
  _busyCharacters.push_back(characterId);
  for (CustomerGroup& group : Groups()) group.OnCustomerSpawned(characterId);
}

void CustomerGroupManager::OnCustomerDestroyed(int characterId) {
  if (const auto found = std::ranges::find(_busyCharacters, characterId); found != _busyCharacters.end()) {
    // Removes a single entry, so a character spawned twice stays listed until its second
    // destruction.
    _busyCharacters.erase(found);
  }
  for (CustomerGroup& group : Groups()) group.OnCustomerDestroyed(characterId);
}

}  // namespace quimbrell
