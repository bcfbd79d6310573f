#include "data/store/LocalDataStorage.h"

#include "backend/sdk/NimbManager.h"
#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/JsonSupport.h"
#include "data/versioning/VersionUpdater.h"
#include "engine/crypto/Version.h"
#include "engine/storage/File.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Profile.h"

namespace quimbrell {
namespace {

namespace fs = std::filesystem;
using engine::Preferences;

constexpr std::string_view ClassName = "LocalDataStorage";

void LogError(const std::string& message, LogPriority priority, std::string_view method,
              const LogExtra& extra) {
  LogManager::sendLogErrorEvent(message, priority, ClassName, method, extra);
}

void LogLoadedFrom(std::string_view method) {
  LogManager::sendLogWarningEvent(fmt::format("Data Loaded From {}", method), LogPriority::HIGH, ClassName,
                                  method);
}

// Says where else saves lie, for a report of one that has gone missing.
LogExtra DescribeSaveFolder() {
  const fs::path folder = JsonSupport::GetPersistentFilePath(LocalDataStorage::SaveDirectory);
  std::vector<std::string> files;
  std::vector<std::string> dataPaths;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    files.push_back(entry.path());
  if (error) {
    files.push_back(folder.string() + " is not exist");
  } else {
    dataPaths.push_back(folder.parent_path());
  }
  return {{"files", files},
          {"persistentPath", JsonSupport::GetInternalPersistentPath().string()},
          {"alternativePaths", dataPaths},
          {"alternativePathsCount", dataPaths.size()}};
}

std::optional<TarskDataModel> ParseRoot(const std::string& text, std::string_view method,
                                        const std::string& emptyText) {
  if (text.empty()) {
    LogError(emptyText, LogPriority::HIGH, method, {{"savedString", text}});
    return std::nullopt;
  }
  try {
    return JsonSupport::LoadValueFromEncryptedString<TarskDataModel>(text);
  } catch (const std::exception& error) {
    LogError("Json parse failed.", LogPriority::LOW, method, ExceptionLogExtension::GetExtra(error));
    return std::nullopt;
  }
}

// The bytes that it was read from are given to `read`, if it asks for them.
std::optional<TarskDataModel> ReadRoot(std::string_view path, std::string_view method,
                                       const std::string& emptyText,
                                       std::shared_ptr<const std::string>* read = nullptr) {
  try {
    const auto bytes = engine::File::ReadShared(JsonSupport::GetPersistentFilePath(path));
    if (read) *read = bytes;
    return ParseRoot(*bytes, method, emptyText);
  } catch (const engine::IoError& error) {
    LogError("Json parse failed.", LogPriority::LOW, method, ExceptionLogExtension::GetExtra(error));
    return std::nullopt;
  }
}

// A broken file gives a default record, or null when it is the Common section's: without that, which holds
// the player's progress, the files are no save.
std::shared_ptr<SerializableData> ReadSection(const std::string& keyword, std::string_view path) {
  const auto section = NimbDataConstants::Create(keyword);
  try {
    const auto tree = JsonSupport::LoadFromPersistent<engine::Json>(path);
    if (tree.is_null()) throw engine::RecordError("The file holds no value");
    engine::ReadTree(*section, tree);
    return section;
  } catch (const engine::RecordError&) {
    if (keyword == NimbDataConstants::NIMBDATA_KEYWORD_COMMON) return nullptr;
    return NimbDataConstants::Create(keyword);
  }
}

// An empty version is that of a save from before versions were kept.
bool HasReadableVersion(const TarskDataModel& loaded) {
  const auto common =
      std::dynamic_pointer_cast<NimbCommonData>(loaded.GetData(NimbDataConstants::NIMBDATA_KEYWORD_COMMON));
  if (!common || common->Version.empty() || engine::Version::TryParse(common->Version)) return true;
  LogError("The data version cannot be read.", LogPriority::HIGH, "LoadLocalData",
           {{"version", common->Version}});
  return false;
}

// The bytes of a file that reads as a save of that player, or of one from before the player was kept in it;
// null for any other.
std::shared_ptr<const std::string> ReadSaveOf(const fs::path& path, const std::string& player) {
  try {
    auto bytes = engine::File::ReadShared(path);
    const std::string owner = JsonSupport::LoadValueFromEncryptedString<TarskDataModel>(*bytes).AppUserId;
    return owner.empty() || owner == player ? bytes : nullptr;
  } catch (const std::exception&) {
    return nullptr;  // unreadable, or gone
  }
}

// The text that a JSON object holds under that name; empty for anything else.
std::string TextIn(const engine::Json& object, const char* name) {
  if (!object.is_object()) return "";
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// The players whose saves and backups lie in the profile, by the names of the files: <player>_data.json and
// Backup_<player>_<section>.json, where no section's name holds an underscore.
std::set<std::string> FileOwners() {
  constexpr std::string_view save = "_data.json", backup = "Backup_";
  std::set<std::string> owners;
  for (const std::string_view directory : {LocalDataStorage::SaveDirectory, LocalDataStorage::BackupDirectory,
                                           LocalDataStorage::FallBackSaveDirectory}) {
    std::error_code error;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(JsonSupport::GetPersistentFilePath(directory), error)) {
      const std::string name = entry.path().filename();
      const std::size_t last = name.rfind('_');
      if (directory == LocalDataStorage::SaveDirectory) {
        if (name.ends_with(save)) owners.insert(name.substr(0, name.size() - save.size()));
      } else if (name.starts_with(backup) && last > backup.size()) {
        owners.insert(name.substr(backup.size(), last - backup.size()));
      }
    }
  }
  return owners;
}

// The player whose save the preferences hold a copy of; empty when that cannot be told.
std::string PreferenceCopyOwner() {
  try {
    return TextIn(JsonSupport::LoadFromEncryptedString<engine::Json>(
                      Preferences::GetString(LocalDataStorage::PrefSaveKey)),
                  "AppUserId");
  } catch (const std::exception&) {
    return "";
  }
}

// The identity that the device was given at its first start; empty when its file cannot be read.
std::string DeviceIdentity() {
  try {
    return TextIn(engine::ParseJson(engine::File::Read(engine::Profile::Folder() / "device.json")), "id");
  } catch (const std::exception&) {
    return "";
  }
}

// The identity that this profile's player logs in with, as their newest save or its backup holds it: only a
// file that is the save of the player it is named after. Empty when none tells.
std::string SavedIdentity(const std::set<std::string>& owners) {
  std::string identity;
  fs::file_time_type newest = fs::file_time_type::min();
  for (const std::string& owner : owners) {
    for (const std::string& copy :
         {fmt::format("{}{}_data.json", LocalDataStorage::SaveDirectory, owner),
          fmt::format("{}Backup_{}_data.json", LocalDataStorage::BackupDirectory, owner)}) {
      const fs::path path = JsonSupport::GetPersistentFilePath(copy);
      try {
        const engine::Json root =
            JsonSupport::LoadFromEncryptedString<engine::Json>(engine::File::Read(path));
        const std::string named = TextIn(root, TarskDataModel::IdentityKey);
        if (named.empty() || TextIn(root, "AppUserId") != owner) continue;
        if (const fs::file_time_type written = fs::last_write_time(path); written > newest) {
          newest = written;
          identity = named;
        }
      } catch (const std::exception&) {
        continue;  // damaged, or not there: the next copy may tell
      }
    }
  }
  return identity;
}

}  // namespace

// A change of player clears the files and the copy, and its first save leaves them to one player again. A
// copy that names a player whose save the profile does not hold is therefore another profile's, unless the
// preferences log in as this profile's save does: as its newest copy holds it, or, for a save from before
// it held that, as device.json does. Damage to the copy, or a profile without saves, leaves the preferences
// as they are. Preferences that then name no identity, passed over, damaged or gone, take the save's, so
// that the login finds this save again even when device.json had to be made anew.
void LocalDataStorage::PassOverAnotherPlayersPreferences() {
  const std::set<std::string> owners = FileOwners();
  if (owners.empty()) return;
  std::optional<std::string> saved;  // read only when it is needed, for that opens the save
  const auto savedIdentity = [&]() -> const std::string& {
    if (!saved) saved = SavedIdentity(owners);
    return *saved;
  };
  const std::string owner = Preferences::HasKey(PrefSaveKey) ? PreferenceCopyOwner() : "";
  if (!owner.empty() && !owners.contains(owner)) {
    const std::string identity = Preferences::GetString(NimbCore::NimbManager::IdentityKey);
    if (identity.empty() || identity != (savedIdentity().empty() ? DeviceIdentity() : savedIdentity())) {
      try {
        Preferences::PassOver(fmt::format("are those of {}, whose save this profile does not hold,", owner));
      } catch (const engine::IoError& error) {
        engine::Log::Error(fmt::format("Another player's preferences are kept in use: {}", error.what()));
      }
    }
  }
  if (Preferences::HasKey(NimbCore::NimbManager::IdentityKey) || savedIdentity().empty()) return;
  engine::Log::Warning("The preferences name no identity, so the save's is taken");
  Preferences::SetString(NimbCore::NimbManager::IdentityKey, savedIdentity());
}

LocalDataStorage::LocalDataStorage() {
  engine::File::WriteFailed().Subscribe(lifetime, [this](const fs::path& failed, std::error_code) {
    if (fileOwner.empty() || failed != JsonSupport::GetPersistentFilePath(GetSaveFilePath())) return;
    for (const auto& [keyword, section] : root.sections) ChangedDict.insert(keyword);
    savedBytes.reset();
  });
}

bool LocalDataStorage::SetData(const std::string& keyword, std::shared_ptr<SerializableData> data) {
  root.SetData(keyword, std::move(data));
  ChangedDict.insert(keyword);
  return true;
}

void LocalDataStorage::CopyAllData(SectionMap& into) const {
  for (const auto& [keyword, section] : root.sections) into[keyword] = section;
}

void LocalDataStorage::InitEmpty(ResultHandler callback) {
  root = {};
  ChangedDict.insert(NimbDataConstants::dataSyncKeywords.begin(), NimbDataConstants::dataSyncKeywords.end());
  isReady = true;
  if (callback) callback(true);
}

// The other files that the game keeps under "XML/" go with the save, but for the exchange journals: they hold
// rewards that were shown and not yet granted, which the save that comes in place of this one cannot hold,
// and each is its player's by its name.
void LocalDataStorage::Clear(ResultHandler callback) {
  JsonSupport::Delete(GetSaveFilePath());
  JsonSupport::Delete(GetBackupFilePath());
  const fs::path folder = JsonSupport::GetPersistentFilePath(FallBackSaveDirectory);
  engine::File::AwaitWrites();  // so that the listing holds what is still on its way
  std::vector<fs::path> leaving;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (!entry.path().filename().string().starts_with(JournalFilePrefix)) leaving.push_back(entry.path());
  }
  for (const fs::path& path : leaving) engine::File::Delete(path);
  root = {};
  ChangedDict.clear();
  savedBytes.reset();
  Preferences::DeleteKey(PrefSaveKey);
  Preferences::SetInt(PrefIsSavedBefore, 0);
  Preferences::Save();
  if (callback) callback(true);
}

void LocalDataStorage::SyncData(ResultHandler callback) {
  if (ChangedDict.empty()) return;
  for (const std::string& keyword : ChangedDict) root.GetData(keyword)->serialize();
  BackUp();

  root.AppUserId = nimb->GetNimbAppUID();
  root.UniqueIdentifier = Preferences::GetString(NimbCore::NimbManager::IdentityKey);
  std::shared_ptr<const std::string> saved;
  const bool isSaved = JsonSupport::Save(GetSaveFilePath(), root, saved, true);
  if (isSaved) {
    ChangedDict.clear();
    savedBytes = saved;
    Preferences::SetString(PrefSaveKey, *saved);
    Preferences::SetInt(PrefIsSavedBefore, 1);
    Preferences::Save();
  }
  if (callback) callback(isSaved);
}

// A backup that cannot be made must not cost the save itself, which has the disk reserve to draw on. The
// bytes go to the writer shared, as they went for the save, so that nothing is read or copied in the frame;
// without a save known to be whole, the backup that is there stays.
void LocalDataStorage::BackUp() {
  if (!savedBytes) return;
  try {
    engine::File::WriteInBackground(JsonSupport::GetPersistentFilePath(GetBackupFilePath()), savedBytes);
  } catch (const engine::IoError& error) {
    LogError("Could not back up the save file.", LogPriority::HIGH, "SyncData",
             ExceptionLogExtension::GetExtra(error));
  }
}

void LocalDataStorage::LoadData(LoadDataHandler callback) {
  if (!EnableLoad()) return callback(DataStorageLoadResult::Disabled);
  if (!LoadLocalData()) return callback(DataStorageLoadResult::Failed);

  const auto adopt = [this, callback](const SectionMap& patched) {
    for (const auto& [keyword, section] : patched) SetData(keyword, section);
    isReady = true;
    callback(DataStorageLoadResult::Success);
  };
  versionUpdater->StartVersionControl("local", root.sections, engine::Guard(lifetime, adopt),
                                      [callback] { callback(DataStorageLoadResult::UpdaterFailed); });
}

// A copy whose version does not read as one cannot be brought up to date, so the next copy is tried. Only
// when none reads does that copy go on to the migrations, which fail and tell the player.
bool LocalDataStorage::LoadLocalData() {
  using Self = LocalDataStorage;
  Loaded unversioned;
  for (const auto source : {&Self::LoadSave, &Self::LoadPlayerPrefSave, &Self::LoadBackupV2,
                            &Self::LoadFallbackSave, &Self::LoadBackupV1, &Self::LoadPassedOverSave}) {
    Loaded loaded = (this->*source)();
    if (!loaded) continue;
    if (HasReadableVersion(*loaded)) {
      root = std::move(*loaded);
      return true;
    }
    if (!unversioned) unversioned = std::move(loaded);
  }
  if (!unversioned) {
    SetAsideUnreadableCopies();
    return false;
  }
  root = std::move(*unversioned);
  return true;
}

// None of the copies could be read: those that are there are moved where the fresh save cannot replace
// them, and the player is told. A profile without any is at its first start, and nothing is said.
void LocalDataStorage::SetAsideUnreadableCopies() {
  std::vector<std::string> copies = {GetSaveFilePath(), GetBackupFilePath()};
  for (const std::string_view directory : {FallBackSaveDirectory, BackupDirectory}) {
    for (const std::string& keyword : NimbDataConstants::dataSyncKeywords)
      copies.push_back(GetBackupFilePath(directory, keyword));
  }
  std::erase_if(copies, [](const std::string& copy) { return !JsonSupport::Exists(copy); });
  if (copies.empty() && !isPreferenceCopyUnreadable && !Preferences::WasDamaged()) return;

  try {
    unreadableCopiesFolder = engine::Profile::SetAsideFolder();
    for (const std::string& copy : copies)
      engine::Profile::SetAside(JsonSupport::GetPersistentFilePath(copy));
    // The preferences go on holding the settings, so their copy of the save is kept as a copy.
    if (isPreferenceCopyUnreadable) {
      engine::File::Write(unreadableCopiesFolder / "preferences_save.json",
                          Preferences::GetString(PrefSaveKey));
      Preferences::DeleteKey(PrefSaveKey);
    }
  } catch (const engine::IoError& error) {
    LogError("Could not set the unreadable save aside.", LogPriority::HIGH, "LoadLocalData",
             ExceptionLogExtension::GetExtra(error));
  }
  LogError("No copy of the save could be read: they have been set aside.", LogPriority::HIGH, "LoadLocalData",
           {{"folder", unreadableCopiesFolder.string()}, {"files", copies}});
}

// Preferences that could not be read say nothing of whether the file was written, so it is tried.
LocalDataStorage::Loaded LocalDataStorage::LoadSave() {
  if (Preferences::GetInt(PrefIsSavedBefore) != 1 && !Preferences::WasDamaged()) {
    KeepPassedOverSave();
    return std::nullopt;
  }
  if (!JsonSupport::Exists(GetSaveFilePath())) {
    LogError("Cannot found save file.", LogPriority::HIGH, "LoadSave", DescribeSaveFolder());
    return std::nullopt;
  }
  std::shared_ptr<const std::string> read;
  Loaded loaded = OwnedOnly(ReadRoot(GetSaveFilePath(), "LoadSave", "Empty file validation failed.", &read),
                            "LoadSave", true);
  if (loaded) savedBytes = std::move(read);
  return loaded;
}

// Without the saved flag the file is not loaded, but it is newer than the copy that the load falls back on:
// when it is a whole save of this player, the next sync keeps it as the backup, as it keeps a file that was
// read. One that is damaged leaves the backup that is there.
void LocalDataStorage::KeepPassedOverSave() {
  if (!JsonSupport::Exists(GetSaveFilePath())) return;
  savedBytes = ReadSaveOf(JsonSupport::GetPersistentFilePath(GetSaveFilePath()), nimb->GetNimbAppUID());
  isSavePassedOver = savedBytes != nullptr;
}

// The flag reaches the disk after the save that it tells of, so a kill between the two at a first write
// leaves a whole save without it, and no older copy. When no other copy reads, that save is taken rather than
// set aside as unreadable.
LocalDataStorage::Loaded LocalDataStorage::LoadPassedOverSave() {
  if (!isSavePassedOver) return std::nullopt;
  Loaded loaded = ParseRoot(*savedBytes, "LoadSave", "Empty file validation failed.");
  if (loaded) LogLoadedFrom("LoadSave");
  return loaded;
}

// The preferences belong to the device, so after a change of player this copy is the previous player's: that
// is no damage.
LocalDataStorage::Loaded LocalDataStorage::LoadPlayerPrefSave() {
  constexpr std::string_view method = "LoadPlayerPrefSave";
  if (!Preferences::HasKey(PrefSaveKey)) return std::nullopt;
  Loaded parsed = ParseRoot(Preferences::GetString(PrefSaveKey), method,
                            "LoadPlayerPrefSave Empty file validation failed.");
  isPreferenceCopyUnreadable = !parsed;
  Loaded loaded = OwnedOnly(std::move(parsed), method, false);
  if (loaded) LogLoadedFrom(method);
  return loaded;
}

LocalDataStorage::Loaded LocalDataStorage::LoadBackupV2() {
  constexpr std::string_view method = "LoadBackupV2";
  if (!JsonSupport::Exists(GetBackupFilePath())) return std::nullopt;
  Loaded loaded = OwnedOnly(
      ReadRoot(GetBackupFilePath(), method, "LoadBackupV2 Empty file validation failed."), method, true);
  if (loaded) LogLoadedFrom(method);
  return loaded;
}

// The files carry the player's id in their names, but one copied in under that name is another player's
// all the same. A file from before the id was kept in it has none.
LocalDataStorage::Loaded LocalDataStorage::OwnedOnly(Loaded loaded, std::string_view method, bool isFile) {
  if (!loaded || loaded->AppUserId == nimb->GetNimbAppUID() || (isFile && loaded->AppUserId.empty()))
    return loaded;
  LogError("Loaded data not matching with current user.", LogPriority::LOW, method,
           {{"currentUser", nimb->GetNimbAppUID()}, {"loadedUser", loaded->AppUserId}});
  return std::nullopt;
}

LocalDataStorage::Loaded LocalDataStorage::LoadFallbackSave() {
  return LoadSectionFiles(FallBackSaveDirectory, "LoadFallbackSave", "Fallback save file not exist");
}

LocalDataStorage::Loaded LocalDataStorage::LoadBackupV1() {
  return LoadSectionFiles(BackupDirectory, "LoadBackupV1", "Backup file not exist");
}

// Early versions of the game kept one file a section.
LocalDataStorage::Loaded LocalDataStorage::LoadSectionFiles(std::string_view directory,
                                                            std::string_view method,
                                                            const std::string& missingText) {
  if (!JsonSupport::Exists(GetBackupFilePath(directory, NimbDataConstants::NIMBDATA_KEYWORD_COMMON)))
    return std::nullopt;
  TarskDataModel loaded;
  for (const std::string& keyword : NimbDataConstants::dataSyncKeywords) {
    const std::string path = GetBackupFilePath(directory, keyword);
    if (!JsonSupport::Exists(path)) {
      LogManager::sendLogEvent(missingText, LogPriority::LOW, ClassName, method, {{"keyword", keyword}});
      continue;
    }
    try {
      const auto section = ReadSection(keyword, path);
      if (!section) throw engine::RecordError("The section {} cannot be read", keyword);
      loaded.SetData(keyword, section);
      loaded.GetData(keyword)->parse();
    } catch (const std::exception& error) {
      LogError("Json parse failed.", LogPriority::LOW, method,
               ExceptionLogExtension::AppendExceptionExtra({{"keyword", keyword}}, error));
      return std::nullopt;
    }
  }
  LogLoadedFrom(method);
  return loaded;
}

std::string LocalDataStorage::GetSaveFilePath() {
  return fmt::format("{}{}_data.json", SaveDirectory, FileOwner());
}

std::string LocalDataStorage::GetBackupFilePath(std::string_view directory, std::string_view keyword) {
  return fmt::format("{}Backup_{}_{}.json", directory, FileOwner(), keyword);
}

// A change of player does not move the files within a run.
const std::string& LocalDataStorage::FileOwner() {
  if (fileOwner.empty()) fileOwner = nimb->GetNimbAppUID();
  return fileOwner;
}

}  // namespace quimbrell
