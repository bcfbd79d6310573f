#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>

#include "core/managers/BaseManager.h"
#include "engine/render/Texture.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace quimbrell {

class AtlasIndexCollection;

ENGINE_ENUM(AtlasLoadSource, Invalid = 0, Resources = 1, AssetBundles = 2);

// Gives the café's sprite renderers their sprites, loading each atlas once, when it is first asked for.
// A "Messy" request for an area without a messy atlas is served from "Nice". The renderers have no
// materials, so an atlas is its sprites alone.
class AtlasManager : public BaseManager {
 public:
  static constexpr char IndexBundle[] = "atlasindexcollection";
  static constexpr char IndexAsset[] = "AtlasIndexCollection.asset";

  // One request's address. For a map item the part of the sprite name before the first "-" is its area key.
  struct SpritePath {
    void Fields(engine::Archive& a);

    std::string atlasGroup;  // "Nice" or "Messy"
    std::string atlasName;   // filled by the manager
    std::string spritePath;  // the sprite's name
  };

  struct AtlasInfo {
    AtlasLoadSource source = AtlasLoadSource::Invalid;
    std::string atlasGroup;
    std::string atlasPath;
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites;
    engine::Event<> OnLoadingComplete;  // of a built-in atlas
    bool isAsked = false;               // a renderer asked for it since it began to load
  };

  struct SpriteRequest {
    engine::Ref<engine::SpriteRenderer> renderer;
    SpritePath path;
  };

  // The latest request of each renderer, by its instance id.
  struct SpriteRequestQueue {
    std::map<int, SpriteRequest> requests;
    engine::Ref<AtlasManager> manager;
  };

  // Now, or as soon as its atlas has loaded. A sprite that the index lacks leaves the renderer as it is.
  void SetSprite(engine::Ref<engine::SpriteRenderer> renderer, SpritePath path);
  // An area's sprite from the group that GroupShown gives, as the café's visuals ask for theirs.
  void SetAreaSprite(engine::Ref<engine::SpriteRenderer> renderer, std::string sprite, bool isAreaUnlocked);
  // The group whose atlas shows an area's sprite: "Nice" once the area is unlocked, and before where the
  // sprite's area has no messy atlas; else "Messy". The visuals ask by it, and the café's decode ahead
  // decodes only the pictures that it says will show. Once the manager is ready.
  std::string GroupShown(const std::string& sprite, bool isAreaUnlocked) const;
  // Those released that are still to load again count too.
  int GetLoadingAtlasCount() const { return int(_loadingAtlases.size() + _toLoadAgain.size()); }
  // Loaded / (loaded + loading), 0 when both are 0.
  float GetAtlasLoadingProgress() const;
  void ReleaseAtlas(std::shared_ptr<AtlasInfo> atlas);
  // Lets go of every atlas loaded, and keeps to load again those that a renderer asked for since they
  // began to load, and those released before that have not yet begun to load again.
  void ReleaseAllAtlas();
  // Starts loading again what the last ReleaseAllAtlas kept, so that a café built again finds its atlases
  // loaded and their pictures decoded on another thread while it waits behind the curtain. Where time passes
  // within a frame, as in a window, a frame starts only as many as a slice of it fits, and the next frames
  // the rest. One that no renderer asks for by the next release is not loaded again after it, as the messy
  // atlas of an area unlocked meanwhile.
  void LoadReleasedAgain();

  const std::vector<std::shared_ptr<AtlasInfo>>& LoadedAtlases() const { return _loadedAtlases; }
  const std::vector<std::string>& MessyAvailableAreas() const { return _messyAvailableAreaList; }
  int QueuedRequestCount() const { return int(_requestQueue.requests.size()); }

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;
  engine::Routine SetSpriteWhenReady(engine::Ref<engine::SpriteRenderer> renderer, SpritePath path);
  engine::Routine LoadAgainInSlices();
  bool IsLeftToTheReader(const SpritePath& path, double patience) const;

  std::shared_ptr<AtlasInfo> FindLoaded(const SpritePath& path) const;
  // The atlas loading or loaded for it: a new one, unless it is loading already.
  std::shared_ptr<AtlasInfo> StartLoading(const SpritePath& path);
  void OnAtlasLoaded(const std::shared_ptr<AtlasInfo>& atlas);
  void Apply(engine::SpriteRenderer& renderer, const AtlasInfo& atlas, const std::string& spriteName);
  void ReportOnce(std::string error);

  std::shared_ptr<AtlasIndexCollection> _index;
  std::vector<std::shared_ptr<AtlasInfo>> _loadedAtlases;
  std::vector<std::shared_ptr<AtlasInfo>> _loadingAtlases;
  std::vector<SpritePath> _released;
  std::deque<SpritePath> _toLoadAgain;  // of those released, the ones still to start loading again
  bool _isLoadingAgain = false;
  SpriteRequestQueue _requestQueue;
  std::vector<std::string> _messyAvailableAreaList;
  std::set<std::string, std::less<>> _reportedErrors;
  // The textures of the pages' pieces that have textures of their own, made in what a window's frames leave
  // spare, for as long as the café is here.
  std::unique_ptr<engine::Texture::TexturesAhead> _piecesAhead;
};

}  // namespace quimbrell
