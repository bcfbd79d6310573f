/*
 * Finds the animation entry for a name or a random short idle, and fills in its clips when it is
 * handed out. The catalogue is read in the preload; each lookup then walks one candidate list,
 * overrides first. Loaded clips stay in their entries, so later lookups reuse them, until a
 * low-quality device leaves the main scene and the catalogue's clips are dropped.
 */
#include "characters/animation/CharacterAnimationManager.h"

#include "app/device/DeviceQualityManager.h"
#include "engine/animation/Clip.h"
#include "engine/scene/Scenes.h"

namespace quimbrell {

engine::Routine CharacterAnimationManager::PreloadAssets() {
  ReadCollection(CollectionPath, collection);
  co_await WaitForAssets();
}

engine::Routine CharacterAnimationManager::InitializeManager() {
  engine::Scenes::ActiveChanged().Subscribe(
      sceneSubscription,
      [this](const std::string& previous, const std::string&) { OnActiveSceneChanged(previous); });
  SetManagerReady();
  co_return;
}

void CharacterAnimationManager::Dispose() {
  sceneSubscription.Renew();
  BaseManager::Dispose();
}

void CharacterAnimationManager::OnActiveSceneChanged(const std::string& previous) {
  if (previous != "MainScene" || !collection || !deviceQuality || !deviceQuality->IsLowQuality()) return;
  for (auto& entry : collection->CharacterAnimationData) {
    // Only the catalogue's hold on the clip ends here: a clip that someone else still shares lives
    // on, and LoadClips looks dropped ones up again.
    for (auto& clip : entry.Clips) clip.AnimationClip.reset();
  }
  loadedClipCount = 0;
}

// Duplicates are told by pointer, not by name, so an override and a catalogue entry of the same
// name both stay, the override ahead. Holding a catalogue entry keeps the whole collection alive.
std::vector<std::shared_ptr<CharacterAnimationData>> CharacterAnimationManager::Candidates(
    const Overrides& overrides) const {
  std::vector<std::shared_ptr<CharacterAnimationData>> all;
  const auto add = [&](const std::shared_ptr<CharacterAnimationData>& entry) {
    if (entry && std::ranges::find(all, entry) == all.end()) all.push_back(entry);
  };
  for (const auto& entry : overrides) add(entry);
  if (collection) {
    // Entries of the shared catalogue live as long as it does.
    for (auto& entry : collection->CharacterAnimationData)
      add(std::shared_ptr<CharacterAnimationData>(collection, &entry));
  }
  return all;
}

void CharacterAnimationManager::LoadClips(CharacterAnimationData& data) {
  for (auto& clip : data.Clips) {
    if (clip.AnimationClip) continue;
    clip.AnimationClip = engine::Assets::Find<engine::Clip>(std::string(ClipFolder) + clip.ClipName);
    // A clip that was not found is not counted and stays empty, so the next request looks for it
    // again.
    if (clip.AnimationClip) ++loadedClipCount;
  }
}

std::shared_ptr<CharacterAnimationData> CharacterAnimationManager::GetAnimationData(
    const std::string& animationName, CharacterAnimationGroup animationGroup, const Overrides& overrides) {
  for (const auto& entry : Candidates(overrides)) {
    // The first fit wins, so the order of the list decides; Priority is not compared here.
    if (entry->AnimationName == animationName && Fits(entry->AnimationGroup, animationGroup)) {
      LoadClips(*entry);
      return entry;
    }
  }
  throw std::runtime_error("Cannot find animation info for: " + animationName + " " +
                           engine::EnumName(animationGroup));
}

std::shared_ptr<CharacterAnimationData> CharacterAnimationManager::GetRandomShortIdle(
    CharacterAnimationGroup animationGroup, const Overrides& overrides) {
  std::vector<std::shared_ptr<CharacterAnimationData>> shortIdles;
  for (const auto& entry : Candidates(overrides)) {
    if (entry->StateType == CharacterAnimationStateType::ShortIdle &&
        Fits(entry->AnimationGroup, animationGroup)) {
      shortIdles.push_back(entry);
    }
  }
  // Having no short idle is an ordinary answer, unlike a missing name in GetAnimationData, which
  // throws.
  if (shortIdles.empty()) return nullptr;
  const auto chosen = shortIdles[engine::Random::Cosmetic().Range(0, static_cast<int>(shortIdles.size()))];
  // Clips are loaded for the chosen entry alone, not for the others that fitted.
  LoadClips(*chosen);
  return chosen;
}

}  // namespace quimbrell
