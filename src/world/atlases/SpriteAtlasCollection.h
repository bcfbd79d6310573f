/*
 * Declares the loaded list that pairs UI atlas names with bundles, and its lookups by name.
 */
#pragma once

#include <optional>

#include "engine/content/Asset.h"

namespace quimbrell {

// Which bundle holds each UI atlas.
class SpriteAtlasCollection : public engine::Asset {
 public:
  struct SpriteAtlasInfo {
    void Fields(engine::Archive& a);

    std::string AtlasName;
    std::string BundleName;
  };

  void Fields(engine::Archive& a) override;

  // Null when the name is not listed; the pointer is into SpriteAtlasBundles, so changing that
  // list may invalidate it.
  const SpriteAtlasInfo* GetInfo(std::string_view atlasName) const;
  std::optional<std::string> GetBundleName(std::string_view atlasName) const;

  std::vector<SpriteAtlasInfo> SpriteAtlasBundles;
};

}  // namespace quimbrell
