#pragma once

#include <set>

#include "data/store/IDataStorage.h"
#include "data/store/TarskDataModel.h"
#include "engine/injection/Inject.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class VersionUpdater;

// Keeps all sections in one encrypted file, with the previous file as a backup and a copy in the preferences.
// The backup is made from the bytes that the storage last wrote to the save, or read from it, never from the
// disk, so that a sync reads nothing.
// A load tries five sources in turn, from the newest form to the oldest, and last a save that it passed over
// for want of the saved flag; when there are copies but none can be read, they are set aside before the game
// starts afresh. A sync reports before it returns;
// the disk is written in the background, and a write that fails there is made again at the next sync.
class LocalDataStorage : public IDataStorage {
 public:
  LocalDataStorage();

  // Preferences put in from another profile name the player that they last saved for, and log in as them.
  // The files of the save tell who plays on this profile, and the save holds the identity they log in with,
  // so preferences that disagree with both are set aside untouched before anything reads them; preferences
  // left without an identity take the save's. Called as the profile opens.
  static void PassOverAnotherPlayersPreferences();

  static constexpr const char* PrefIsSavedBefore = "Tarsk.LocalStorage.IsSaved";
  static constexpr const char* PrefSaveKey = "Tarsk.LocalStorage.PlayerSave";
  static constexpr const char* SaveDirectory = "TarskSave/";
  static constexpr const char* FallBackSaveDirectory = "XML/";
  static constexpr const char* BackupDirectory = "LastSession/";
  // The exchange journals' files under FallBackSaveDirectory, which Clear leaves.
  static constexpr std::string_view JournalFilePrefix = "CommittedExchanges_";

  bool EnableLoad() const override { return *enableLoad; }
  bool EnableSync() const override { return *enableSync; }
  bool IsReady() const override { return isReady; }

  void Clear(ResultHandler callback) override;
  void InitEmpty(ResultHandler callback) override;
  void LoadData(LoadDataHandler callback) override;
  void SyncData(ResultHandler callback) override;

  std::shared_ptr<SerializableData> GetData(const std::string& keyword) const override {
    return root.GetData(keyword);
  }
  bool SetData(const std::string& keyword, std::shared_ptr<SerializableData> data) override;
  void CopyAllData(SectionMap& into) const override;
  std::filesystem::path UnreadableCopiesFolder() const override { return unreadableCopiesFolder; }

 private:
  using Loaded = std::optional<TarskDataModel>;

  bool LoadLocalData();
  Loaded LoadSave();
  Loaded LoadPlayerPrefSave();
  Loaded LoadBackupV2();
  Loaded LoadFallbackSave();
  Loaded LoadBackupV1();
  Loaded LoadPassedOverSave();
  Loaded LoadSectionFiles(std::string_view directory, std::string_view method,
                          const std::string& missingText);
  Loaded OwnedOnly(Loaded loaded, std::string_view method, bool isFile);
  void KeepPassedOverSave();
  void SetAsideUnreadableCopies();

  void BackUp();

  // Below the persistent folder. The keyword "data" stands for the whole save.
  std::string GetSaveFilePath();
  std::string GetBackupFilePath(std::string_view directory = BackupDirectory,
                                std::string_view keyword = "data");
  const std::string& FileOwner();

  engine::Inject<NimbCore::NimbManager> nimb;
  engine::Inject<VersionUpdater> versionUpdater;
  engine::Inject<bool> enableLoad{"EnableLoad"};
  engine::Inject<bool> enableSync{"EnableSync"};

  TarskDataModel root;
  std::set<std::string> ChangedDict;  // sections that the file does not have yet
  // What the save's file holds, as this storage last wrote it or read it whole at the start: the next backup.
  // Empty while that is not known, as after a write that failed or a save that could not be read.
  std::shared_ptr<const std::string> savedBytes;
  std::string fileOwner;
  std::filesystem::path unreadableCopiesFolder;
  bool isPreferenceCopyUnreadable = false;
  bool isSavePassedOver = false;  // savedBytes hold the save that the load passed over for want of the flag
  bool isReady = false;
  engine::Lifetime lifetime;
};

}  // namespace quimbrell
