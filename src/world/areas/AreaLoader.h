#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/managers/ISubscriber.h"
#include "economy/quests/QuestManager.h"
#include "engine/injection/Container.h"
#include "engine/render/Texture.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Template;
}  // namespace engine

namespace quimbrell {

class AreaDataManager;
class AtlasManager;
class CutsceneManager;
class ExtendedQuestManager;
class ItemDataManager;
class LocatorLoader;
class MapAreaComponent;
class MapItemBase;
class ProgressTracker;
class SkinInfoManager;
struct AreaData;
struct ActiveTask;

// Builds the café at every start of the main scene: one scene object per area template, every map item tied
// to its catalogue record, the locator sets loaded; then brings the map to the story's state by replaying
// the completed cutscenes, and shows the markers of running timed tasks. One per main scene; the areas are
// built below its node, and so in its scene, whichever scene is active meanwhile.
class AreaLoader : public engine::Component,
                   public engine::IInitializable,
                   public engine::IDisposable,
                   public ISubscriber,
                   public ITaskSubscriber {
 public:
  // Shown in colour even while locked.
  static inline const std::vector<int> AlwaysVisibleAreas{0, 1, 2, 4};

  // Called by the container: creates the tracker and subscribes to the quest engine's tasks.
  void Initialize() override;
  void Dispose() override;
  void Subscribe() override;
  void CancelSubscription() override;

  // "AreaLoad": "init" 80, "completed" 5, "process" 40.
  std::shared_ptr<ProgressTracker> GetProgressTracker() const { return _progressTracker; }

  // Builds every area, a few milliseconds of each frame where frames are timed, then loads every locator set.
  // Has the pictures of the sprites that the areas' templates name decoded on another thread from now, rather
  // than on the first frame that draws them, looking for them a slice of each frame where frames are timed;
  // with an atlas manager, which decodes its atlases as they load, only those of the renderers that no
  // visual gives a sprite. Gives those decoded, each once, to `given`.
  engine::Routine DecodeAreasAhead(std::vector<std::shared_ptr<const engine::Texture>>* given = nullptr);
  engine::Routine LoadAllAreas();
  // Replays the completed cutscenes and shows the timed-task markers, a step a frame.
  engine::Routine ProcessAllAreas();
  void LoadArea(const std::shared_ptr<engine::Template>& areaTemplate);
  void LoadLocator(AreaData& area);

  // In creation order.
  const std::vector<engine::Ref<MapAreaComponent>>& GetAllAreas() const { return _areas; }
  // Null for an id that no item on the map has.
  engine::Ref<MapItemBase> GetItem(int itemId) const;

  // Starts each named cutscene in start-up mode, so that its map changes apply at once.
  void ProcessMap(const std::vector<std::string>& cutsceneNames);
  // The same over frames, in order, as many a frame as fit its slice where frames are timed.
  engine::Routine ReplayInSlices(std::vector<std::string> cutsceneNames);
  void TaskRefreshed(ActiveTask& task) override;
  void ShowTimedQuestIndicators();
  // Items whose skins show from the start, which no replayed cutscene names, take the player's chosen skin.
  void ShowSelectedSkins();

 private:
  // Starts the cutscene in start-up mode, which applies its map changes at once.
  void Replay(const std::string& name);
  void ShowIndicator(const ActiveTask& task);

  engine::Inject<AreaDataManager> areaDataManager;
  engine::Inject<ItemDataManager> itemDataManager;
  engine::InjectOptional<QuestManager> questManager;  // none in tests of the map alone
  engine::Inject<LocatorLoader> locatorLoader;
  engine::InjectOptional<ExtendedQuestManager> extendedQuestManager;
  engine::InjectOptional<CutsceneManager> cutsceneManager;
  engine::InjectOptional<SkinInfoManager> skinInfoManager;
  engine::InjectOptional<AtlasManager> atlasManager;  // none in tests of the map alone

  std::vector<engine::Ref<MapAreaComponent>> _areas;
  std::map<int, engine::Ref<MapItemBase>> _items;
  std::shared_ptr<ProgressTracker> _progressTracker;
  bool _hasWaitedForFrames = false;  // the last build went on over several frames
  // Has a window put the pictures decoded ahead onto the sheets, until the areas are built.
  std::unique_ptr<engine::Texture::TexturesAhead> _sheetsAhead;
};

}  // namespace quimbrell
