#pragma once

#include <memory>
#include <vector>

#include "core/managers/BaseManager.h"
#include "world/areas/AreaData.h"

namespace engine {
class Template;
}

namespace quimbrell {

// Keeps the area catalogue and the templates of the areas' scene objects for the whole run. Ready once both
// have answered, whatever they answered.
class AreaDataManager : public BaseManager {
 public:
  static constexpr char CollectionName[] = "Areas";
  static constexpr char TemplateBundle[] = "map_prefabs";

  AreaData* GetAreaByNo(int areaNo) const;
  // Sorted by area number; empty without a catalogue. The list itself, not a copy.
  std::vector<AreaData>& GetAreaList() const;
  // In the order the bundle gave them, which the area loader keeps. Empty when the bundle gave none.
  const std::vector<std::shared_ptr<engine::Template>>& GetAreaTemplates() const { return _areaTemplates; }
  std::shared_ptr<AreaDataCollection> GetAreaDataCollection() const { return _collection; }

 protected:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;

 private:
  std::shared_ptr<AreaDataCollection> _collection;
  std::vector<std::shared_ptr<engine::Template>> _areaTemplates;
};

}  // namespace quimbrell
