#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/Application.h"
#include "engine/crypto/Crypto.h"
#include "engine/storage/File.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ZipReader.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

class Storage : public EngineTest {
 protected:
  const std::filesystem::path preferencesFile = Profile::Folder() / "preferences.json";
  const std::filesystem::path save = Profile::PersistentFolder() / "new/folder/save";
};

TEST_F(Storage, ASecondCopyOnTheSameProfileIsRefusedAndDisturbsNothing) {
  File::Write(Profile::TemporaryFolder() / "download", "x");
  EXPECT_THAT([] { Profile second(Profile::Folder()); },
              testing::ThrowsMessage<IoError>(HasSubstr("already running")));
  EXPECT_TRUE(File::Exists(Profile::TemporaryFolder() / "download"));
}

TEST_F(Storage, OnlyThePersistentAreaSurvivesARestart) {
  File::Write(save, std::string("a\0b", 3));
  File::Write(Profile::TemporaryFolder() / "download", "x");
  ReopenProfile();
  EXPECT_EQ(File::Read(save), std::string("a\0b", 3));
  EXPECT_THROW(File::Read(Profile::TemporaryFolder() / "download"), IoError);
}

TEST_F(Storage, AWriteThatDoesNotFitLeavesTheOldFileUntilRoomIsMade) {
  const auto reserve = Profile::PersistentFolder() / "reserve";
  File::Write(save, "old");
  File::Append(reserve, std::string(100, '\0'));
  Profile::SetSizeLimit(Profile::UsedBytes());

  EXPECT_THROW(File::Write(save, "new"), IoError);
  EXPECT_THROW(File::Append(reserve, "x"), IoError);
  EXPECT_EQ(File::Read(save), "old");
  const ScratchFolder elsewhere;
  EXPECT_NO_THROW(File::Write(elsewhere.Path() / "picture.png", "not the profile's"));

  File::Truncate(reserve, 50);
  File::Write(save, "new");
  EXPECT_EQ(File::Read(save), "new");
}

TEST_F(Storage, AFailedReplacementLeavesNoDraftBehind) {
  File::Write(save, "old");
  EXPECT_THROW(File::Write(save.parent_path(), "a folder is in the way"), IoError);
  EXPECT_EQ(Profile::UsedBytes(), 3u);
}

// Every byte of a version is its letter, so a mix of two shows.
std::string Version(char letter) { return std::string(std::size_t{2} << 20, letter); }

TEST_F(Storage, AKillDuringAWriteInTheBackgroundLeavesTheOldFileOrANewOneWhole) {
  File::Write(save, Version('a'));
  const std::filesystem::path draft = save.string() + ".tmp";
  int interrupted = 0;
  for (int round = 0; round < 16; ++round) {
    int handedOver[2];
    ASSERT_EQ(pipe(handedOver), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(handedOver[0]);
      try {
        for (char letter = 'b';; letter = letter == 'z' ? 'b' : char(letter + 1)) {
          File::WriteInBackground(save, Version(letter));
          static_cast<void>(write(handedOver[1], "", 1));
          if (letter % 4 == 0) File::AwaitWrites();
        }
      } catch (...) {
      }
      _exit(1);
    }
    close(handedOver[1]);
    // The kill comes once a few writes are handed over, the first of them after three were waited for, and
    // the writer is at work on a draft: as it begins, midway, or whole and on its way to the rename.
    int seen = 0;
    for (char byte; seen < 5 + round % 4 && read(handedOver[0], &byte, 1) == 1;) ++seen;
    const std::uintmax_t reached = Version('a').size() * (round % 3) / 2;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (std::error_code error; std::filesystem::file_size(draft, error) < reached || error;) {
      if (std::chrono::steady_clock::now() > giveUp) break;
      sched_yield();
    }
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    close(handedOver[0]);
    ASSERT_EQ(seen, 5 + round % 4) << "round " << round << ": the writing process ended by itself";

    const std::string after = File::Read(save);
    ASSERT_EQ(after.size(), Version('a').size()) << "round " << round;
    ASSERT_EQ(after.find_first_not_of(after.front()), std::string::npos) << "round " << round;
    ASSERT_NE(after.front(), 'a') << "round " << round;
    // A draft left behind shows that the kill came between its first byte and its rename.
    interrupted += std::filesystem::remove(draft);
  }
  EXPECT_GT(interrupted, 0);
}

// As another program, or the next run after a kill, would find it.
std::string OnDisk(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST_F(Storage, AWriteOrADeletionInTheBackgroundIsSeenAtOnceAndAFailureIsToldOnTheMainThread) {
  File::WriteInBackground(save, "new");
  EXPECT_TRUE(File::Exists(save));
  EXPECT_EQ(File::Size(save), 3u);
  EXPECT_EQ(File::Read(save), "new");
  File::WriteInBackground(save, std::string(std::size_t{8} << 20, 'p'));
  Application::SetPaused(true);  // the system may end a paused application
  EXPECT_EQ(OnDisk(save).size(), std::size_t{8} << 20);
  Application::SetPaused(false);

  File::DeleteInBackground(save);
  EXPECT_FALSE(File::Exists(save));
  EXPECT_EQ(File::Size(save), 0u);
  EXPECT_THROW(File::Read(save), IoError);
  File::AwaitWrites();
  EXPECT_FALSE(std::filesystem::exists(save));
  File::WriteInBackground(save, std::string(std::size_t{8} << 20, 'p'));  // after the deletion, which is kept

  std::vector<std::pair<File::Path, std::error_code>> failed;
  File::WriteFailed().Subscribe(
      lifetime, [&](const File::Path& path, std::error_code code) { failed.emplace_back(path, code); });
  File::WriteInBackground(save.parent_path(), "a folder is in the way");
  File::AwaitWrites();
  EXPECT_THAT(failed, ElementsAre(Pair(save.parent_path(), std::errc::is_a_directory)));
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre(HasSubstr("Cannot replace")));
  EXPECT_EQ(Profile::UsedBytes(), std::size_t{8} << 20);  // and no draft is left

  Preferences::SetInt("level", 7);
  File::CreateFolder(preferencesFile);
  EXPECT_TRUE(Preferences::Save());
  File::AwaitWrites();
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre(HasSubstr("Cannot replace")));
  File::Delete(preferencesFile);
  ReopenProfile();
  EXPECT_EQ(Preferences::GetInt("level"), 7);  // kept, and saved at the next attempt
}

TEST_F(Storage, SharedBytesAreWrittenInTheBackgroundAndReadWhereverTheyAre) {
  const auto bytes = std::make_shared<const std::string>(std::size_t{4} << 20, 's');
  File::WriteInBackground(save, bytes);
  EXPECT_EQ(*File::ReadShared(save), *bytes);  // on its way, or on the disk already
  File::AwaitWrites();
  EXPECT_EQ(OnDisk(save), *bytes);
  EXPECT_EQ(*File::ReadShared(save), *bytes);
  EXPECT_EQ(File::Read(save), *bytes);

  File::DeleteInBackground(save);
  EXPECT_THROW(File::ReadShared(save), IoError);
  File::AwaitWrites();
  EXPECT_THROW(File::ReadShared(save), IoError);
  // No bytes would delete the file, which is not what was asked for.
  File::WriteInBackground(save, "kept");
  EXPECT_THROW(File::WriteInBackground(save, std::shared_ptr<const std::string>()), IoError);
  File::AwaitWrites();
  EXPECT_EQ(OnDisk(save), "kept");
}

// A bundle unpacked for loading and then cached reaches the disk once: the cached file is another name of it.
TEST_F(Storage, BytesWrittenFromAnotherFileTheWriterPutThemInAreLinkedNotWrittenAgain) {
  const auto inode = [](const std::filesystem::path& path) {
    struct stat status{};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
  };
  const File::Path unpacked = Profile::TemporaryFolder() / "bundle";
  const File::Path cached = Profile::PersistentFolder() / "cache/bundle";
  const auto bytes = std::make_shared<const std::string>(std::size_t{1} << 20, 'b');
  File::WriteInBackground(unpacked, bytes);
  File::WriteInBackground(cached, File::ReadShared(unpacked), unpacked);
  File::DeleteInBackground(unpacked);
  File::AwaitWrites();
  EXPECT_FALSE(std::filesystem::exists(unpacked));
  EXPECT_EQ(OnDisk(cached), *bytes);
  EXPECT_EQ(std::filesystem::hard_link_count(cached), 1u);

  File::WriteInBackground(unpacked, bytes);
  File::AwaitWrites();
  File::WriteInBackground(cached, bytes, unpacked);
  File::AwaitWrites();
  EXPECT_EQ(inode(cached), inode(unpacked));

  // Other bytes, or a source changed since by other means, are written as ever.
  const File::Path other = Profile::PersistentFolder() / "cache/other";
  File::WriteInBackground(other, std::make_shared<const std::string>(*bytes), unpacked);
  File::Append(unpacked, "more");
  File::WriteInBackground(cached, bytes, unpacked);
  File::AwaitWrites();
  EXPECT_NE(inode(other), inode(unpacked));
  EXPECT_NE(inode(cached), inode(unpacked));
  EXPECT_EQ(OnDisk(cached), *bytes);
  EXPECT_EQ(OnDisk(unpacked), *bytes + "more");
}

// Another program may remove a draft, or its folder, before the rename, as a clean-up of the folders might
// while the game still runs: the draft is written again, and the write neither fails nor leaves a draft
// behind.
TEST_F(Storage, ADraftRemovedBeforeItsRenameIsWrittenAgain) {
  std::vector<File::Path> failed;
  File::WriteFailed().Subscribe(lifetime,
                                [&](const File::Path& path, std::error_code) { failed.push_back(path); });
  const std::filesystem::path draft = save.string() + ".tmp";
  // Each write has a number: the draft of an even one is removed, the folder of an odd one.
  std::atomic<int> number = 0, reached = -1, struck = -1, removed = 0;
  std::atomic<bool> isOver = false;
  std::thread remover([&] {
    while (!isOver) {
      const int now = number;
      reached = now;  // and what it did for an earlier write is over
      std::error_code ignored;
      if (now == struck) continue;
      if (now % 2 == 0
              ? std::filesystem::remove(draft, ignored)
              : std::filesystem::exists(draft) && std::filesystem::remove_all(save.parent_path(), ignored)) {
        struck = now;
        ++removed;
      }
    }
  });
  for (int i = 0, next = 0; i < 20; ++i) {
    const std::string bytes = Version(char('a' + i));
    // One removal at most for each write, as one meant for the last could otherwise come during this one
    // too; and the write is made again while a loaded machine leaves the remover no time during it.
    for (int tries = 0; tries == 0 || (tries < 100 && struck != number); ++tries) {
      number = 2 * next++ + i % 2;
      while (reached != number) std::this_thread::yield();
      try {
        if (i % 3 == 0) {
          File::Write(save, bytes);  // on this thread
        } else {
          File::WriteInBackground(save, bytes);
        }
      } catch (const IoError&) {
        failed.push_back(save);
      }
      File::AwaitWrites();
    }
  }
  isOver = true;
  remover.join();
  EXPECT_GE(removed, 20);
  EXPECT_THAT(failed, testing::IsEmpty()) << removed << " drafts or folders removed";
  EXPECT_THAT(TakeLog(LogType::Error), testing::IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(draft));
}

// Once the whole profile has been removed, as a test run's clean-up may while the game still runs, its files
// are nobody's: what is handed over then is dropped with one warning, and no folder of it is made again.
TEST_F(Storage, WritesIntoAProfileRemovedWhileTheGameRunsAreDroppedQuietly) {
  std::vector<File::Path> failed;
  File::WriteFailed().Subscribe(lifetime,
                                [&](const File::Path& path, std::error_code) { failed.push_back(path); });
  File::Write(save, "old");
  std::filesystem::remove_all(Profile::Folder());
  File::WriteInBackground(save, Version('c'));
  File::WriteInBackground(preferencesFile, "{}");
  File::AwaitWrites();
  EXPECT_THAT(failed, testing::IsEmpty());
  EXPECT_THAT(TakeLog(LogType::Error), testing::IsEmpty());
  EXPECT_THAT(TakeLog(LogType::Warning), ElementsAre(HasSubstr("profile's folder has been removed")));
  EXPECT_FALSE(std::filesystem::exists(Profile::Folder()));
}

TEST_F(Storage, AFileDeletedOnItsWayToTheDiskStaysGone) {
  File::WriteInBackground(save, std::string(std::size_t{1} << 20, 'g'));
  File::Delete(save);
  EXPECT_FALSE(File::Exists(save));
  File::AwaitWrites();
  EXPECT_FALSE(std::filesystem::exists(save));
}

TEST_F(Storage, PreferencesReachTheDiskOnPauseAndAtExitOnly) {
  Preferences::SetInt("level", 7);
  Step();
  EXPECT_FALSE(File::Exists(preferencesFile));
  Application::SetPaused(true);
  EXPECT_TRUE(File::Exists(preferencesFile));

  Preferences::SetFloat("volume", 1);
  Preferences::SetString("name", "咖啡\xff");
  Preferences::SetInt("gone", 1);
  Preferences::DeleteKey("gone");
  ReopenProfile();
  EXPECT_EQ(Preferences::GetInt("level"), 7);
  EXPECT_EQ(Preferences::GetFloat("volume"), 1);
  EXPECT_EQ(Preferences::GetString("name"), "咖啡\uFFFD");
  EXPECT_EQ(Preferences::GetInt("name", -1), -1);
  EXPECT_FALSE(Preferences::HasKey("gone"));
}

TEST_F(Storage, PreferencesThatCannotBeSavedAreKeptForTheNextAttempt) {
  Preferences::SetInt("level", 7);
  Profile::SetSizeLimit(0);
  EXPECT_FALSE(Preferences::Save());
  Profile::SetSizeLimit(std::nullopt);
  ReopenProfile();
  EXPECT_EQ(Preferences::GetInt("level"), 7);
}

// Each run that finds them damaged keeps them in a folder of its own, so that no damage replaces another.
TEST_F(Storage, DamagedPreferencesAreSetAsideAndReported) {
  std::set<std::filesystem::path> folders;
  for (const char* damage : {"{\"level\": 7", "[]", "", "{\"a\":\"\xff\"}"}) {
    File::Write(preferencesFile, damage);
    ReopenProfile();
    EXPECT_FALSE(Preferences::HasKey("level"));
    EXPECT_TRUE(Preferences::WasDamaged());
    const std::filesystem::path folder = Profile::SetAsideFolder();
    EXPECT_EQ(folder.parent_path(), Profile::Folder() / "damaged");
    EXPECT_EQ(File::Read(folder / "preferences.json"), damage);
    EXPECT_THAT(TakeLog(LogType::Error), ElementsAre(HasSubstr("damaged")));
    folders.insert(folder);
  }
  EXPECT_EQ(folders.size(), 4u);
  ReopenProfile();
  EXPECT_FALSE(Preferences::WasDamaged());
  EXPECT_THROW(Profile::SetAside(Profile::Folder() / "../elsewhere"), IoError);
}

// A folder left standing on purpose, as by a program that ends as it stands, goes as the process that made it
// exits, with what was still on its way into it; a child process that exits leaves its parent's alone, those
// held by statics too, which its exit destroys (as the tests' packed content is held).
void LeaveFoldersStandingInForkedChildren() {
  const ScratchFolder parents;
  static const ScratchFolder parentsStatic;
  for (const bool isQuick : {false, true}) {
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(told[0]);
      const auto* left = new ScratchFolder;
      File::WriteInBackground(left->Path() / "profile/save", std::string(std::size_t{8} << 20, 's'));
      const std::string path = left->Path().string();
      static_cast<void>(write(told[1], path.data(), path.size()));
      close(told[1]);
      isQuick ? std::quick_exit(EXIT_SUCCESS) : std::exit(EXIT_SUCCESS);
    }
    close(told[1]);
    std::string path;
    for (char byte; read(told[0], &byte, 1) == 1;) path += byte;
    close(told[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Its status is not looked at: under the leak checker, a child's exit reports the leaks of the whole
    // process, those of its parent's part too.
    EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(std::filesystem::exists(path)) << (isQuick ? "after quick_exit" : "after exit");
  }
  EXPECT_TRUE(std::filesystem::exists(parents.Path()));
  EXPECT_TRUE(std::filesystem::exists(parentsStatic.Path()));
}

// Ends a process started afresh for a test, which tells the test's own process of its failures only by its
// status and its standard error.
[[noreturn]] void EndTellingTheFailures() {
  const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int part = 0; part < result.total_part_count(); ++part) {
    const testing::TestPartResult& failure = result.GetTestPartResult(part);
    fmt::print(stderr, "{}:{}: {}\n", failure.file_name(), failure.line_number(), failure.message());
  }
  std::_Exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
}

// The children end by exit and quick_exit, which run every handler that their process registered, so they are
// forked from a process started afresh for this test, with no threads: forked from this process after a test
// that drew in a window, one ran the software renderer's handler, which waited for a thread that it lacks.
TEST(ScratchFolder, OneLeftStandingGoesAtTheExitOfTheProcessThatMadeIt) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        LeaveFoldersStandingInForkedChildren();
        EndTellingTheFailures();
      },
      testing::ExitedWithCode(EXIT_SUCCESS), "");
  GTEST_FLAG_SET(death_test_style, style);
}

TEST(ProfileFolder, LiesUnderTheDataHomeWhenThatIsAnAbsoluteFolder) {
  const auto was = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto home = was("HOME"), dataHome = was("XDG_DATA_HOME");
  setenv("HOME", "/home/ann", 1);
  const std::pair<const char*, const char*> cases[] = {{"/data", "/data/quimbrell"},
                                                       {"", "/home/ann/.local/share/quimbrell"},
                                                       {"relative", "/home/ann/.local/share/quimbrell"},
                                                       {nullptr, "/home/ann/.local/share/quimbrell"}};
  for (const auto& [value, folder] : cases) {
    value ? setenv("XDG_DATA_HOME", value, 1) : unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Profile::DefaultFolder(), folder) << (value ? value : "unset");
  }
  for (const auto& [name, value] : {std::pair{"HOME", home}, std::pair{"XDG_DATA_HOME", dataHome}}) {
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
}

// "data/levels", deflated, and "a", stored.
const std::string archive = crypto::FromBase64(
    "UEsDBBQAAAAIAAAAIQBtcl42DAAAACwBAAALAAAAZGF0YS9sZXZlbHPLSS1LzVHIGSWJIAFQSwMEFAAAAAAAAAAhAAv5Q1YG"
    "AAAABgAAAAEAAABhc3RvcmVkUEsBAhQDFAAAAAgAAAAhAG1yXjYMAAAALAEAAAsAAAAAAAAAAAAAAIABAAAAAGRhdGEvbGV2"
    "ZWxzUEsBAhQDFAAAAAAAAAAhAAv5Q1YGAAAABgAAAAEAAAAAAAAAAAAAAIABNQAAAGFQSwUGAAAAAAIAAgBoAAAAWgAAAAAA");

TEST(ZipReader, ReadsEntriesInOrder) {
  const ZipReader zip = ZipReader::FromBytes(archive);
  EXPECT_THAT(zip.Names(), ElementsAre("data/levels", "a"));
  EXPECT_EQ(zip.Read("data/levels").size(), 300u);
  EXPECT_EQ(zip.Read("a"), "stored");
  EXPECT_FALSE(zip.Contains("levels"));
  EXPECT_THROW(zip.Read("levels"), IoError);
}

TEST(ZipReader, ASharedArchivesEntriesAreHandedOutWithoutACopy) {
  const std::string own = archive;  // the same bytes in a buffer of their own
  const ZipReader before = ZipReader::FromBytes(archive);
  EXPECT_EQ(*before.ReadShared("a"), "stored");
  EXPECT_NE(before.ReadShared("a"), before.ReadShared("a"));  // each read anew

  ZipReader::Share(archive);
  const ZipReader one = ZipReader::FromBytes(own);
  const ZipReader other = ZipReader::FromBytes(std::make_shared<const std::string>(archive));
  EXPECT_EQ(one.ReadShared("data/levels"), other.ReadShared("data/levels"));
  EXPECT_EQ(*one.ReadShared("data/levels"), before.Read("data/levels"));
  EXPECT_EQ(one.Read("a"), "stored");
  EXPECT_THROW(one.ReadShared("levels"), IoError);
}

TEST(ZipReader, DamageAnywhereGivesAnErrorOrTheRightBytes) {
  const std::string levels = ZipReader::FromBytes(archive).Read("data/levels");
  for (std::size_t i = 0; i < archive.size(); ++i) {
    EXPECT_THROW(ZipReader::FromBytes(archive.substr(0, i)), IoError) << i;
    std::string damaged = archive;
    damaged[i] ^= 0x55;
    try {
      const ZipReader zip = ZipReader::FromBytes(damaged);
      EXPECT_EQ(zip.Read("data/levels"), levels) << i;
      EXPECT_EQ(zip.Read("a"), "stored") << i;
    } catch (const IoError&) {
    }
  }
}

}  // namespace
}  // namespace engine
