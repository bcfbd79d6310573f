/*
 * Turns the loaded lists of story tasks, quests and episodes into lookup tables, and the quests'
 * requirements into dependency graphs per area and per episode. Each catalogue rebuilds its tables
 * when loaded; the graphs are composed after that, because they are sized and filled from the
 * quest tables. The task and episode tables hold pointers into their lists, so those lists must
 * not grow or be reordered without another rebuild, while the quest tables hold copies. A manager
 * requests the three catalogues, waits for them together and puts an empty one in place of any
 * that is null.
 */
#include "story/quests/StoryData.h"

#include <algorithm>
#include <stdexcept>

#include "data/logs/LogManager.h"
#include "economy/quests/Quest.h"

namespace quimbrell {

ENGINE_ASSET(StoryTaskCollection);
ENGINE_ASSET(StoryQuestCollection);
ENGINE_ASSET(EpisodeDataCollection);

void StoryTask::Fields(engine::Archive& a) {
  a("TaskId", TaskId);
  a("PreSceneId", PreSceneId);
  a("PostSceneId", PostSceneId);
  a("TimeStartSceneId", TimeStartSceneId);
  a("TimeUpSceneId", TimeUpSceneId);
  a("Percentage", Percentage);
}

void StoryTaskCollection::OnAfterDeserialize() {
  TaskToStoryTask.clear();
  // A task id listed twice ends up pointing at its later record.
  for (const StoryTask& task : StoryTasks) TaskToStoryTask[task.TaskId] = &task;
}

const StoryTask* StoryTaskCollection::FindStoryTask(int taskId) const {
  const auto found = TaskToStoryTask.find(taskId);
  return found == TaskToStoryTask.end() ? nullptr : found->second;
}

const StoryTask& StoryTaskCollection::getStoryTaskByTaskId(int taskId) const {
  const StoryTask* task = FindStoryTask(taskId);
  if (!task) throw std::out_of_range("No story task has the id " + std::to_string(taskId));
  return *task;
}

void StoryQuest::Fields(engine::Archive& a) {
  a("QuestId", QuestId);
  a("AreaNo", AreaNo);
  a("EpisodeNo", EpisodeNo);
  a("IsLastQuest", IsLastQuest);
}

void StoryQuestCollection::OnAfterDeserialize() {
  QuestToStoryQuest.clear();
  DetailedDic.clear();
  EpisodeLastQuest.clear();
  _areaEpisodes.clear();
  std::map<int, int> episodeArea;
  std::vector<int> episodeOrder;  // as first met, for the grouping by area
  std::map<int, int> lastQuests;
  for (const StoryQuest& quest : StoryQuests) {
    if (!episodeArea.contains(quest.EpisodeNo)) episodeOrder.push_back(quest.EpisodeNo);
    // An episode belongs to one area, that of its last listed quest. With quest 1 in area 1 and
    // quest 2 in area 2, both of episode 5, the episode goes to area 2 and the check below throws
    // for quest 1.
    episodeArea[quest.EpisodeNo] = quest.AreaNo;
    QuestToStoryQuest[quest.QuestId] = quest;
    if (quest.IsLastQuest) lastQuests[quest.EpisodeNo] = quest.QuestId;
  }
  for (const int episode : episodeOrder) {
    const int area = episodeArea[episode];
    auto found = std::find_if(_areaEpisodes.begin(), _areaEpisodes.end(),
                              [area](const auto& entry) { return entry.first == area; });
    // Inserting may move the entries, so the iterator it returns replaces the old one.
    if (found == _areaEpisodes.end()) found = _areaEpisodes.insert(_areaEpisodes.end(), {area, {}});
    found->second.push_back(episode);
  }
  for (auto& [area, episodes] : _areaEpisodes) std::sort(episodes.begin(), episodes.end());
  // Creates an empty map for each episode before any quest goes in, so that the loop below can
  // tell a quest in the wrong area by the missing map.
  for (const auto& [episode, area] : episodeArea) DetailedDic[area][episode];
  for (const auto& [id, quest] : QuestToStoryQuest) {
    const auto area = DetailedDic.find(quest.AreaNo);
    if (area == DetailedDic.end() || !area->second.contains(quest.EpisodeNo))
      throw std::out_of_range("Quest " + std::to_string(id) + " is not in the area of its episode " +
                              std::to_string(quest.EpisodeNo));
    area->second[quest.EpisodeNo][id] = quest;
  }
  // If several quests of an episode are marked last, the one listed last stands. Filled at the
  // end, so it stays empty when the check above throws.
  EpisodeLastQuest = std::move(lastQuests);
}

const StoryQuest* StoryQuestCollection::GetStoryQuestByQuestId(int questId) const {
  const auto found = QuestToStoryQuest.find(questId);
  return found == QuestToStoryQuest.end() ? nullptr : &found->second;
}

const StoryQuestCollection::EpisodeMap& StoryQuestCollection::GetStoryQuestsByArea(int areaNo) const {
  return DetailedDic.at(areaNo);
}

const StoryQuestCollection::QuestMap& StoryQuestCollection::GetStoryQuestsByEpisode(int areaNo,
                                                                                    int episodeNo) const {
  return DetailedDic.at(areaNo).at(episodeNo);
}

const std::vector<int>* StoryQuestCollection::GetAreaEpisodes(int areaNo) const {
  for (const auto& [area, episodes] : _areaEpisodes)
    if (area == areaNo) return &episodes;
  return nullptr;
}

StoryQuestGraph* StoryQuestCollection::GetEpisodeGraph(int episodeNo) const {
  for (const auto& [episode, graph] : EpisodeQuestGraphs)
    if (episode == episodeNo) return graph.get();
  return nullptr;
}

void StoryQuestCollection::ComposeGraphs(const QuestCollection& quests) {
  AreaQuestGraphs.clear();
  EpisodeQuestGraphs.clear();
  const auto describe = [](const StoryQuest& quest) { return std::to_string(quest.QuestId); };
  for (const auto& [area, episodes] : _areaEpisodes) {
    int sum = 0;
    for (const int episode : episodes) {
      // Each graph has as many places as there are distinct quest ids: episodes of 3 and 4 quests
      // give an area graph of 7.
      const int count = static_cast<int>(DetailedDic.at(area).at(episode).size());
      auto graph = std::make_shared<StoryQuestGraph>(count);
      graph->Describe = describe;
      EpisodeQuestGraphs.emplace_back(episode, std::move(graph));
      sum += count;
    }
    auto graph = std::make_shared<StoryQuestGraph>(sum);
    graph->Describe = describe;
    AreaQuestGraphs[area] = std::move(graph);
  }
  for (const StoryQuest& listed : StoryQuests) {
    // A repeated id keeps only its later record in the indexes; the graphs were sized by those.
    const StoryQuest* child = GetStoryQuestByQuestId(listed.QuestId);
    if (!child || child->AreaNo != listed.AreaNo || child->EpisodeNo != listed.EpisodeNo) {
      LogManager::sendLogErrorEvent("ComposeGraphs : quest " + std::to_string(listed.QuestId) +
                                    " is listed again under another episode or area; left out.");
      continue;
    }
    // A quest without a definition has no requirements to read and adds no node of its own here.
    // It can still enter the graphs as the parent of another.
    const Quest* quest = quests.FindQuestById(child->QuestId);
    const std::string id = std::to_string(child->QuestId);
    if (!quest) {
      LogManager::sendLogErrorEvent("ComposeGraphs : Quest with id " + id +
                                    " is missing. (Check if quest has task defined in it) dependency: " + id);
      continue;
    }
    StoryQuestGraph& areaGraph = *AreaQuestGraphs.at(child->AreaNo);
    StoryQuestGraph& episodeGraph = *GetEpisodeGraph(child->EpisodeNo);
    // Added alone first, so that a quest that depends on no other becomes a node too.
    areaGraph.Add(*child);
    episodeGraph.Add(*child);
    if (quest->Requirements.empty()) LogManager::sendLogErrorEvent("Quest must have requirement -> " + id);
    for (const Requirement& requirement : quest->Requirements) {
      if (requirement.Type != RequirementType::Quest) continue;
      const StoryQuest* parent = GetStoryQuestByQuestId(requirement.Value);
      if (!parent) {
        LogManager::sendLogErrorEvent("Required quest is missing. parent -> " +
                                      std::to_string(requirement.Value) + ", child ->" + id);
        continue;
      }
      // A requirement in another area leaves no link, and one in another episode of the same area
      // shows only in the area graph. A quest may thus be a start node of its episode and still
      // depend on an earlier episode.
      if (parent->AreaNo != child->AreaNo) continue;
      areaGraph.Add(*parent, *child);
      if (parent->EpisodeNo == child->EpisodeNo) episodeGraph.Add(*parent, *child);
    }
  }
}

void EpisodeData::Fields(engine::Archive& a) {
  a("episodeNo", episodeNo);
  a("name", name);
  a("areaNo", areaNo);
  a("rewards", rewards);
  a("quarterRewards", quarterRewards);
  a("thirdQuarterRewards", thirdQuarterRewards);
  a("IsEndOfArea", IsEndOfArea);
}

void EpisodeDataCollection::OnAfterDeserialize() {
  _episodeDict.clear();
  _lastEpisodeOfArea.clear();
  for (EpisodeData& episode : episodeList) {
    _episodeDict[episode.episodeNo] = &episode;
    auto& last = _lastEpisodeOfArea[episode.areaNo];
    if (!last || last->episodeNo < episode.episodeNo) last = &episode;
  }
  // The highest episode number of an area ends it. Going through _episodeDict matters when an area
  // lists that number twice: the loop above keeps the first record as last, but the dictionary
  // holds the later one, which GetEpisodeByNo returns.
  for (auto& [area, episode] : _lastEpisodeOfArea) _episodeDict.at(episode->episodeNo)->IsEndOfArea = true;
}

const EpisodeData* EpisodeDataCollection::GetEpisodeByNo(int episodeNo) const {
  const auto found = _episodeDict.find(episodeNo);
  return found == _episodeDict.end() ? nullptr : found->second;
}

engine::Routine ExtendedQuestDataManager::PreloadAssets() {
  ReadCollection("StoryTasks", _storyTasks);
  ReadCollection("StoryQuests", _storyQuests);
  ReadCollection("Episodes", _episodes);
  co_await WaitForAssets();
  // Tested only after the wait. With an empty catalogue the getters do not return null, and
  // searches by id simply find nothing.
  if (!_storyTasks) _storyTasks = std::make_shared<StoryTaskCollection>();
  if (!_storyQuests) _storyQuests = std::make_shared<StoryQuestCollection>();
  if (!_episodes) _episodes = std::make_shared<EpisodeDataCollection>();
}

engine::Routine ExtendedQuestDataManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

}  // namespace quimbrell
