/*
 * Loads the story atlases as the active area changes, holds them by atlas name and looks pictures
 * up in them. Loads end in the private LoadAtlas, whose callback fills AtlasCollection; GetSprite
 * just reads that map and never starts a load. FetchSprite is the bridge for a picture that
 * GetSprite could not give: it works out the atlas, loads it and then asks GetSprite again.
 */
#include "liveops/news/NewspaperAtlasListener.h"

#include "core/managers/IAssetLoader.h"
#include "engine/Engine.h"
#include "engine/content/SpriteAtlas.h"
#include "liveops/news/NewspaperManager.h"
#include "story/quests/ExtendedQuestManager.h"
#include "world/areas/AreaData.h"
#include "world/areas/AreaDataManager.h"

namespace quimbrell {

ENGINE_COMPONENT(NewspaperAtlasListener);

namespace {
constexpr char cutsceneTestScene[] = "CutsceneTestScene";
}  // namespace

std::string NewspaperAtlasListener::AtlasName(int areaNo) {
  return "NewspaperAtlas_" + std::to_string(areaNo);
}

void NewspaperAtlasListener::OnStart() { Run(Begin()); }

engine::Routine NewspaperAtlasListener::Begin() {
  co_await engine::Until([this] { return quests->IsReady() && assetLoader->IsReady(); });
  if (node->GetScene().Name() == cutsceneTestScene) {
    IsAllAreaLoaded = true;
    GetPreviousAtlas(true);
    co_return;
  }
  // The event tells of changes, so the area that is active already gets its own call below.
  quests->OnActiveAreaChanged.Subscribe(this, [this](int areaNo, ActiveQuest&) { LoadAtlas(areaNo); });
  LoadAtlas(quests->ActiveAreaNo);
}

// The bound is exclusive: with the highest area at 5 this loads 1 to 4, and with area 3 active it
// loads 1 and 2.
void NewspaperAtlasListener::GetPreviousAtlas(bool allAreas) {
  int count = quests->ActiveAreaNo;
  if (allAreas) {
    count = 0;
    for (const AreaData& area : areas->GetAreaList()) count = std::max(count, area.areaNo);
  }
  for (int areaNo = 1; areaNo < count; ++areaNo) LoadAtlas(areaNo);
}

void NewspaperAtlasListener::LoadAtlas(int areaNo) {
  if (areaNo < 1) return;  // the street before the café has no newspapers
  LoadAtlas("news_area_" + std::to_string(areaNo), AtlasName(areaNo));
}

void NewspaperAtlasListener::LoadAtlas(const std::string& bundle, const std::string& name,
                                       std::function<void()> then) {
  assetLoader->LoadAsset<engine::SpriteAtlas>(this, bundle, name,
                                              [this, name, then](std::shared_ptr<engine::SpriteAtlas> atlas) {
                                                // One held already stays.
                                                if (atlas)
                                                  AtlasCollection.try_emplace(name, std::move(atlas));
                                                // Runs for a null atlas too, so a caller has to
                                                // expect that the picture is still missing.
                                                if (then) then();
                                              });
}

// Leaves without calling done when the picture has no name, no atlas can be found for it, or the
// atlas is already held; callers try GetSprite first.
void NewspaperAtlasListener::FetchSprite(const Newspaper& newspaper, engine::Owner owner,
                                         std::function<void(std::shared_ptr<engine::Sprite>)> done) {
  if (newspaper.SpriteName.empty()) return;
  std::string bundle = newspaper.BundleName;
  std::string atlas = newspaper.AtlasName;
  if (atlas.empty()) {
    // A story article's picture is named by the id of its definition, which names the atlas.
    for (const NewspaperData& definition : newspapers->Definitions()) {
      if (newspapers->CreateNewspaperFromData(definition).SpriteName != newspaper.SpriteName) continue;
      bundle = definition.Thumbnail.BundleName;
      atlas = definition.Thumbnail.AtlasName;
      break;
    }
  }
  if (atlas.empty() || bundle.empty() || AtlasCollection.contains(atlas)) return;
  // The newspaper is captured by value, as the caller's may be gone when the load ends.
  LoadAtlas(bundle, atlas, [this, owner, newspaper, done] {
    if (owner.IsAlive()) done(GetSprite(newspaper));
  });
}

std::shared_ptr<engine::Sprite> NewspaperAtlasListener::GetSprite(const Newspaper& newspaper) const {
  // One kept in the mailbox has lost its atlas's name, but its picture's name is its own.
  if (newspaper.AtlasName.empty()) {
    // The map is searched in order of atlas names, and the first atlas with such a picture wins.
    for (const auto& [name, atlas] : AtlasCollection) {
      if (auto sprite = atlas->GetSprite(newspaper.SpriteName)) return sprite;
    }
    return nullptr;
  }
  const auto atlas = AtlasCollection.find(newspaper.AtlasName);
  return atlas == AtlasCollection.end() ? nullptr : atlas->second->GetSprite(newspaper.SpriteName);
}

std::shared_ptr<engine::Sprite> NewspaperAtlasListener::GetSprite(const NewspaperData& definition) const {
  return GetSprite(newspapers->CreateNewspaperFromData(definition));
}

void NewspaperAtlasListener::ClearAtlas() { AtlasCollection.clear(); }

}  // namespace quimbrell
