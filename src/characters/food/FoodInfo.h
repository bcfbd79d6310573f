#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/extensions/JoxListExtensions.h"
#include "core/utils/SpritePath.h"
#include "engine/content/Asset.h"

namespace quimbrell {

// A dish of the café's menu, one record of the catalogue "Foods". The texts are translation keys.
struct FoodInfo : IWeighted {
  void Fields(engine::Archive& a);
  int GetWeight() const override { return Weight; }

  int Id = 0;
  std::string Name;
  std::string Description;
  std::string Title;
  std::vector<std::string> Tips;
  SpritePath Thumbnail;  // only the sprite name counts, in both food atlases
  int Order = 0;
  int Weight = 0;  // set at run time, for the dishes customers place
};

class FoodInfoCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  void OnLoaded() override;

  std::vector<FoodInfo> Foods;
  std::map<int, FoodInfo*> FoodCacheDictionary;
};

// Fired when the player sees a food unlocked.
struct FoodUnlockSignal {
  int Id = 0;
};

}  // namespace quimbrell
