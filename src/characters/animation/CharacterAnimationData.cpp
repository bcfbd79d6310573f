/*
 * Reads the animation catalogue, gives its entries readable labels, and decides which body kinds
 * an entry serves. Labels are derived, not stored, so they are rebuilt after loading and before
 * sorting.
 */
#include "characters/animation/CharacterAnimationData.h"

#include "engine/animation/Clip.h"

namespace quimbrell {

ENGINE_ASSET(CharacterAnimationCollection);

// AllMales is 77 = 64 + 8 + 4 + 1, so it fits Male with Fat (5), since 77 & 5 is 5, but not Female
// (2), since 77 & 2 is 0. A request for None fits every entry.
bool Fits(CharacterAnimationGroup entry, CharacterAnimationGroup requested) {
  const int wanted = static_cast<int>(requested);
  return (static_cast<int>(entry) & wanted) == wanted;
}

void CharacterAnimationClipData::Fields(engine::Archive& a) {
  a("ClipName", ClipName);
  a("Items", Items);
}

void CharacterAnimationData::Fields(engine::Archive& a) {
  a("AnimationName", AnimationName);
  a("Priority", Priority);
  a("AnimationGroup", AnimationGroup);
  a("StateType", StateType);
  a("Clips", Clips);
}

void CharacterAnimationData::Validate() {
  Name = AnimationName + " (" + engine::EnumName(AnimationGroup) + ", " +
         (Clips.empty() ? "" : Clips.front().ClipName) + ")";
}

void CharacterAnimationCollection::Fields(engine::Archive& a) { a("Animation", CharacterAnimationData); }

void CharacterAnimationCollection::OnLoaded() {
  for (auto& entry : CharacterAnimationData) entry.Validate();
}

void CharacterAnimationCollection::Sort() {
  for (auto& entry : CharacterAnimationData) entry.Validate();
  std::ranges::stable_sort(CharacterAnimationData, [](const auto& a, const auto& b) {
    if (a.AnimationName != b.AnimationName) return a.AnimationName < b.AnimationName;
    if (a.Priority != b.Priority) return a.Priority > b.Priority;
    // Among equals, All (255) comes before Male (1).
    return static_cast<int>(a.AnimationGroup) > static_cast<int>(b.AnimationGroup);
  });
}

}  // namespace quimbrell
