#pragma once

#include <map>

#include "core/managers/BaseManager.h"

namespace engine {
class SpriteAtlas;
}  // namespace engine

namespace quimbrell {

class SpriteAtlasCollection;

using SpriteAtlasCallback = engine::Action<std::shared_ptr<engine::SpriteAtlas>>;

// Loads the UI's sprite atlases by name, once, and answers everyone who waits for one.
class SpriteAtlasLoader : public BaseManager {
 public:
  static constexpr char IndexBundle[] = "sprite_atlas_index";
  static constexpr char IndexAsset[] = "SpriteAtlasCollection";

  // At once when loaded, or with none when the index lacks the name; otherwise when it arrives (none if it
  // cannot be loaded), and in a window once its pages are ready to draw.
  void LoadAtlas(const std::string& atlasName, SpriteAtlasCallback callback);
  // Once every name has answered, in the order of the names; never for no names.
  void LoadAtlases(const std::vector<std::string>& atlasNames,
                   engine::Action<std::vector<std::shared_ptr<engine::SpriteAtlas>>> callback);
  bool IsAtlasLoaded(std::string_view atlasName) const;
  std::shared_ptr<engine::SpriteAtlas> GetSpriteAtlas(std::string_view atlasName) const;
  // False when it was not loaded.
  bool UnloadSpriteAtlas(std::string_view atlasName);

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;
  // Stores it and answers those who wait, once its pages are ready to draw.
  engine::Routine OnAtlasArrived(std::string atlasName, std::shared_ptr<engine::SpriteAtlas> atlas);

  std::shared_ptr<SpriteAtlasCollection> _index;
  std::map<std::string, std::shared_ptr<engine::SpriteAtlas>, std::less<>> _loadedAtlases;
  std::map<std::string, std::vector<SpriteAtlasCallback>, std::less<>> _pendingRequests;
};

}  // namespace quimbrell
