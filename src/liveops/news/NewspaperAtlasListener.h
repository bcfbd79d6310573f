#pragma once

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
  void ClearAtlas();

  static std::string AtlasName(int areaNo);

  std::map<std::string, std::shared_ptr<engine::SpriteAtlas>> AtlasCollection;
  bool IsAllAreaLoaded = false;

 private:
  void OnStart() override;
  void OnDestroy() override { ClearAtlas(); }
  engine::Routine Begin();

  engine::Inject<ExtendedQuestManager> quests;
  engine::Inject<NewspaperManager> newspapers;
  engine::Inject<IAssetLoader> assetLoader;
  engine::Inject<AreaDataManager> areas;
};

}  // namespace quimbrell
