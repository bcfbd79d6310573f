#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/managers/BaseManager.h"
#include "economy/ExchangeData.h"
#include "engine/content/Asset.h"
#include "story/quests/Graph.h"

namespace quimbrell {

class QuestCollection;

// The cutscenes of one task of the quest engine, and how much it moves its episode on.
struct StoryTask {
  void Fields(engine::Archive& a);

  int TaskId = 0;
  std::string PreSceneId;        // when the task becomes its quest's current task
  std::string PostSceneId;       // when it is completed
  std::string TimeStartSceneId;  // when a timed task starts counting down
  std::string TimeUpSceneId;     // when it has counted down
  int Percentage = 10;
};

// The catalogue "StoryTasks".
class StoryTaskCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override { a("StoryTasks", StoryTasks); }
  void OnLoaded() override { OnAfterDeserialize(); }
  void OnAfterDeserialize();

  // Throws for a task without record.
  const StoryTask& getStoryTaskByTaskId(int taskId) const;
  const StoryTask* FindStoryTask(int taskId) const;

  std::vector<StoryTask> StoryTasks;
  std::unordered_map<int, const StoryTask*> TaskToStoryTask;
};

// Where a quest of the quest engine stands in the story. Two are the same quest when their ids are.
struct StoryQuest {
  void Fields(engine::Archive& a);
  bool operator==(const StoryQuest& other) const { return QuestId == other.QuestId; }

  int QuestId = 0;
  int AreaNo = 0;
  int EpisodeNo = 0;  // counted over the whole story, not per area
  bool IsLastQuest = false;
};

struct StoryQuestHash {
  std::size_t operator()(const StoryQuest& quest) const { return std::hash<int>{}(quest.QuestId); }
};

using StoryQuestGraph = Graph<StoryQuest, StoryQuestHash>;

// The catalogue "StoryQuests", with its indexes and the quests' dependency graphs.
class StoryQuestCollection : public engine::Asset {
 public:
  using QuestMap = std::map<int, StoryQuest>;  // quest id to record
  using EpisodeMap = std::map<int, QuestMap>;  // episode to its quests
  using AreaMap = std::map<int, EpisodeMap>;   // area to its episodes

  void Fields(engine::Archive& a) override { a("StoryQuests", StoryQuests); }
  void OnLoaded() override { OnAfterDeserialize(); }
  void OnAfterDeserialize();  // throws when a quest's area is not its episode's

  const StoryQuest* GetStoryQuestByQuestId(int questId) const;
  const EpisodeMap& GetStoryQuestsByArea(int areaNo) const;                  // throws for an unknown area
  const QuestMap& GetStoryQuestsByEpisode(int areaNo, int episodeNo) const;  // throws for an unknown one
  const std::vector<int>* GetAreaEpisodes(int areaNo) const;                 // ascending; null for none

  // Builds the graphs from the quests' requirements of other quests. Faults of the content are logged.
  void ComposeGraphs(const QuestCollection& quests);

  std::vector<StoryQuest> StoryQuests;

  // Built, never stored.
  std::unordered_map<int, StoryQuest> QuestToStoryQuest;
  AreaMap DetailedDic;
  std::map<int, int> EpisodeLastQuest;                          // episode to its last quest's id
  std::vector<std::pair<int, std::vector<int>>> _areaEpisodes;  // areas in the order first met
  std::map<int, std::shared_ptr<StoryQuestGraph>> AreaQuestGraphs;
  // Episode to graph, in the order they were made: areas as _areaEpisodes lists them, episodes ascending.
  std::vector<std::pair<int, std::shared_ptr<StoryQuestGraph>>> EpisodeQuestGraphs;
  StoryQuestGraph* GetEpisodeGraph(int episodeNo) const;
};

// One episode: its name, its area and what it pays.
struct EpisodeData {
  void Fields(engine::Archive& a);

  int episodeNo = 0;
  std::string name;  // translation key
  int areaNo = 0;
  std::vector<ExchangeData> rewards;              // when it is completed
  std::vector<ExchangeData> quarterRewards;       // at 25 %
  std::vector<ExchangeData> thirdQuarterRewards;  // at 75 %
  bool IsEndOfArea = false;
};

// The catalogue "Episodes".
class EpisodeDataCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override { a("episodeList", episodeList); }
  void OnLoaded() override { OnAfterDeserialize(); }
  void OnAfterDeserialize();

  const EpisodeData* GetEpisodeByNo(int episodeNo) const;

  std::vector<EpisodeData> episodeList;
  std::map<int, EpisodeData*> _episodeDict;
  std::map<int, EpisodeData*> _lastEpisodeOfArea;
};

// Loads the three story catalogues at start-up.
class ExtendedQuestDataManager : public BaseManager {
 public:
  const std::shared_ptr<StoryTaskCollection>& GetStoryTaskCollection() const { return _storyTasks; }
  const std::shared_ptr<StoryQuestCollection>& GetStoryQuestCollection() const { return _storyQuests; }
  const std::shared_ptr<EpisodeDataCollection>& GetEpisodeDataCollection() const { return _episodes; }

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;

  std::shared_ptr<StoryTaskCollection> _storyTasks;
  std::shared_ptr<StoryQuestCollection> _storyQuests;
  std::shared_ptr<EpisodeDataCollection> _episodes;
};

}  // namespace quimbrell
