/*
 * Keeps, for each item, the skin indexes that are owned and the one that is chosen. Both writers
 * go through IsSkinUnlocked: unlocking appends only an index it does not find, and choosing stores
 * only one it does. The readers use find, so asking about an unknown item adds no entry.
 */
#include "world/skins/SkinUnlockInfo.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace quimbrell {

void SkinUnlockInfo::UnlockSkin(int itemId, int skinIndex) {
  if (IsSkinUnlocked(itemId, skinIndex)) {
    engine::Log::Error(fmt::format("{} Skin already unlocked {}", itemId, skinIndex));
    return;
  }
  unlockInfo[std::to_string(itemId)].push_back(skinIndex);
}

void SkinUnlockInfo::SetSkinSelected(int itemId, int skinIndex) {
  // A locked index is refused without a message, and the earlier choice stands.
  if (IsSkinUnlocked(itemId, skinIndex)) selectionInfo[std::to_string(itemId)] = skinIndex;
}

int SkinUnlockInfo::GetSkinSelected(int itemId) const {
  const auto found = selectionInfo.find(std::to_string(itemId));
  return found == selectionInfo.end() ? -1 : found->second;
}

bool SkinUnlockInfo::IsSkinUnlocked(int itemId, int skinIndex) const {
  const auto found = unlockInfo.find(std::to_string(itemId));
  return found != unlockInfo.end() && std::ranges::find(found->second, skinIndex) != found->second.end();
}

bool SkinUnlockInfo::IsItemHasUnlockedSkin(int itemId) const {
  const auto found = unlockInfo.find(std::to_string(itemId));
  return found != unlockInfo.end() && !found->second.empty();
}

std::optional<SkinUnlockInfo::UnlockMap> SkinUnlockInfo::CreateCopyOfUnlockInfo(const UnlockMap* map) {
  // No map gives no value, which a caller can tell from the copy of an empty map.
  if (!map) return std::nullopt;
  return *map;  // the lists are values, so a copy shares nothing
}

std::optional<SkinUnlockInfo::SelectionMap> SkinUnlockInfo::CreateCopyOfSelectionInfo(
    const SelectionMap* map) {
  if (!map) return std::nullopt;
  return *map;
}

}  // namespace quimbrell
