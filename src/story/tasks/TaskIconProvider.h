#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/managers/BaseManager.h"
#include "economy/quests/QuestManager.h"
#include "engine/content/Asset.h"

namespace engine {
struct Sprite;
}

namespace quimbrell {

class ExtendedQuestManager;
struct Quest;

struct TaskIconIndex {
  void Fields(engine::Archive& a);

  std::string BundleName;
  std::vector<std::string> SpriteList;
};

// Which bundle holds which quest icon. A sprite listed under two bundles is found in the later one.
class TaskIconIndexCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  void OnLoaded() override;

  std::optional<std::string> GetBundleName(const std::string& spriteName) const;

  std::vector<TaskIconIndex> TaskIconIndexes;

 private:
  std::map<std::string, std::string, std::less<>> _indexLookup;
};

// Holds the icons' index for the whole run.
class TaskIconDataProvider : public BaseManager {
 public:
  static constexpr char BundleName[] = "task_icon_index_collection";
  static constexpr char AssetName[] = "TaskIconIndexCollection";

  const std::shared_ptr<TaskIconIndexCollection>& GetCollection() const { return _taskIconIndexCollection; }
  void SetCollection(std::shared_ptr<TaskIconIndexCollection> value) {
    _taskIconIndexCollection = std::move(value);
  }

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;

  std::shared_ptr<TaskIconIndexCollection> _taskIconIndexCollection;
};

// Finds a quest's icon in its bundle and keeps it while the quest shows. The player's quests are fetched
// at the start.
//
//   icons->GetSprite(*quest.questInfo(), [image](auto sprite) { if (image) image->SetSprite(sprite); });
class TaskIconProvider : public BaseManager {
 public:
  using Callback = std::function<void(std::shared_ptr<engine::Sprite>)>;

  void GetSprite(const Quest& quest, Callback callback = {});
  void QuestRefreshed(ActiveQuest& quest);
  bool IsCached(const std::string& spriteName) const { return _questSpriteCache.contains(spriteName); }

 private:
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void Dispose() override;

  engine::Inject<TaskIconDataProvider> dataProvider;
  engine::InjectOptional<ExtendedQuestManager> storyQuests;
  engine::Inject<QuestManager> questManager;
  std::map<std::string, std::shared_ptr<engine::Sprite>> _questSpriteCache;  // empty while loading
  bool subscribed = false;
};

}  // namespace quimbrell
