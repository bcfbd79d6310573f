/*
 * Loads the story's speech lines, finds groups of them by name, type or predicate, and localizes
 * text with names filled in. PreloadAssets has to finish before the finders are of use, since they
 * return null while there is no collection; what they return points into that collection.
 */
#include "story/balloons/SpeechManager.h"

#include <algorithm>

#include "core/localization/LocalizationManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/base/Random.h"
#include "engine/records/Archive.h"
#include "social/names/NameEnterPopup.h"

namespace quimbrell {

ENGINE_ASSET(SpeechBalloonCollection);

void SpeechBubbleData::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Order", Order);
  a("Duration", Duration);
  a("SpeakerId", SpeakerId);
  a("SpeechBubbleId", SpeechBubbleId);
  a("Text", Text);
  a("SpeakerName", SpeakerName);
}

void SpeechBubble::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Type", Type);
  a("Name", Name);
  a("SpeechBubbleData", SpeechBubbleData);
  a("SpeakerId", SpeakerId);
}

void SpeechBalloonCollection::Fields(engine::Archive& a) { a("SpeechBubble", SpeechBubble); }

void SpeechBalloonCollection::PostProcess() {
  // Stable sorts keep entries with equal keys in the order they were read.
  std::ranges::stable_sort(SpeechBubble, {}, &SpeechBubble::Id);
  for (auto& group : SpeechBubble) {
    std::ranges::stable_sort(group.SpeechBubbleData, {}, &SpeechBubbleData::Order);
    // Runs after the sort, so front is the line with the lowest Order. Any SpeakerId read from the
    // data is replaced: a UserClick group takes its first line's speaker, every other group or an
    // empty one gets an empty string.
    group.SpeakerId = group.Type == SpeechBubbleType::UserClick && !group.SpeechBubbleData.empty()
                          ? group.SpeechBubbleData.front().SpeakerId
                          : std::string();
  }
}

engine::Routine SpeechManager::PreloadAssets() {
  ReadCollection(CollectionPath, SpeechBalloonCollection);
  co_await WaitForAssets();
  // An empty collection stands in when none was loaded, so searches simply find nothing. The word
  // class is needed because the member of the same name hides the type.
  if (!SpeechBalloonCollection) SpeechBalloonCollection = std::make_shared<class SpeechBalloonCollection>();
}

engine::Routine SpeechManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

const SpeechBubble* SpeechManager::FindGroup(const std::string& name) const {
  if (!SpeechBalloonCollection) return nullptr;
  for (const auto& group : SpeechBalloonCollection->SpeechBubble) {
    // The first group wins when names repeat. The pointer is good only while the collection stays
    // alive and its vector unchanged.
    if (group.Name == name) return &group;
  }
  return nullptr;
}

const SpeechBubble* SpeechManager::FindRandomGroupByType(SpeechBubbleType type) const {
  return FindRandomGroup([type](const SpeechBubble& group) { return group.Type == type; });
}

const SpeechBubble* SpeechManager::FindRandomGroup(
    const std::function<bool(const SpeechBubble&)>& predicate) const {
  if (!SpeechBalloonCollection) return nullptr;
  std::vector<const SpeechBubble*> matching;
  for (const auto& group : SpeechBalloonCollection->SpeechBubble) {
    if (predicate(group)) matching.push_back(&group);
  }
  if (matching.empty()) return nullptr;
  // The index needs a range without its upper bound: three matches allow 0 to 2. The empty case
  // has already returned.
  return matching[engine::Random::Range(0, static_cast<int>(matching.size()))];
}

std::string SpeechManager::Localize(const std::string& key) const {
  if (!localization) return key;
  // common is null without a data manager, and NameReplacements is then given a null pointer.
  const auto common = dataManager ? dataManager->GetData<NimbCommonData>() : nullptr;
  const Replacements names = NameReplacements(common.get());
  return localization->GetLocalizedString(key, names);
}

}  // namespace quimbrell
