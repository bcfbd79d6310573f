#include "world/atlases/AtlasManager.h"

#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/content/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/routines/FrameSlice.h"
#include "world/atlases/AtlasIndexCollection.h"

namespace quimbrell {
namespace {

constexpr std::string_view messySuffix = "_messy";
// An atlas that loads again opens its bundle from the cache in the frame that starts it, 0.7 to 2.4 ms each:
// all of the café's in the first frame of its load after a level took it to 18.7 ms on an idle machine. They
// start in slices of the frames that reach this far into each.
constexpr double loadAgainSliceSeconds = 0.004;
// How long in all, on the wall clock, the atlases that load again wait for the cache's thread to read their
// bundles' files, which the level's switch asked it to read ahead, before a load reads one in its frame.
constexpr double readAheadAwaitedSeconds = 5;

// A sprite's own name, without the folder of its art.
std::string BareName(const std::string& name) {
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string AreaKeyOf(const std::string& spriteName) { return spriteName.substr(0, spriteName.find('-')); }

}  // namespace

ENGINE_COMPONENT(AtlasManager);

void AtlasManager::SpritePath::Fields(engine::Archive& a) {
  a("atlasGroup", atlasGroup);
  a("atlasName", atlasName);
  a("spritePath", spritePath);
}

engine::Routine AtlasManager::PreloadAssets() {
  LoadAsset<AtlasIndexCollection>(
      IndexBundle, IndexAsset,
      [this](std::shared_ptr<AtlasIndexCollection> index) { _index = std::move(index); });
  co_await WaitForAssets();
}

engine::Routine AtlasManager::InitializeManager() {
  _requestQueue.manager = this;
  if (!_index) {
    engine::Log::Error("The map's atlas index did not load; the café is drawn without sprites");
    _index = std::make_shared<AtlasIndexCollection>();
  }
  for (const AtlasIndexInfo& info : _index->AtlasIndexes) {
    if (info.AtlasGroup == AtlasIndexCollection::MessyAtlasGroup)
      _messyAvailableAreaList.push_back(engine::ReplaceAll(BareName(info.AtlasName), messySuffix, ""));
  }
  SetManagerReady();
  co_return;
}

float AtlasManager::GetAtlasLoadingProgress() const {
  const size_t loaded = _loadedAtlases.size(), loading = _loadingAtlases.size();
  return loaded + loading == 0 ? 0.f : float(loaded) / float(loaded + loading);
}

void AtlasManager::SetSprite(engine::Ref<engine::SpriteRenderer> renderer, SpritePath path) {
  if (!IsReady()) {
    Run(SetSpriteWhenReady(renderer, std::move(path)));
    return;
  }
  if (!renderer) return;
  // A sprite named as the art names it ("cafe/nice/area0-table") is the same as its own name in either group.
  path.spritePath = BareName(path.spritePath);
  if (path.atlasGroup == AtlasIndexCollection::MessyAtlasGroup)
    path.atlasGroup = GroupShown(path.spritePath, false);
  const std::optional<std::string> atlasName = _index->GetAtlasName(path);
  if (!atlasName || atlasName->empty()) {
    ReportOnce("Index not found for : group = " + path.atlasGroup + " sprite = " + path.spritePath);
    return;
  }
  path.atlasName = *atlasName;
  if (const std::shared_ptr<AtlasInfo> cached = FindLoaded(path)) {
    // A loaded atlas that lacks the sprite is not loaded again: the renderer goes without. An earlier
    // request of the renderer that still waits for its atlas goes, as a newer one queued would replace it:
    // an area unlocked while its messy atlas loaded took the messy look back when that atlas came.
    cached->isAsked = true;
    _requestQueue.requests.erase(renderer->InstanceId());
    Apply(*renderer, *cached, path.spritePath);
    return;
  }
  _requestQueue.requests[renderer->InstanceId()] = {renderer, path};
  StartLoading(path)->isAsked = true;
}

// A locked area's request is "Messy" until SetSprite, ready by then, takes it to the group that the rule
// gives.
void AtlasManager::SetAreaSprite(engine::Ref<engine::SpriteRenderer> renderer, std::string sprite,
                                 bool isAreaUnlocked) {
  SetSprite(renderer, {.atlasGroup = isAreaUnlocked ? AtlasIndexCollection::NiceAtlasGroup
                                                    : AtlasIndexCollection::MessyAtlasGroup,
                       .spritePath = std::move(sprite)});
}

std::string AtlasManager::GroupShown(const std::string& sprite, bool isAreaUnlocked) const {
  const bool isMessy =
      !isAreaUnlocked && std::ranges::find(_messyAvailableAreaList, AreaKeyOf(BareName(sprite))) !=
                             _messyAvailableAreaList.end();
  return isMessy ? AtlasIndexCollection::MessyAtlasGroup : AtlasIndexCollection::NiceAtlasGroup;
}

engine::Routine AtlasManager::SetSpriteWhenReady(engine::Ref<engine::SpriteRenderer> renderer,
                                                 SpritePath path) {
  co_await engine::Until([this] { return IsReady(); });
  SetSprite(renderer, std::move(path));
}

std::shared_ptr<AtlasManager::AtlasInfo> AtlasManager::FindLoaded(const SpritePath& path) const {
  const auto found = std::ranges::find_if(_loadedAtlases, [&](const auto& atlas) {
    return atlas->atlasGroup == path.atlasGroup && atlas->atlasPath == path.atlasName;
  });
  return found == _loadedAtlases.end() ? nullptr : *found;
}

void AtlasManager::Apply(engine::SpriteRenderer& renderer, const AtlasInfo& atlas,
                         const std::string& spriteName) {
  const auto sprite = atlas.sprites.find(spriteName);
  if (sprite == atlas.sprites.end() || !sprite->second) {
    ReportOnce("False" + std::string(17, '|') + spriteName);
    return;
  }
  renderer.sprite = sprite->second;
}

std::shared_ptr<AtlasManager::AtlasInfo> AtlasManager::StartLoading(const SpritePath& path) {
  const auto loading = std::ranges::find_if(_loadingAtlases, [&](const auto& atlas) {
    return atlas->atlasGroup == path.atlasGroup && atlas->atlasPath == path.atlasName;
  });
  if (loading != _loadingAtlases.end()) return *loading;
  const std::string bundle = _index->GetAtlasBundleName(path);
  const auto atlas = std::make_shared<AtlasInfo>();
  atlas->source = bundle.empty() ? AtlasLoadSource::Resources : AtlasLoadSource::AssetBundles;
  atlas->atlasGroup = path.atlasGroup;
  atlas->atlasPath = path.atlasName;
  _loadingAtlases.push_back(atlas);

  if (atlas->source == AtlasLoadSource::Resources) {
    if (const auto art =
            engine::Assets::Load<engine::SpriteAtlas>(engine::ReplaceAll(atlas->atlasPath, ".png", ""))) {
      for (const auto& [name, sprite] : art->sprites) atlas->sprites[BareName(name)] = sprite;
    }
    OnAtlasLoaded(atlas);
    atlas->OnLoadingComplete.Fire();
    return atlas;
  }
  // A bundle or atlas that is not there answers with nothing: the atlas is complete all the same, without
  // sprites, so that nobody waits for it for ever.
  LoadAssetWithSubAssets<engine::Sprite>(bundle, atlas->atlasPath,
                                         [this, atlas](std::vector<std::shared_ptr<engine::Sprite>> sprites) {
                                           for (const auto& sprite : sprites) {
                                             if (sprite) atlas->sprites[BareName(sprite->name)] = sprite;
                                           }
                                           OnAtlasLoaded(atlas);
                                         });
  return atlas;
}

// Where frames are timed, one whose bundle the cache's thread is still to read waits for it, frames at a
// time, until the patience runs out: loaded before the thread has read it, it reads the file in its frame,
// 0.5 to 0.8 MB, which a busy disk once held 342 ms. On the stepped clock it never waits, so that a run does
// not depend on the reader.
bool AtlasManager::IsLeftToTheReader(const SpritePath& path, double patience) const {
  return engine::FrameSlice::SecondsOfFrame() > 0 && engine::Time::Realtime() < patience &&
         !FindLoaded(path) && _assetLoader->IsBundleBeingReadAhead(_index->GetAtlasBundleName(path));
}

void AtlasManager::OnAtlasLoaded(const std::shared_ptr<AtlasInfo>& atlas) {
  // Its pictures are decoded on another thread from now, while the café is built behind the curtain, rather
  // than on the first frame that draws them.
  std::vector<std::shared_ptr<const engine::Texture>> pictures;
  for (const auto& [name, sprite] : atlas->sprites) {
    if (sprite && sprite->texture && std::ranges::find(pictures, sprite->texture) == pictures.end())
      pictures.push_back(sprite->texture);
  }
  if (!_piecesAhead) _piecesAhead = std::make_unique<engine::Texture::TexturesAhead>();
  _piecesAhead->AskPieces(pictures);
  engine::Texture::DecodeAheadOfDrawing(std::move(pictures), false);
  _loadedAtlases.push_back(atlas);
  std::erase(_loadingAtlases, atlas);
  const auto queue = _requestQueue.requests;
  for (const auto& [id, request] : queue) {
    if (request.path.atlasGroup != atlas->atlasGroup || request.path.atlasName != atlas->atlasPath) continue;
    _requestQueue.requests.erase(id);
    // A renderer that went while its atlas loaded (the main scene left meanwhile) is not served.
    if (!request.renderer) continue;
    if (const std::shared_ptr<AtlasInfo> holder = FindLoaded(request.path))
      Apply(*request.renderer, *holder, request.path.spritePath);
  }
}

// Each item that shows a missing sprite asks for it again at every start of its look; once is enough to say
// so.
void AtlasManager::ReportOnce(std::string error) {
  if (_reportedErrors.insert(error).second) engine::Log::Error(std::move(error));
}

void AtlasManager::ReleaseAtlas(std::shared_ptr<AtlasInfo> atlas) {
  if (!atlas) return;
  std::erase(_loadedAtlases, atlas);
  atlas->sprites.clear();
}

// An atlas that the café loaded again and that none of its renderers asked for, as the messy one of an area
// unlocked since, was loaded again at every later return of the café all the same, and its page decoded
// ahead and never drawn: area 1's, 16.8 MB, at every return once the area was unlocked.
void AtlasManager::ReleaseAllAtlas() {
  _released.assign(_toLoadAgain.begin(), _toLoadAgain.end());
  _toLoadAgain.clear();
  for (const auto& atlas : _loadedAtlases) {
    if (atlas->isAsked) _released.push_back({.atlasGroup = atlas->atlasGroup, .atlasName = atlas->atlasPath});
  }
  while (!_loadedAtlases.empty()) ReleaseAtlas(_loadedAtlases.back());
}

void AtlasManager::LoadReleasedAgain() {
  std::ranges::move(std::exchange(_released, {}), std::back_inserter(_toLoadAgain));
  if (!_isLoadingAgain && !_toLoadAgain.empty()) Run(LoadAgainInSlices());
}

engine::Routine AtlasManager::LoadAgainInSlices() {
  _isLoadingAgain = true;
  engine::FrameSlice slice(loadAgainSliceSeconds);
  const double patience = engine::Time::Realtime() + readAheadAwaitedSeconds;
  while (!_toLoadAgain.empty()) {
    if (slice.IsSpent() || IsLeftToTheReader(_toLoadAgain.front(), patience)) {
      co_await engine::NextFrame();
      continue;
    }
    const SpritePath path = std::move(_toLoadAgain.front());
    _toLoadAgain.pop_front();
    slice.Run([&] {
      if (!FindLoaded(path)) StartLoading(path);
    });
  }
  _isLoadingAgain = false;
}

}  // namespace quimbrell
