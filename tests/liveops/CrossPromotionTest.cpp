/*
 * Walks from the settings to the popup that promotes other games and presses both play buttons. A
 * recording launcher takes the place of the real one, so the links can be compared in the order
 * pressed. The popup must outlast both presses and close only by its own button.
 */
#include "liveops/news/CrossPromotionPopup.h"

#include "data/logs/LogConstants.h"
#include "host/Launcher.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {
namespace {

struct Links : host::Launcher {
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  void Share(const host::SharedItem&) override {}
  std::vector<std::string> opened;
};

using CrossPromotionTest = SessionTest;

TEST_F(CrossPromotionTest, EachGameLogsItsPressAndOpensItsStorePageOnce) {
  // Installed before the boot, so that the app's links land in this recorder.
  const Links& links = host::Launcher::Use<Links>();
  Boot();
  drive::Tap("SettingsButton");
  AwaitOpen("SettingsPopup");
  drive::Tap("MoreGamesButton");
  AwaitOpen("CrossPromotionPopup");
  drive::Tap("SimmerquestPlayButton");
  RunFor(0.5);
  drive::Tap("OventidePlayButton");
  RunFor(0.5);
  EXPECT_TRUE(Shows("CrossPromotionPopup"));  // it stays
  ASSERT_EQ(links.opened.size(), 2u);
  // Only the ending is compared, which leaves the host free to vary.
  EXPECT_THAT(links.opened[0], testing::EndsWith("/pages/store.html?game=simmerquest&store=ios"));
  EXPECT_THAT(links.opened[1], testing::EndsWith("/pages/store.html?game=oventide&store=ios"));
  EXPECT_EQ(Logged(LogConstants::SETTINGS_MOREGAMES).size(), 1u);
  EXPECT_EQ(Logged(LogConstants::SETTINGS_MOREGAMES_LEFTGAME).size(), 1u);
  EXPECT_EQ(Logged(LogConstants::SETTINGS_MOREGAMES_RIGHTGAME).size(), 1u);
  drive::Tap("CrossPromotionPopup/CloseButton");
  AwaitGone("CrossPromotionPopup");
}

}  // namespace
}  // namespace quimbrell
