#include <sys/stat.h>

#include "backend/sdk/NimbManager.h"
#include "backend/sdk/adaptors/Aes.h"
#include "data/store/DiskUtils.h"
#include "data/store/JsonSupport.h"
#include "data/store/LocalDataStorage.h"
#include "engine/crypto/Crypto.h"
#include "engine/storage/File.h"
#include "engine/storage/Preferences.h"
#include "tests/data/StoreTest.h"

namespace quimbrell {
namespace {

using engine::File;
using engine::Json;
using engine::Preferences;
using engine::Profile;
using testing::Contains;
using testing::ElementsAre;

class LocalSaveTest : public StoreTest {
 protected:
  void RunOpenSsl(std::string_view direction, const File::Path& from, const File::Path& to) {
    const std::string command =
        fmt::format("openssl enc -aes-256-cbc {} -base64 -A -K {} -iv {} -in '{}' -out '{}'", direction,
                    engine::crypto::ToHex("Tn5Wq2Zr8Kx4Mb7Vc1Yh6Ps3Dl9Fj0Gy"),
                    engine::crypto::ToHex("Vw3Qb8Zn5Kr2Yt7m"), from.string(), to.string());
    File::AwaitWrites();  // another program reads the disk
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  static std::string Encrypted(const std::string& plain) {
    return NimbCore::Adaptors::Aes::Encrypt(plain, "Tn5Wq2Zr8Kx4Mb7Vc1Yh6Ps3Dl9Fj0Gy", "Vw3Qb8Zn5Kr2Yt7m");
  }

  // Ends the run, lets `damage` loose on the profile, and gives the next start's warnings and errors.
  std::vector<std::string> RestartAfter(const std::function<void()>& damage) {
    Kill();
    damage();
    StartStore();
    return logs->Messages(DevLogLevel::WARNING);
  }
};

TEST_F(LocalSaveTest, IsStandardAesThatOpenSslReadsAndWrites) {
  StartStore();
  SaveLevel(12);
  const File::Path plainFile = Profile::Folder() / "plain.json";
  RunOpenSsl("-d", SaveFile(), plainFile);
  Json save = engine::ParseJson(File::Read(plainFile));

  std::string members;
  for (const auto& member : save.items()) members += member.key() + " ";
  EXPECT_EQ(
      members,
      "AppUserId UniqueIdentifier Badge Common CommunityNews Inventory Match3Results Newspapers Skin "
      "SpecialOffers TableCoin "
      "Tutorial Unlock UpdateReward WeeklyEvents RandomLevels EpisodicQuests Tournaments Quests TimeEntry "
      "AppInfo Payment ");
  EXPECT_EQ(save["AppUserId"], player);
  EXPECT_EQ(save["UniqueIdentifier"], Preferences::GetString(NimbCore::NimbManager::IdentityKey));
  EXPECT_EQ(save["Common"]["l"], 12);
  EXPECT_EQ(Preferences::GetString(LocalDataStorage::PrefSaveKey), File::Read(SaveFile()));

  save["Common"]["l"] = 77;
  File::Write(plainFile, engine::PrintJson(save));
  EXPECT_THAT(RestartAfter([&] { RunOpenSsl("-e", plainFile, SaveFile()); }), ElementsAre());
  EXPECT_EQ(Level(), 77);
}

TEST_F(LocalSaveTest, EachOfTheFiveSourcesLoadsInItsTurn) {
  StartStore();
  const Json sound = ReadSave();
  const auto saveAt = [&](int level) {
    Json save = sound;
    save["Common"]["l"] = level;
    return save;
  };
  // Fills the sources from the given one on, each with its own number as the level.
  const auto fillFrom = [&](int first) {
    const auto put = [&](int source, const File::Path& path, const Json& content) {
      source >= first ? File::Write(path, engine::PrintJson(content)) : File::Delete(path);
    };
    put(1, SaveFile(), saveAt(1));
    Preferences::SetString(LocalDataStorage::PrefSaveKey, engine::PrintJson(saveAt(2)));
    if (first > 2) Preferences::DeleteKey(LocalDataStorage::PrefSaveKey);
    put(3, BackupFile(), saveAt(3));
    put(4, BackupFile("XML", "Common"), saveAt(4)["Common"]);
    put(5, BackupFile("LastSession", "Common"), saveAt(5)["Common"]);
    put(5, BackupFile("LastSession", "Skin"), {{"suli", {{"12", "[0,3]"}}}});
  };

  int source = 1;
  EXPECT_THAT(RestartAfter([&] { fillFrom(source); }), ElementsAre());
  EXPECT_EQ(Level(), 1);
  for (const std::string method :
       {"LoadPlayerPrefSave", "LoadBackupV2", "LoadFallbackSave", "LoadBackupV1"}) {
    EXPECT_THAT(RestartAfter([&] { fillFrom(++source); }),
                ElementsAre("Cannot found save file.", "Data Loaded From " + method));
    EXPECT_EQ(Level(), source);
  }
  EXPECT_EQ(std::ranges::count(logs->Messages(), "Backup file not exist"), 18);
  EXPECT_EQ(ReadSave()["Skin"]["suli"]["12"], "[0,3]");

  // An older form whose Common file holds nothing is passed over too.
  for (const std::string& damaged :
       {std::string("null"), std::string(), std::string("{"), Encrypted("null")}) {
    SCOPED_TRACE(damaged);
    EXPECT_THAT(
        RestartAfter([&] {
          fillFrom(4);
          File::Write(BackupFile("XML", "Common"), damaged);
        }),
        ElementsAre("Cannot found save file.", "Json parse failed.", "Data Loaded From LoadBackupV1"));
    EXPECT_EQ(Level(), 5);
  }
}

// The saved flag reaches the disk after the save, so a kill between the two leaves a whole save without it;
// at a first write there is no older copy either.
TEST_F(LocalSaveTest, ASaveWithoutItsFlagIsTakenWhenNoOtherCopyReads) {
  StartStore();
  SaveLevel(6);
  EXPECT_THAT(RestartAfter([&] {
                File::Delete(BackupFile());
                Preferences::DeleteKey(LocalDataStorage::PrefIsSavedBefore);
                Preferences::DeleteKey(LocalDataStorage::PrefSaveKey);
              }),
              ElementsAre("Data Loaded From LoadSave"));
  EXPECT_EQ(Level(), 6);
  EXPECT_TRUE(data->UnreadableSaveFolder().empty());
}

TEST_F(LocalSaveTest, ADamagedSaveIsPassedOver) {
  StartStore();
  SaveLevel(20);
  const std::string sound = File::Read(SaveFile());
  const auto withVersion = [plain = ReadSave()](const Json& version) {
    Json save = plain;
    save["Common"]["vs"] = version;
    return engine::PrintJson(save);
  };
  const auto ofPlayer = [plain = ReadSave()](const std::string& player) {
    Json save = plain;
    save["AppUserId"] = player;
    return engine::PrintJson(save);
  };
  const std::pair<std::string, std::string> cases[] = {
      {"", "Empty file validation failed."},
      {sound.substr(0, sound.size() / 2), "Json parse failed."},
      {sound.substr(0, 64 * 5), "Json parse failed."},  // at the end of a cipher block
      {std::string(sound).replace(200, 8, "AAAAAAAA"), "Json parse failed."},
      {R"({"Common":null})", "Json parse failed."},
      {"null", "Json parse failed."},
      {" null\n", "Json parse failed."},
      {"{}", "Json parse failed."},
      {R"({"AppUserId":"x","Other":{}})", "Json parse failed."},
      {Encrypted("null"), "Json parse failed."},
      {Encrypted(""), "Json parse failed."},
      {Encrypted("{}"), "Json parse failed."},
      {withVersion(123), "The data version cannot be read."},
      {withVersion("asd"), "The data version cannot be read."},
      {R"({"Quests":{"qst":{"1":"{"}}})", "Json parse failed."},
      {ofPlayer("2.stranger"), "Loaded data not matching with current user."},
  };
  for (const auto& damaged : cases) {
    SCOPED_TRACE(damaged.first);
    EXPECT_THAT(RestartAfter([&] { File::Write(SaveFile(), damaged.first); }),
                ElementsAre(damaged.second, "Data Loaded From LoadPlayerPrefSave"));
    EXPECT_EQ(Level(), 20);
  }
}

// The backup is the save that the storage last wrote, or read at the start, so that a sync reads nothing back
// from the disk: what lies in the save's file otherwise, such as damage, never replaces the backup.
TEST_F(LocalSaveTest, TheBackupIsTheSaveAsTheStorageLastWroteOrReadIt) {
  StartStore();
  SaveLevel(20);
  File::AwaitWrites();
  const std::string twenty = File::Read(SaveFile());
  File::Write(SaveFile(), "damaged after it was written");
  SaveLevel(21);
  EXPECT_EQ(File::Read(BackupFile()), twenty);

  const std::string twentyOne = File::Read(SaveFile());
  Quit();
  StartStore();
  SaveLevel(22);
  EXPECT_EQ(File::Read(BackupFile()), twentyOne);

  // A save that the start could not read is no backup: the one there stays until the next sync has a save.
  EXPECT_THAT(RestartAfter([&] { File::Write(SaveFile(), "{"); }),
              ElementsAre("Json parse failed.", "Data Loaded From LoadPlayerPrefSave"));
  SaveLevel(23);
  EXPECT_EQ(File::Read(BackupFile()), twentyOne);
  const std::string twentyThree = File::Read(SaveFile());
  SaveLevel(24);
  EXPECT_EQ(File::Read(BackupFile()), twentyThree);
}

TEST_F(LocalSaveTest, AnotherPlayersPreferenceCopyIsPassedOver) {
  StartStore();
  SaveLevel(20);
  SaveLevel(21);
  const auto warnings = RestartAfter([&] {
    File::Delete(SaveFile());
    Preferences::SetString(LocalDataStorage::PrefSaveKey, R"({"AppUserId":"stranger","Common":{"l":99}})");
  });
  EXPECT_THAT(warnings, ElementsAre("Cannot found save file.", "Loaded data not matching with current user.",
                                    "Data Loaded From LoadBackupV2"));
  EXPECT_EQ(Level(), 20);

  // So a player new to the device, with no file of their own, is at a first start.
  RestartAfter([&] {
    File::Delete(SaveFile());
    File::Delete(BackupFile());
    Preferences::SetString(LocalDataStorage::PrefSaveKey, R"({"AppUserId":"stranger","Common":{"l":99}})");
  });
  EXPECT_EQ(Level(), 1);
  EXPECT_TRUE(data->UnreadableSaveFolder().empty());
  EXPECT_FALSE(std::filesystem::exists(Profile::Folder() / "damaged"));
}

// Preferences copied in from another profile would log in as their player; the save's files and the identity
// that the save logs in with tell that they are not this profile's, and they lie aside as they were, also
// when device.json is damaged or another's as well: the login takes the save's identity. Preferences of this
// profile's stay in use, also when device.json is damaged and during a change of player.
TEST_F(LocalSaveTest, AnotherPlayersPreferencesAreSetAsideUntouched) {
  StartStore();
  SaveLevel(20);
  const std::string me = player;
  Kill();
  const Json own = engine::ParseJson(File::Read(Profile::Folder() / "preferences.json"));
  Json strangerSave = ReadSave();
  strangerSave["AppUserId"] = "2.stranger";
  strangerSave["Common"]["l"] = 99;
  Json strangers = own;
  strangers[NimbCore::NimbManager::IdentityKey] = "the stranger's device";
  strangers[LocalDataStorage::PrefSaveKey] = Encrypted(engine::PrintJson(strangerSave));
  strangers["TheirSetting"] = 1;
  const std::string device = File::Read(Profile::Folder() / "device.json");
  Json changing = own;  // a change of player that has not saved yet
  changing[NimbCore::NimbManager::IdentityKey] = "the chosen account";

  struct Case {
    const char* kind;
    Json preferences;
    std::string device;
    bool isPassedOver;
  };
  const Case cases[] = {
      {"another player's", strangers, device, true},
      {"another player's, with device.json garbled", strangers, "{\"id\":", true},
      {"another player's, with device.json empty", strangers, "", true},
      {"another player's, with their device.json", strangers, R"({"id":"the stranger's device"})", true},
      {"this profile's, with device.json garbled", own, "{\"id\":", false},
      {"this profile's, with another device.json", own, R"({"id":"elsewhere"})", false},
      {"this profile's, in a change of player", changing, device, false},
  };
  for (const Case& trial : cases) {
    SCOPED_TRACE(trial.kind);
    const std::string written = engine::PrintJson(trial.preferences);
    File::Delete(Profile::Folder() / "damaged");
    File::Write(Profile::Folder() / "preferences.json", written);
    File::Write(Profile::Folder() / "device.json", trial.device);
    Launch();
    const std::filesystem::path aside = Profile::Folder() / "damaged";
    if (trial.isPassedOver) {
      EXPECT_FALSE(Preferences::HasKey("TheirSetting"));
      ASSERT_TRUE(std::filesystem::exists(aside));
      const auto folder = std::filesystem::directory_iterator(aside)->path();
      EXPECT_EQ(File::Read(folder / "preferences.json"), written);
    } else {
      EXPECT_EQ(Preferences::GetString(NimbCore::NimbManager::IdentityKey),
                trial.preferences[NimbCore::NimbManager::IdentityKey].get<std::string>());
      EXPECT_FALSE(std::filesystem::exists(aside));
    }
    if (trial.preferences != changing) {
      StartStore();
      EXPECT_EQ(player, me);
      EXPECT_EQ(Level(), 20);
    }
    Kill();
  }
}

// With no copy that can be read the game starts afresh, and what it could not read is kept as it was.
TEST_F(LocalSaveTest, UnreadableCopiesAreSetAsideBeforeAFreshStart) {
  StartStore();
  SaveLevel(20);
  SaveLevel(21);
  Json stranger = ReadSave();
  stranger["AppUserId"] = "2.stranger";
  const std::string strangers = engine::PrintJson(stranger);
  const auto damageAll = [&](const std::string& save, const std::string& backup, const std::string& copy) {
    File::Write(SaveFile(), save);
    File::Write(BackupFile(), backup);
    Preferences::SetString(LocalDataStorage::PrefSaveKey, copy);
  };
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"garbled", [&] { damageAll("garbled one", "garbled two", "garbled three"); }},
      {"another player's", [&] { damageAll(strangers, strangers, strangers); }},
      {"with the preferences",
       [&] {
         damageAll("", "{", "");
         Preferences::Save();
         File::AwaitWrites();
         File::Write(Profile::Folder() / "preferences.json", "[1,");  // read at the next start
       }},
  };
  for (const auto& [kind, damage] : cases) {
    SCOPED_TRACE(kind);
    SaveLevel(21);
    Kill();
    damage();
    const std::string save = File::Read(SaveFile()), backup = File::Read(BackupFile());
    const std::string copy = Preferences::GetString(LocalDataStorage::PrefSaveKey);
    StartStore();
    EXPECT_THAT(logs->Messages(DevLogLevel::ERROR),
                Contains("No copy of the save could be read: they have been set aside."));
    EXPECT_EQ(Level(), 1);
    const std::filesystem::path folder = data->UnreadableSaveFolder();
    ASSERT_FALSE(folder.empty());
    const auto inFolder = [&](const std::filesystem::path& file) {
      return File::Read(folder / file.lexically_relative(Profile::Folder()));
    };
    EXPECT_EQ(inFolder(SaveFile()), save);
    EXPECT_EQ(inFolder(BackupFile()), backup);
    if (copy.empty()) {
      EXPECT_EQ(File::Read(folder / "preferences.json"), "[1,");
    } else if (copy == strangers) {  // what a change of player leaves, and no damage
      EXPECT_FALSE(File::Exists(folder / "preferences_save.json"));
    } else {
      EXPECT_EQ(File::Read(folder / "preferences_save.json"), copy);
    }
    EXPECT_EQ(ReadSave()["Common"]["l"], 1);  // the fresh save, written beside what was kept

    Quit();
    StartStore();
    EXPECT_TRUE(data->UnreadableSaveFolder().empty());
    EXPECT_EQ(inFolder(SaveFile()), save);
  }
}

TEST_F(LocalSaveTest, AFullDiskDrawsOnTheReserveAndNeverTearsTheSave) {
  StartStore();
  std::vector<int> blocks;
  DiskUtils::OnNumberOfBlockChanged.Subscribe(lifetime, [&](int count) { blocks.push_back(count); });
  ASSERT_TRUE(DiskUtils::AllocateBufferFile());
  EXPECT_EQ(File::Size(DiskUtils::AllocationFilePath()), 4194304u);

  Profile::SetSizeLimit(Profile::UsedBytes());
  SaveLevel(2);
  EXPECT_THAT(logs->Messages(), Contains("Could not back up the save file."));
  EXPECT_THAT(blocks, ElementsAre(32, 31));

  Profile::SetSizeLimit(0);
  SetLevel(3);
  EXPECT_FALSE(data->SaveNow());
  EXPECT_FALSE(DiskUtils::AllocateBufferFile());
  EXPECT_EQ(DiskUtils::AllocatedBlockCount(), 0);
  EXPECT_EQ(ReadSave()["Common"]["l"], 2);

  Profile::SetSizeLimit({});
  EXPECT_TRUE(data->SaveNow());
  EXPECT_EQ(ReadSave()["Common"]["l"], 3);
}

// The reserve is only worth its name if its blocks hold room on the disk, which a file merely extended does
// not.
TEST_F(LocalSaveTest, TheDiskReserveTakesRoomAndGrowsBackOnlyAsFarAsTheDiskAllows) {
  StartStore();
  std::vector<int> blocks;
  DiskUtils::OnNumberOfBlockChanged.Subscribe(lifetime, [&](int count) { blocks.push_back(count); });
  const auto roomTaken = [] {
    struct stat facts{};
    return stat(DiskUtils::AllocationFilePath().c_str(), &facts) == 0 ? std::int64_t{facts.st_blocks} * 512
                                                                      : 0;
  };

  ASSERT_TRUE(DiskUtils::AllocateBufferFile());
  EXPECT_EQ(File::Read(DiskUtils::AllocationFilePath()), std::string(DiskUtils::AllocateSize, '\0'));
  EXPECT_GE(roomTaken(), DiskUtils::AllocateSize);

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(DiskUtils::FreeBlock());
  EXPECT_GE(roomTaken(), 29 * DiskUtils::BlockSize);
  Profile::SetSizeLimit(Profile::UsedBytes() + 2 * DiskUtils::BlockSize + DiskUtils::BlockSize / 2);
  EXPECT_FALSE(DiskUtils::AllocateBufferFile());
  EXPECT_EQ(DiskUtils::AllocatedBlockCount(), 31);
  EXPECT_GE(roomTaken(), 31 * DiskUtils::BlockSize);

  Profile::SetSizeLimit({});
  EXPECT_TRUE(DiskUtils::AllocateBufferFile());
  EXPECT_EQ(File::Read(DiskUtils::AllocationFilePath()), std::string(DiskUtils::AllocateSize, '\0'));
  EXPECT_THAT(blocks, ElementsAre(32, 31, 30, 29, 32));
}

TEST_F(LocalSaveTest, ASaveThatTheDiskRefusesInTheBackgroundIsWrittenAgainAtTheNextSync) {
  StartStore();
  SaveLevel(5);
  File::Delete(SaveFile());
  File::CreateFolder(SaveFile());  // in the way of the replacement
  SaveLevel(6);
  File::AwaitWrites();
  EXPECT_THAT(TakeLog(engine::LogType::Error), Contains(testing::HasSubstr("Cannot replace")));

  File::Delete(SaveFile());
  EXPECT_TRUE(data->SaveNow());
  EXPECT_EQ(ReadSave()["Common"]["l"], 6);
}

// The disk fills up only once the writer's thread has the save: the failure comes back a frame later, and the
// reserve makes room for the next attempt.
TEST_F(LocalSaveTest, AFullDiskMetInTheBackgroundDrawsOnTheReserve) {
  StartStore();
  ASSERT_TRUE(DiskUtils::AllocateBufferFile());
  std::vector<int> blocks;
  DiskUtils::OnNumberOfBlockChanged.Subscribe(lifetime, [&](int count) { blocks.push_back(count); });
  SaveLevel(5);
  File::AwaitWrites();
  std::filesystem::create_symlink("/dev/full", SaveFile().string() + ".tmp");  // whose writes find no room
  SaveLevel(6);
  File::AwaitWrites();
  EXPECT_THAT(TakeLog(engine::LogType::Error), Contains(testing::HasSubstr("No space left on device")));
  EXPECT_THAT(blocks, ElementsAre(31));
  EXPECT_EQ(ReadSave()["Common"]["l"], 5);

  EXPECT_TRUE(data->SaveNow());
  EXPECT_EQ(ReadSave()["Common"]["l"], 6);
}

TEST_F(LocalSaveTest, FilesFollowTheKeySettingAndUnreadableOnesGiveTheDefault) {
  using Numbers = std::vector<int>;
  Launch();
  ASSERT_TRUE(JsonSupport::Save("new/numbers.json", Numbers{1, 2}));
  EXPECT_THAT(JsonSupport::LoadFromPersistent<Numbers>("new/numbers.json"), ElementsAre(1, 2));
  EXPECT_THAT(JsonSupport::LoadFromPersistent<Numbers>("new/numbers.json", false), ElementsAre());
  EXPECT_THAT(JsonSupport::LoadFromPersistent<Numbers>("none.json", true, Numbers{9}), ElementsAre(9));
  EXPECT_THAT(JsonSupport::LoadFromString<Numbers>("null", Numbers{9}), ElementsAre(9));
  EXPECT_THROW(JsonSupport::LoadFromString<Numbers>("["), engine::RecordError);

  AddMarkup(
      R"(<SaveEncryption name="SaveEncryption" key="0123456789abcdef0123456789abcdef" initialVector="0123456789abcdef"/>)");
  EXPECT_THAT(JsonSupport::LoadFromPersistent<Numbers>("new/numbers.json"), ElementsAre());
}

}  // namespace
}  // namespace quimbrell
