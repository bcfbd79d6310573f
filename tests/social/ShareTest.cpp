/*
 * Checks when the player is invited to share, what the photo panel captures and saves, and what
 * becomes of an invitation when a level starts first. The first test asks the episode rule
 * directly on a scratch profile; the others boot the game, tap nodes by name and let time run
 * before they read the result. The panel holds a HUD lock while it is open, so its flag, its node
 * and that lock are checked together. A share from the settings leaves the shared mark unset,
 * while one that follows the invitation sets it, and the mark changes which episodes bring the
 * offer.
 */
#include "app/hud/HudController.h"
#include "core/popups/PopupManager.h"
#include "engine/render/Screen.h"
#include "engine/storage/File.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "session/entry/LevelEnterPopup.h"
#include "social/share/ShareController.h"
#include "social/share/SharePhoto.h"
#include "social/share/SharePopup.h"
#include "story/quests/ExtendedQuestManager.h"
#include "story/quests/StoryData.h"
#include "story/tasks/EpisodeCompletePopup.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {
namespace {

using ShareTest = SessionTest;

// A missing node and an inactive one both give false, so a negative check does not prove that the
// node exists.
bool IsShown(std::string_view name) {
  const auto node = drive::Find(name);
  return node && node->IsActive();
}

// The controller is dereferenced unchecked, so a HUD must be in the scene: call this after
// `Boot()`.
std::string HudLocks() { return engine::Scenes::FindFirst<HudController>()->LockedKeys(); }

TEST(ShareController, TheInvitationFollowsLaterEpisodesUntilAShareThenOnlyTheEndsOfAreas) {
  engine::ScratchFolder folder;
  engine::Profile profile(folder.Path());
  const auto shown = [](int episodeNo, bool isEndOfArea) {
    return ShareController::ShowShareForEpisode({.episodeNo = episodeNo, .IsEndOfArea = isEndOfArea});
  };
  // Before a share the episode number decides: 3 is refused even at the end of an area, while 4
  // passes without one.
  EXPECT_FALSE(shown(1, false) || shown(3, false) || shown(3, true));
  EXPECT_TRUE(shown(4, false) && shown(6, true));
  ShareController::MarkAsShared();
  EXPECT_TRUE(ShareController::IsShared());
  EXPECT_FALSE(shown(5, false));
  // After the share the number no longer counts: 5 is refused in mid-area, yet 2, below the
  // earlier threshold, passes at the end of one.
  EXPECT_TRUE(shown(2, true));
}

TEST_F(ShareTest, TheSettingsPanelTakesAPictureWithTheLogoSharesItAndGivesTheHudBack) {
  Boot();
  Tap("SettingsButton");
  Tap("SettingsPopup/SharePhotoButton");
  RunFor(1);
  EXPECT_TRUE(SharePhoto::IsOpen);
  EXPECT_FALSE(Shows("SettingsPopup")) << "the panel hides the settings";
  EXPECT_THAT(HudLocks(), testing::HasSubstr("SharePhoto"));

  Tap("SharePhoto/TakaScreenshotButton");
  Step(2);
  EXPECT_TRUE(IsShown("SharePhoto/Screenshot"));
  EXPECT_TRUE(IsShown("SharePhoto/FinalAction"));
  EXPECT_FALSE(IsShown("SharePhoto/Logo"));
  EXPECT_FALSE(IsShown("SharePhoto/TakaScreenshotButton"));
  // The preview is the whole capture, about its centre, and the picture shared.
  const std::shared_ptr<engine::Sprite> first =
      drive::Find("SharePhoto/Screenshot")->Get<engine::Image>()->GetSprite();
  // An assertion that stops the test, because the lines below dereference both the sprite and its
  // texture.
  ASSERT_TRUE(first && first->texture);
  EXPECT_EQ(first->rect.min, engine::Vec2(0));
  EXPECT_EQ(first->rect.max, engine::Screen::Size());
  EXPECT_EQ(first->pivot, engine::Vec2(0.5f));
  const engine::Picture& captured = first->texture->Pixels();
  EXPECT_EQ(engine::Vec2(captured.width, captured.height), engine::Screen::Size());

  // Back to the viewfinder, and a second picture.
  Tap("SharePhoto/CancelButton");
  EXPECT_TRUE(IsShown("SharePhoto/TakaScreenshotButton"));
  EXPECT_FALSE(IsShown("SharePhoto/Screenshot"));
  Tap("SharePhoto/TakaScreenshotButton");
  Step(2);
  // Fetched before the share closes the panel; the shared pointer keeps the sprite for the pixel
  // comparison at the end.
  const std::shared_ptr<engine::Sprite> second =
      drive::Find("SharePhoto/Screenshot")->Get<engine::Image>()->GetSprite();
  // `first` still owns its sprite, so the new one cannot reuse that address and different pointers
  // do mean different sprites.
  EXPECT_NE(second, first) << "the second picture replaces the first";
  Tap("SharePhoto/ShareButton");
  RunFor(1);
  EXPECT_FALSE(SharePhoto::IsOpen);
  EXPECT_FALSE(Shows("SharePhoto"));
  EXPECT_THAT(HudLocks(), testing::Not(testing::HasSubstr("SharePhoto")));
  const auto picture = engine::Profile::PersistentFolder() / "image.png";
  // Stops here when nothing was written, since `file_size` throws on a missing file.
  ASSERT_TRUE(std::filesystem::exists(picture));
  EXPECT_GT(std::filesystem::file_size(picture), 1000u);
  const engine::Picture shared = engine::Picture::Decode(engine::File::Read(picture));
  // Equality needs an encoding that loses nothing. `EXPECT_TRUE` over `==` keeps a failure from
  // printing both pixel buffers.
  EXPECT_TRUE(shared.pixels == second->texture->Pixels().pixels) << "the preview shows the picture shared";
  EXPECT_FALSE(ShareController::IsShared()) << "only the invitation's share counts";
}

TEST_F(ShareTest, TheBackKeyClosesThePanelAndNotThePopupsBehindIt) {
  Boot();
  Tap("SettingsButton");
  Tap("SettingsPopup/SharePhotoButton");
  RunFor(1);
  drive::Strike(engine::Key::Escape);
  RunFor(1);
  EXPECT_FALSE(SharePhoto::IsOpen);
  EXPECT_FALSE(Shows("SharePhoto"));
  EXPECT_THAT(HudLocks(), testing::Not(testing::HasSubstr("SharePhoto")));
}

TEST_F(ShareTest, TheInvitationRunsItsCallbackWhetherThePlayerSharesOrNot) {
  Boot();
  int calls = 0;
  popups->Show<SharePopup>(engine::Action<>([&] { ++calls; }));
  RunFor(1);
  drive::Strike(engine::Key::Escape);
  RunFor(1);
  EXPECT_TRUE(Shows("SharePopup")) << "the back key does nothing";
  Tap("SharePopup/NoButton");
  RunFor(1);
  // Still one call after both the ignored Escape and the No button, so the key press did not run
  // the callback unseen.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ShareController::IsShared());

  popups->Show<SharePopup>(engine::Action<>([&] { ++calls; }));
  RunFor(1);
  Tap("SharePopup/YesButton");
  RunFor(1);
  EXPECT_EQ(calls, 1) << "not before the panel closes";
  Tap("SharePhoto/TakaScreenshotButton");
  Step(2);
  Tap("SharePhoto/ShareButton");
  RunFor(1);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(ShareController::IsShared());
}

// The offer follows an episode two seconds after its popup has gone. A level asked for in between, by the bot
// at once or by the player through the entry popup, takes the café away: the offer is not shown over the
// level nor taken down with the café, and the next quests come once, with the café on the way back.
TEST_F(ShareTest, ALevelStartedBeforeTheInvitationLeavesItOutAndTheNextQuestsComeOnceBackInTheCafe) {
  Boot(Hard);  // past the first level, whose start plays the story's first scene instead
  const auto quests = Get<ExtendedQuestManager>();
  int nextSteps = 0;
  quests->OnGameStateFree.Subscribe(lifetime, [&] { ++nextSteps; });
  // Number 5 is past the threshold between 3 and 4, so an unshared profile would be due an offer;
  // its absence below comes from the level.
  static const EpisodeData episode{.episodeNo = 5, .name = "story.episode.5", .areaNo = 1};
  for (const bool isBot : {true, false}) {
    SCOPED_TRACE(isBot ? "the bot's level" : "the player's level");
    nextSteps = 0;
    EpisodeCompletePopup::ShowFor(episode);
    RunFor(1);
    const auto popup = popups->GetActivePopup<EpisodeCompletePopup>();
    ASSERT_TRUE(popup);
    popup->ClaimButton->onClick.Fire();
    // The handle is const, so it can turn empty only because the popup it refers to has gone.
    ASSERT_TRUE(RunUntil([&] { return !popup; }, 2));
    if (isBot) {
      // Stops 0.05 seconds short of the delay, so the level is requested while the offer is still
      // pending.
      RunFor(EpisodeCompletePopup::NextSeconds - 0.05);
      Get<LoadingManager>()->LoadMatch3Scene();
    } else {
      ASSERT_TRUE(RunUntil([] { return drive::CanTap("Hud/PlayButton"); }, 1));
      drive::Tap("Hud/PlayButton");
      // The whole delay passes with the entry popup open, so the offer falls due before the player
      // taps Play there.
      RunFor(EpisodeCompletePopup::NextSeconds);
      ASSERT_TRUE(popups->IsOpen<LevelEnterPopup>());
      drive::Tap("LevelEnterPopup/PlayButton");
    }
    AwaitBoard();
    EXPECT_FALSE(Shows("SharePopup"));
    // Not being on screen is not enough: a queued popup could still open later.
    EXPECT_FALSE(popups->IsInQueue<SharePopup>());
    EXPECT_EQ(nextSteps, 0) << "not while the café is away";
    Get<LoadingManager>()->LoadMainScene();
    AwaitHud();
    EXPECT_EQ(nextSteps, 1);
  }
  // Covers the errors logged in both rounds; with none logged the loop has nothing to check.
  for (const std::string& error : TakeLog(engine::LogType::Error))
    EXPECT_THAT(error, testing::Not(testing::HasSubstr("destroyed directly")));
}

}  // namespace
}  // namespace quimbrell
