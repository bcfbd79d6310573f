/*
 * Reads the hint collection while assets preload, then serves hints from it by level or by id. The
 * pointers it returns point into that collection and are good only as long as it is.
 */
#include "app/loading/LoadingHintManager.h"

namespace quimbrell {

ENGINE_ASSET(LoadingHintCollection);

void LoadingHint::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Name", Name);
  a("Text", Text);
  a("UnlockLevel", UnlockLevel);
  a("Weight", Weight);
  a("HintType", HintType);
}

engine::Routine LoadingHintManager::PreloadAssets() {
  ReadCollection(CollectionPath, Hints);
  co_await WaitForAssets();
}

engine::Routine LoadingHintManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

std::span<const LoadingHint> LoadingHintManager::All() const {
  // Before the collection is there, both lookups see an empty list.
  return Hints ? Hints->LoadingHints : std::span<const LoadingHint>();
}

const LoadingHint* LoadingHintManager::GetAvailableHint(int level) const {
  std::vector<const LoadingHint*> unlocked;
  for (const LoadingHint& hint : All()) {
    // The bound is inclusive: at level 10, a hint with UnlockLevel 10 is in and one with 11 is
    // out.
    if (hint.UnlockLevel <= level) unlocked.push_back(&hint);
  }
  return GetWeightedRandom(unlocked);
}

const LoadingHint* LoadingHintManager::GetHintById(int id) const {
  const auto hints = All();
  const auto found = std::ranges::find(hints, id, &LoadingHint::Id);
  // If two hints share an id, the first in the list wins.
  return found == hints.end() ? nullptr : &*found;
}

}  // namespace quimbrell
