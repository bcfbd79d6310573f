#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/animation/CharacterAnimationData.h"
#include "core/managers/BaseManager.h"

namespace quimbrell {

class DeviceQualityManager;

// Resolves an animation name for a body kind against a character's overrides, then the catalogue
// "CharacterAnimations", and loads its clips on first need.
class CharacterAnimationManager : public BaseManager {
 public:
  static constexpr char CollectionPath[] = "CharacterAnimations";
  static constexpr char ClipFolder[] = "Animations/CharacterAnimations/";

  using Overrides = std::vector<std::shared_ptr<CharacterAnimationData>>;

  // Throws "Cannot find animation info for: NAME GROUP" when nothing fits.
  std::shared_ptr<CharacterAnimationData> GetAnimationData(const std::string& animationName,
                                                           CharacterAnimationGroup animationGroup,
                                                           const Overrides& characterAnimationOverrides);
  // Null when the group has no short idle.
  std::shared_ptr<CharacterAnimationData> GetRandomShortIdle(CharacterAnimationGroup animationGroup,
                                                             const Overrides& characterAnimationOverrides);

  const std::shared_ptr<CharacterAnimationCollection>& Collection() const { return collection; }
  int LoadedClipCount() const { return loadedClipCount; }

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;
  void Dispose() override;
  void OnActiveSceneChanged(const std::string& previous);
  std::vector<std::shared_ptr<CharacterAnimationData>> Candidates(const Overrides& overrides) const;
  void LoadClips(CharacterAnimationData& data);

  engine::Inject<DeviceQualityManager> deviceQuality;
  std::shared_ptr<CharacterAnimationCollection> collection;
  int loadedClipCount = 0;
  engine::Lifetime sceneSubscription;
};

}  // namespace quimbrell
