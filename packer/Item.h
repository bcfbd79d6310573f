#pragma once

#include <string>
#include <vector>

#include "engine/content/BundleIndex.h"

namespace packer {

// The kinds of asset that are not authored as markup. Each is the name of the class that the game loads it
// as.
namespace kinds {
inline constexpr const char* AudioClip = "AudioClip";
inline constexpr const char* Font = "Font";
inline constexpr const char* Sprite = "Sprite";
inline constexpr const char* SpriteAtlas = "SpriteAtlas";
inline constexpr const char* TextAsset = "TextAsset";
inline constexpr const char* Texture = "Texture";
inline constexpr const char* Translation = "Translation";
}  // namespace kinds

// One finished asset on its way into a bundle.
struct Item {
  engine::BundleEntry entry;
  std::string bytes;
  std::string source;  // the name by which bundles.xml claims it
  std::string place;   // for messages
};

using Items = std::vector<Item>;

}  // namespace packer
