/*
 * Shares words and a file through the desktop's launcher and checks what the player is told: a
 * card after words, none after a file.
 */
#include "core/localization/LocalizationManager.h"
#include "engine/input/Keyboard.h"
#include "engine/storage/File.h"
#include "host/Launcher.h"
#include "tests/drive/Gestures.h"
#include "tests/support/GameTest.h"

using namespace quimbrell;

namespace {

using DesktopLauncherTest = GameTest;

TEST_F(DesktopLauncherTest, SharedWordsGoToTheClipboardAndACardSaysSoUntilItIsClosed) {
  Start<LocalizationManager>();
  host::Launcher::Get().Share({.subject = "Quimbrell", .text = "Come and play with me!"});
  // Sharing again while the card is up must not stack a second one.
  host::Launcher::Get().Share({.subject = "Quimbrell", .text = "Come and play with me!"});
  RunFor(1);
  EXPECT_EQ(engine::Keyboard::Clipboard(), "Come and play with me!");
  ASSERT_EQ(drive::FindAll("ShareCard").size(), 1);
  EXPECT_EQ(drive::TextOf("ShareCard/TitleLabel"), "分享");

  // Ten more seconds must not take the card away, or the tap would find no button.
  RunFor(10);
  drive::Tap("ShareCard/closeButton");
  Step();
  EXPECT_FALSE(drive::Find("ShareCard"));
}

// A picture opens in its viewer, which is all the telling it needs.
TEST_F(DesktopLauncherTest, ASharedFileShowsNoCard) {
  Start<LocalizationManager>();
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "quimbrell-shared.png";
  engine::File::Write(file, "picture");
  host::Launcher::Get().Share({.text = "My café", .file = file});
  RunFor(1);
  EXPECT_FALSE(drive::Find("ShareCard"));
  // The folder is the system's own and the name is fixed, so the file would outlast the run.
  std::filesystem::remove(file);
}

}  // namespace
