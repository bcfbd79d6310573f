#pragma once

#include "data/sections/NimbDataConstants.h"

// The sections that say who the player is, what they own and how they have set the game up.
namespace quimbrell {

struct NimbCommonData : CloneableData<NimbCommonData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_COMMON;

  void Fields(engine::Archive& a) override;

  SavedMap<int> UpdateHistory;  // device id -> its last start
  int Level = 0;
  int CommittedLevel = 0;  // a won level that Level does not show yet; 0 when there is none
  int TipLevel = 0;
  std::string LastDevice;
  int LastUpdateTime = 0;
  std::string Name;
  std::string PetName;
  std::string DogName;
  std::string PushToken;
  int TotalPayment = 0;  // of older saves; the Payment section has the live total
  std::string Version;   // the version up to which the save has been patched
};

struct NimbPatchInfoData {
  void Fields(engine::Archive& a);

  std::string AppVersion;
  std::string DataVersion;  // before the patch
  int PatchTime = 0;
};

struct NimbMysteryChestInfoData {
  void Fields(engine::Archive& a);

  int ChestId = 0;
  int ChestCount = 0;
  int SpecialKeyCount = 0;
  int IsBigRewardGiven = 0;
  int CanClaimFreeChest = 0;
  std::vector<int> GivenRewards;
};

struct NimbAppInfoData : CloneableData<NimbAppInfoData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_APPINFO;

  void Fields(engine::Archive& a) override;
  void parse() override;
  void serialize() override;

  int SoundEnabled = 0;  // on when exactly 1
  int MusicEnabled = 0;  // on when exactly 1
  int NotificationEnabled = 0;
  std::string Language;
  std::string FirstVersion;
  SavedMap<NimbPatchInfoData> PatchHistory;  // by the patch's version
  SavedMap<std::string> PatchHistoryWithString;
  SavedMap<NimbMysteryChestInfoData> MysteryChestInfos;
  SavedMap<std::string> MysteryChestInfosWithString;
  std::vector<int> CompletedTutorials;
  SavedMap<std::string> OneTimeActions;
  // The mailbox's messages that were handled, by id, until both its file and the backend have let them go:
  // the save that holds what handling one paid holds it too, so a kill before the mailbox's file is written
  // cannot bring it back. Absent while empty, and in a save from before it was kept.
  std::vector<std::string> HandledMessages;
  // The sign-in identities whose link to this account was sent and got no answer: the backend may have taken
  // one, and the reward for it is owed once the backend says that it belongs here. Written before the
  // request, so that a kill cannot lose it. Absent while empty, and in a save from before it was kept.
  std::vector<std::string> UnansweredVendorLinks;
  // The story characters' gift of lives, as the preferences keep it too: the lives of it still waiting, and
  // the start of its interval in server seconds. The save that holds the lives taken from it holds what they
  // left, so that a kill before the preferences are written cannot offer them again. Absent in a save from
  // before it was kept here, and until the gift first changes.
  std::optional<int> NPCInboxLifeCount;
  std::optional<std::int64_t> NPCInboxLifeBeginTime;
  // The club help requests, by id, that the player has helped and whose pay no save holds yet: written
  // before the help is sent, so that a kill before its answer, or an answer that never comes, cannot lose the
  // coins and the asker's life once a poll shows that the backend took it. Absent while empty, and in a save
  // from before it was kept.
  std::vector<std::string> UnpaidClanHelps;
};

struct NimbInventoryData : CloneableData<NimbInventoryData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_INVENTORY;

  void Fields(engine::Archive& a) override;
  // The field named as that exchange kind; null for a kind that is not saved.
  SavedMap<int>* Find(std::string_view kind);

  SavedMap<int> Booster;  // BoosterType number -> amount
  SavedMap<int> Score;    // ScoreType number -> amount
  // The reward journal as it stood when these amounts were saved, as JSON: the save and the journal then
  // change in one write. Absent in a save from before it was kept here.
  std::optional<std::string> Committed;
};

struct NimbUnlockData : CloneableData<NimbUnlockData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_UNLOCK;

  void Fields(engine::Archive& a) override;
  // The field named as that unlock kind; null for a kind that is not saved.
  std::vector<int>* Find(std::string_view kind);

  std::vector<int> Area;
  std::vector<int> Booster;
  std::vector<int> Category;
  std::vector<int> Feature;
  std::vector<int> Food;
};

struct NimbBadgeData : CloneableData<NimbBadgeData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_BADGE;

  void Fields(engine::Archive& a) override;

  SavedMap<int> Badges;  // name -> count
};

struct NimbTutorialData : CloneableData<NimbTutorialData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_TUTORIAL;

  void Fields(engine::Archive& a) override;

  SavedMap<int> tutorialInfo;  // key -> state
};

struct NimbTimeEntryInfoData {
  void Fields(engine::Archive& a);

  std::string ClientName;
  std::string ClientObjectKey;
  float DurationSeconds = 0;
  int IsRepeating = 0;
  std::string BeginDate;  // MM/dd/yyyy HH:mm:ss in UTC
};

struct NimbTimeEntryData : CloneableData<NimbTimeEntryData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_TIMEENTRY;

  void Fields(engine::Archive& a) override;
  void parse() override;
  void serialize() override;

  SavedMap<NimbTimeEntryInfoData> TimeEntryList;  // by subscribe key
  SavedMap<std::string> TimeEntryListWithString;
  int IsEmpty = 0;
};

}  // namespace quimbrell
