#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace quimbrell {

ENGINE_ENUM(SoundType, None, InGameFX, BackgroundMusic, ItemFX, BG, SFX);

struct SoundAsset {
  void Fields(engine::Archive& a);

  std::string id;
  SoundType Type = SoundType::None;
  std::string assetName;  // of the clip
};

// The catalogue that gives clips their ids. Of two entries with one id the first counts.
class SoundAssetCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  void OnLoaded() override;

  const SoundAsset* Find(std::string_view id) const;

  std::vector<SoundAsset> soundAssetList;

 private:
  std::map<std::string, SoundAsset, std::less<>> SoundAssetDictByName;
};

}  // namespace quimbrell
