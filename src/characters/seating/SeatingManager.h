#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/injection/Inject.h"

namespace quimbrell {

class ExtendedQuestManager;
class MapAreaComponent;
class Table;

// The tables of the completed areas, which the areas register as they complete. One a main scene.
class SeatingManager {
 public:
  SeatingManager();
  ~SeatingManager();

  static SeatingManager* Instance;  // the newest

  void AddArea(int areaNo, engine::Ref<MapAreaComponent> area);
  // For tests and fixtures without map areas: the tables of one area.
  void AddTables(std::vector<engine::Ref<Table>> tables);
  bool IsAreasContains(const MapAreaComponent& area) const;
  bool IsAnyTableSuitable() const;
  engine::Ref<Table> GetSuitableTableFor(int customerCount) const;
  // Up to coinCount tables with a free chair and no coins, in an order of the cosmetic source: which tables
  // the coins wait on is no part of play.
  std::vector<engine::Ref<Table>> GetCoinableTablesFor(int coinCount) const;
  int GetMaxSuitableChairCountForGroups() const;
  std::vector<engine::Ref<Table>> AllTables() const;
  // The number of the last completed area, 0 for none.
  int HighestAreaNo() const;
  // The area the story is at; before the story is ready, the one after the last completed.
  int ActiveAreaNo() const;

 private:
  struct Entry {
    engine::Ref<MapAreaComponent> area;
    std::vector<engine::Ref<Table>> tables;  // of an entry without an area
  };
  std::vector<Entry> _areas;
  engine::InjectOptional<ExtendedQuestManager> story;
};

}  // namespace quimbrell
