/*
 * Declares the saved sections for levels, skins, coins and quests, along with the records nested
 * in them. Each section's keyword is what DataManager::GetData<T>() looks up before casting the
 * record to T, so two sections must not share one. The nested records have no keyword and no
 * Clone; they are saved only as part of their section. Where a section overrides parse() and
 * serialize(), a change to its typed fields reaches the matching text fields only once serialize()
 * has run.
 */
#pragma once

#include "data/sections/NimbDataConstants.h"
#include "economy/ExchangeData.h"

// The sections that say how far the player has come, in the levels and in the café.
namespace quimbrell {

struct NimbRandomLevelsData : CloneableData<NimbRandomLevelsData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_RANDOMLEVELS;

  void Fields(engine::Archive& a) override;

  std::vector<int> RandomLevelNumbers;
};

struct NimbMatch3ResultData {
  void Fields(engine::Archive& a);

  int isWin = 0;  // a Match3ResultType, not a yes or no
  int resultLevel = 0;
  int remaningMoves = 0;
  std::string sessionId;
  int sessionIndex = 0;
  int totalMoves = 0;
};

struct NimbMatch3ResultsData : CloneableData<NimbMatch3ResultsData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_MATCH3RESULTS;

  void Fields(engine::Archive& a) override;
  void parse() override;
  void serialize() override;

  std::vector<NimbMatch3ResultData> results;  // oldest first
  std::vector<std::string> resultsWithString;
  int tryCount = 0;
  int lastWinTime = 0;
  // 1 for yes and 0 for no, unlike isWin above.
  int isRandomMode = 0;
};

struct NimbSkinData : CloneableData<NimbSkinData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_SKIN;

  void Fields(engine::Archive& a) override;
  void parse() override;
  void serialize() override;

  // Plain integers are flat already, so this map has no text twin, while the lists in unlockInfo
  // do.
  SavedMap<int> selectionInfo;            // item id -> index of the chosen skin
  SavedMap<std::vector<int>> unlockInfo;  // item id -> indexes of the unlocked skins
  SavedMap<std::string> unlockInfoWithString;
};

struct NimbTableCoinData : CloneableData<NimbTableCoinData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_TABLECOIN;

  void Fields(engine::Archive& a) override;

  // Means something only together with DaySinceEpoch: once the day has moved on, the count is
  // stale.
  int DailyCollectedCoin = 0;  // on the day below
  int DaySinceEpoch = 0;
  int LastStartupRewardTime = 0;
};

struct NimbEpisodicQuestsData : CloneableData<NimbEpisodicQuestsData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_EPISODICQUESTS;

  void Fields(engine::Archive& a) override;

  int ActiveAreaNo = 0;
  int ActiveEpisodeNo = 0;
};

struct NimbTaskCounterData {
  void Fields(engine::Archive& a);

  std::string Key;
  // Must be converted before any arithmetic or comparison, since as text "10" sorts before "9".
  std::string Value;  // an integer
};

struct NimbTaskItemData {
  void Fields(engine::Archive& a);

  int TaskId = 0;
  int TaskState = 0;
  int IsCompletedObsolete = 0;
  std::vector<NimbTaskCounterData> TaskCounters;
};

struct NimbQuestItemData {
  void Fields(engine::Archive& a);

  int Id = 0;
  int TypeObsolete = 0;
  int QuestType = 0;
  int QuestState = 0;  // a QuestStateType
  std::vector<ExchangeData> Rewards;
  std::vector<NimbTaskItemData> Tasks;
};

struct NimbSerialQuestItemData {
  void Fields(engine::Archive& a);

  int Id = 0;
  int IsActivated = 0;
  // Text, not server seconds as in other records. Parse it before comparing: as text, "12/31/2023
  // 00:00:00" sorts after "01/01/2024 00:00:00".
  std::string ActivationTime;  // see SavedDate.h
  int IsExpired = 0;
  std::string ExpirationTime;
};

struct NimbQuestsData : CloneableData<NimbQuestsData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_QUESTS;

  void Fields(engine::Archive& a) override;
  void parse() override;
  void serialize() override;

  // The keys are text although Id is an integer, so quest 12 is looked up as "12".
  SavedMap<NimbQuestItemData> Quests;  // those still in play, by id
  SavedMap<std::string> QuestsWithString;
  // Keeps nothing but the state, so a quest's rewards and tasks cannot be recovered from here.
  SavedMap<int> CompletedQuests;  // id -> final state
  SavedMap<NimbSerialQuestItemData> SerialQuests;
  SavedMap<std::string> SerialQuestsWithString;
  int IsEmpty = 0;
};

}  // namespace quimbrell
