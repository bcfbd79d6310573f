#include "world/atlases/SpriteAtlasLoader.h"

#include "engine/base/Time.h"
#include "engine/content/SpriteAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "world/atlases/SpriteAtlasCollection.h"

namespace quimbrell {

ENGINE_COMPONENT(SpriteAtlasLoader);

engine::Routine SpriteAtlasLoader::PreloadAssets() {
  LoadAsset<SpriteAtlasCollection>(
      IndexBundle, IndexAsset,
      [this](std::shared_ptr<SpriteAtlasCollection> index) { _index = std::move(index); });
  co_await WaitForAssets();
}

engine::Routine SpriteAtlasLoader::InitializeManager() {
  if (!_index) _index = std::make_shared<SpriteAtlasCollection>();
  SetManagerReady();
  co_return;
}

void SpriteAtlasLoader::LoadAtlas(const std::string& atlasName, SpriteAtlasCallback callback) {
  const SpriteAtlasCollection::SpriteAtlasInfo* info = _index ? _index->GetInfo(atlasName) : nullptr;
  if (!info) return callback(nullptr);
  if (const auto loaded = GetSpriteAtlas(atlasName)) return callback(loaded);
  if (const auto pending = _pendingRequests.find(atlasName); pending != _pendingRequests.end()) {
    pending->second.push_back(std::move(callback));
    return;
  }
  _pendingRequests[atlasName].push_back(std::move(callback));
  LoadAsset<engine::SpriteAtlas>(info->BundleName, atlasName,
                                 [this, atlasName](std::shared_ptr<engine::SpriteAtlas> atlas) {
                                   Run(OnAtlasArrived(atlasName, std::move(atlas)));
                                 });
}

// In a window, the atlas's pages are decoded and have their textures made at every size in what the frames
// leave spare before anyone hears of it, for a second at most, as a popup that grows into view draws them:
// the clubs' page of emblems, 1368 by 1160, had its texture made in the frame that first drew it, 5.1 ms, and
// the café's frames after a level left too little spare for it for longer than a scene's load waits. A run
// without a window answers at once.
engine::Routine SpriteAtlasLoader::OnAtlasArrived(std::string atlasName,
                                                  std::shared_ptr<engine::SpriteAtlas> atlas) {
  constexpr double pagesAwaited = 1;  // seconds
  if (atlas) {
    std::vector<std::shared_ptr<const engine::Texture>> pages;
    for (const auto& [name, sprite] : atlas->sprites) {
      if (sprite && sprite->texture && std::ranges::find(pages, sprite->texture) == pages.end())
        pages.push_back(sprite->texture);
    }
    const double asked = engine::Time::Realtime();
    engine::Texture::DecodeAheadOfDrawing(pages);
    engine::Texture::TexturesAhead texturesAhead;
    texturesAhead.AskAtEverySize(pages);
    co_await engine::While(
        [&pages] { return std::ranges::any_of(pages, &engine::Texture::IsBeingDecodedAhead); });
    co_await engine::While([&texturesAhead, asked] {
      return texturesAhead.IsMaking() ||
             (texturesAhead.IsLeft() && engine::Time::Realtime() - asked < pagesAwaited);
    });
  }
  // Kept under the name that it was asked by, which an atlas's own name (its path) need not be. When nothing
  // came, those who wait hear so, and the next caller asks again.
  if (atlas) _loadedAtlases[atlasName] = atlas;
  const auto pending = _pendingRequests.find(atlasName);
  if (pending == _pendingRequests.end()) co_return;
  const std::vector<SpriteAtlasCallback> callbacks = std::move(pending->second);
  _pendingRequests.erase(pending);
  for (const auto& callback : callbacks) {
    if (callback) engine::Protect([&] { callback(atlas); });
  }
}

void SpriteAtlasLoader::LoadAtlases(
    const std::vector<std::string>& atlasNames,
    engine::Action<std::vector<std::shared_ptr<engine::SpriteAtlas>>> callback) {
  struct Answers {
    std::vector<std::shared_ptr<engine::SpriteAtlas>> atlases;
    size_t count = 0;
  };
  const auto answers = std::make_shared<Answers>();
  answers->atlases.resize(atlasNames.size());
  for (size_t slot = 0; slot < atlasNames.size(); ++slot) {
    LoadAtlas(atlasNames[slot], [answers, slot, callback, total = atlasNames.size()](auto atlas) {
      answers->atlases[slot] = std::move(atlas);
      if (++answers->count == total && callback) callback(answers->atlases);
    });
  }
}

bool SpriteAtlasLoader::IsAtlasLoaded(std::string_view atlasName) const {
  return _loadedAtlases.contains(atlasName);
}

std::shared_ptr<engine::SpriteAtlas> SpriteAtlasLoader::GetSpriteAtlas(std::string_view atlasName) const {
  const auto found = _loadedAtlases.find(atlasName);
  return found == _loadedAtlases.end() ? nullptr : found->second;
}

bool SpriteAtlasLoader::UnloadSpriteAtlas(std::string_view atlasName) {
  const auto found = _loadedAtlases.find(atlasName);
  if (found == _loadedAtlases.end()) return false;
  _loadedAtlases.erase(found);
  return true;
}

}  // namespace quimbrell
