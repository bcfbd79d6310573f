#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace engine {
struct Sprite;
class SpriteAtlas;
}  // namespace engine

namespace quimbrell {

class AreaDataManager;
class ExtendedQuestManager;
class IAssetLoader;
class NewspaperManager;
struct Newspaper;
struct NewspaperData;

// Keeps the story newspapers' pictures: one atlas an area, "NewspaperAtlas_n" of the bundle "news_area_n",
// for the active area and, when the tasks popup asks, those before it.
class NewspaperAtlasListener : public engine::Component {
 public:
  // All areas' but the last, or those before the active one.
  void GetPreviousAtlas(bool allAreas);
  void LoadAtlas(int areaNo);
  // Null while its atlas is not here, or when the atlas lacks it.
  std::shared_ptr<engine::Sprite> GetSprite(const Newspaper& newspaper) const;
  std::shared_ptr<engine::Sprite> GetSprite(const NewspaperData& definition) const;
  // For a picture whose atlas is not here, as an article kept in the mailbox before the player reached its
  // area: loads the atlas that its definition names, and hands the picture over while the owner lives.
  void FetchSprite(const Newspaper& newspaper, engine::Owner owner,
                   std::function<void(std::shared_ptr<engine::Sprite>)> done);
  void ClearAtlas();

  static std::string AtlasName(int areaNo);

  std::map<std::string, std::shared_ptr<engine::SpriteAtlas>> AtlasCollection;
  bool IsAllAreaLoaded = false;

 private:
  void OnStart() override;
  void OnDestroy() override { ClearAtlas(); }
  engine::Routine Begin();
  void LoadAtlas(const std::string& bundle, const std::string& name, std::function<void()> then = nullptr);

  engine::Inject<ExtendedQuestManager> quests;
  engine::Inject<NewspaperManager> newspapers;
  engine::Inject<IAssetLoader> assetLoader;
  engine::Inject<AreaDataManager> areas;
};

}  // namespace quimbrell
