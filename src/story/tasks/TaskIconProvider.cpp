/*
 * Finds quest icons in two stages: a data provider loads the index from sprite name to bundle,
 * then the icon provider loads sprites from those bundles and caches them by name. The icon
 * provider starts only once the index and the story quests are ready, fetches icons for the quests
 * already active, and then follows QuestRefreshed to add or drop entries.
 */
#include "story/tasks/TaskIconProvider.h"

#include "economy/quests/Quest.h"
#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "story/quests/ExtendedQuestManager.h"

namespace quimbrell {

ENGINE_ASSET(TaskIconIndexCollection);

void TaskIconIndex::Fields(engine::Archive& a) {
  a("BundleName", BundleName);
  a("SpriteList", SpriteList);
}

void TaskIconIndexCollection::Fields(engine::Archive& a) { a("TaskIconIndexes", TaskIconIndexes); }

void TaskIconIndexCollection::OnLoaded() {
  _indexLookup.clear();
  for (const TaskIconIndex& index : TaskIconIndexes) {
    for (const std::string& sprite : index.SpriteList) _indexLookup[sprite] = index.BundleName;
  }
}

std::optional<std::string> TaskIconIndexCollection::GetBundleName(const std::string& spriteName) const {
  const auto found = _indexLookup.find(spriteName);
  if (found == _indexLookup.end()) return std::nullopt;
  return found->second;
}

engine::Routine TaskIconDataProvider::PreloadAssets() {
  LoadAsset<TaskIconIndexCollection>(BundleName, AssetName,
                                     [this](std::shared_ptr<TaskIconIndexCollection> index) {
                                       if (index) _taskIconIndexCollection = std::move(index);
                                     });
  co_await WaitForAssets();
  // A failed load leaves an empty index instead of null, so lookups find no bundle and GetSprite
  // answers with a null sprite.
  if (!_taskIconIndexCollection) _taskIconIndexCollection = std::make_shared<TaskIconIndexCollection>();
}

engine::Routine TaskIconDataProvider::InitializeManager() {
  SetManagerReady();
  co_return;
}

bool TaskIconProvider::CanInitialize() const {
  return BaseManager::CanInitialize() && storyQuests && storyQuests->IsReady() && dataProvider->IsReady();
}

engine::Routine TaskIconProvider::InitializeManager() {
  using enum QuestStateType;
  for (const auto& quest : questManager->activeQuestCollection.ActiveQuestList) {
    const QuestStateType state = quest->QuestState;
    if (state == RewardExpired || state == Accepted || state == RewardBought || state == Deleted ||
        state == AutoAccepted)
      continue;
    if (const Quest* definition = quest->questInfo()) GetSprite(*definition);
  }
  questManager->QuestRefreshed.Subscribe(this, &TaskIconProvider::QuestRefreshed);
  // Tells Dispose whether there is a subscription to undo, as it may run before initialization got
  // this far.
  subscribed = true;
  SetManagerReady();
  co_return;
}

void TaskIconProvider::Dispose() {
  if (subscribed && questManager) questManager->QuestRefreshed.Unsubscribe(this);
  subscribed = false;
  BaseManager::Dispose();
}

void TaskIconProvider::GetSprite(const Quest& quest, Callback callback) {
  const std::string name = quest.Thumbnail.SpriteName;
  // An entry without a sprite doesn't count as a hit: a request made during a load starts its own
  // load, so its callback is still answered.
  if (const auto cached = _questSpriteCache.find(name); cached != _questSpriteCache.end() && cached->second) {
    if (callback) callback(cached->second);
    return;
  }
  const auto& index = dataProvider->GetCollection();
  const std::optional<std::string> bundle = index ? index->GetBundleName(name) : std::nullopt;
  if (!bundle || bundle->empty()) {
    if (callback) callback(nullptr);
    return;
  }
  // The empty entry marks the load as begun, which keeps QuestRefreshed from starting another. If
  // the load fails the entry stays empty, and only a direct GetSprite call tries again.
  _questSpriteCache.try_emplace(name);
  LoadAsset<engine::Sprite>(*bundle, name, [this, name, callback](std::shared_ptr<engine::Sprite> sprite) {
    if (sprite) _questSpriteCache[name] = sprite;
    if (callback) callback(std::move(sprite));
  });
}

void TaskIconProvider::QuestRefreshed(ActiveQuest& quest) {
  const Quest* definition = quest.questInfo();
  if (!definition) return;
  const std::string& name = definition->Thumbnail.SpriteName;
  using enum QuestStateType;
  const QuestStateType state = quest.QuestState;
  const bool visible =
      state == New || state == Active || state == Progress || state == Expired || state == Finished;
  if (!visible) {
    // Drops only the cache's share of the sprite; whoever else holds the pointer keeps it alive.
    _questSpriteCache.erase(name);
  } else if (!_questSpriteCache.contains(name)) {
    GetSprite(*definition);
  }
}

}  // namespace quimbrell
