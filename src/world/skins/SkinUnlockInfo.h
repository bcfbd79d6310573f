#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/sections/SerializableData.h"

namespace quimbrell {

// The player's skins: which indexes of each item are owned, and which one is chosen. Keys are item ids as
// decimal text.
struct SkinUnlockInfo {
  using UnlockMap = SavedMap<std::vector<int>>;
  using SelectionMap = SavedMap<int>;

  // A repeated unlock changes nothing and says so on the console.
  void UnlockSkin(int itemId, int skinIndex);
  // Only an unlocked index can be chosen.
  void SetSkinSelected(int itemId, int skinIndex);
  int GetSkinSelected(int itemId) const;  // -1 for none
  bool IsSkinUnlocked(int itemId, int skinIndex) const;
  bool IsItemHasUnlockedSkin(int itemId) const;

  static std::optional<UnlockMap> CreateCopyOfUnlockInfo(const UnlockMap* map);
  static std::optional<SelectionMap> CreateCopyOfSelectionInfo(const SelectionMap* map);

  UnlockMap unlockInfo;  // in the order of unlocking, each index once
  SelectionMap selectionInfo;
};

}  // namespace quimbrell
