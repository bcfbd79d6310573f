#pragma once

#include "core/extensions/JoxListExtensions.h"
#include "core/managers/BaseManager.h"

namespace quimbrell {

ENGINE_ENUM(LoadingHintType, None, Merge, DoubleClick, Booster, Combo);

struct LoadingHint : IWeighted {
  void Fields(engine::Archive& a);
  int GetWeight() const override { return Weight; }

  int Id = 0;  // also the index of its sprites on the curtain
  std::string Name;
  std::string Text;  // a translation key
  int UnlockLevel = 0;
  int Weight = 0;
  LoadingHintType HintType = LoadingHintType::None;
};

class LoadingHintCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override { a("LoadingHint", LoadingHints); }

  std::vector<LoadingHint> LoadingHints;
};

// The tips that the curtain may show on the way into a level.
class LoadingHintManager : public BaseManager {
 public:
  static constexpr char CollectionPath[] = "LoadingHints";

  // Both give null when there is none. The first draws by weight among those that the level has unlocked.
  const LoadingHint* GetAvailableHint(int level) const;
  const LoadingHint* GetHintById(int id) const;

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;
  std::span<const LoadingHint> All() const;

  std::shared_ptr<LoadingHintCollection> Hints;
};

}  // namespace quimbrell
