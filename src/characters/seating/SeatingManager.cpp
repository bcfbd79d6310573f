/*
 * Keeps the registered tables and picks those that can take customers or coins. An entry holds
 * either an area, whose Tables are read anew at each query, or a fixed list of its own. AllTables
 * joins both kinds into one list, on which the other table queries work.
 */
#include "characters/seating/SeatingManager.h"

#include <algorithm>

#include "characters/seating/Table.h"
#include "engine/base/Random.h"
#include "story/quests/ExtendedQuestManager.h"
#include "world/areas/MapAreaComponent.h"

namespace quimbrell {

SeatingManager* SeatingManager::Instance = nullptr;

SeatingManager::SeatingManager() { Instance = this; }

SeatingManager::~SeatingManager() {
  // A newer manager may already have taken over Instance, and the end of the older one must not
  // clear it.
  if (Instance == this) Instance = nullptr;
}

void SeatingManager::AddArea(int areaNo, engine::Ref<MapAreaComponent> area) { _areas.push_back({area, {}}); }

void SeatingManager::AddTables(std::vector<engine::Ref<Table>> tables) {
  _areas.push_back({nullptr, std::move(tables)});
}

bool SeatingManager::IsAreasContains(const MapAreaComponent& area) const {
  return std::ranges::any_of(_areas, [&](const Entry& entry) { return entry.area.Get() == &area; });
}

int SeatingManager::HighestAreaNo() const {
  int highest = 0;
  for (const Entry& entry : _areas) {
    if (entry.area) highest = std::max(highest, entry.area->AreaNo);
  }
  return highest;
}

int SeatingManager::ActiveAreaNo() const {
  // Until the story is ready with a positive number the areas decide: a highest area of 4 gives 5,
  // and no area at all gives 1.
  if (story && story->IsReady() && story->ActiveAreaNo > 0) return story->ActiveAreaNo;
  return HighestAreaNo() + 1;
}

std::vector<engine::Ref<Table>> SeatingManager::AllTables() const {
  std::vector<engine::Ref<Table>> tables;
  for (const Entry& entry : _areas) {
    for (const auto& table : entry.area ? entry.area->Tables : entry.tables) {
      // Null references are dropped here, so the queries can use each table without a test.
      if (table) tables.push_back(table);
    }
  }
  return tables;
}

bool SeatingManager::IsAnyTableSuitable() const {
  return std::ranges::any_of(AllTables(), [](const auto& table) { return !table->IsReserved(); });
}

engine::Ref<Table> SeatingManager::GetSuitableTableFor(int customerCount) const {
  std::vector<engine::Ref<Table>> suitable;
  for (const auto& table : AllTables()) {
    if (table->GetSuitableChairCount() >= customerCount) suitable.push_back(table);
  }
  if (suitable.empty()) return nullptr;
  // With three suitable tables the index drawn is 0, 1 or 2; the empty list has already returned
  // null.
  return suitable[engine::Random::Cosmetic().Range(0, static_cast<int>(suitable.size()))];
}

std::vector<engine::Ref<Table>> SeatingManager::GetCoinableTablesFor(int coinCount) const {
  // A shuffle by random keys: each table that qualifies draws one, and the lowest keys win. Keys
  // 0.7, 0.2 and 0.5 with a coinCount of 2 choose the second and third tables.
  std::vector<std::pair<float, engine::Ref<Table>>> keyed;
  for (const auto& table : AllTables()) {
    if (table->GetSuitableChairCount() > 0 && table->Coin == 0)
      keyed.emplace_back(engine::Random::Cosmetic().Range(0.f, 1.f), table);
  }
  std::ranges::stable_sort(keyed, {}, &decltype(keyed)::value_type::first);
  std::vector<engine::Ref<Table>> chosen;
  for (const auto& [key, table] : keyed) {
    // The cast keeps the comparison signed, so a zero or negative coinCount chooses nothing.
    if (static_cast<int>(chosen.size()) >= coinCount) break;
    chosen.push_back(table);
  }
  return chosen;
}

// The largest group one unreserved table can seat, or 0 when there is none.
int SeatingManager::GetMaxSuitableChairCountForGroups() const {
  int most = 0;
  for (const auto& table : AllTables()) {
    if (!table->IsReserved()) most = std::max(most, table->GetSuitableChairCount());
  }
  return most;
}

}  // namespace quimbrell
