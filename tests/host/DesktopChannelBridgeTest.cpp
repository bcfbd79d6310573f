/*
 * Asks AdsManager for a video and for more games, then checks by node name the cards that the
 * desktop shows for them, and when they go.
 */
#include "backend/sdk/payment/AdsManager.h"
#include "core/localization/LocalizationManager.h"
#include "tests/drive/Gestures.h"
#include "tests/support/GameTest.h"

using namespace quimbrell;

namespace {

using DesktopChannelBridgeTest = GameTest;

TEST_F(DesktopChannelBridgeTest, AVideoIsACardThatReportsBackOnce) {
  Start<LocalizationManager>();
  const auto ads = Get<AdsManager>();
  int replaced = 0, rewards = 0;
  // The second request replaces the first: one card stands, and only the later callback runs.
  ads->ShowAd("", lifetime, [&] { ++replaced; });
  ads->ShowAd("", lifetime, [&] { ++rewards; });
  RunFor(1);
  EXPECT_EQ(drive::FindAll("RewardedVideoCard").size(), 1);
  EXPECT_EQ(drive::TextOf("RewardedVideoCard/TitleLabel"), "模拟视频");

  // Escape must neither end the video early nor reach the game under the card.
  bool gameSawBackKey = false;
  engine::Loop::On(engine::Phase::Tick).Subscribe(lifetime, [&] {
    gameSawBackKey |= engine::Input::WasPressed(engine::Key::Escape);
  });
  drive::Strike(engine::Key::Escape);
  EXPECT_FALSE(gameSawBackKey);
  EXPECT_EQ(rewards, 0);

  RunFor(2);
  EXPECT_FALSE(drive::Find("RewardedVideoCard"));
  EXPECT_EQ(rewards, 1);
  // A late report pays nothing more; the sum also catches a reward for the replaced request.
  ads->OnVideoJavaBack("");
  EXPECT_EQ(rewards + replaced, 1);
}

TEST_F(DesktopChannelBridgeTest, MoreGamesIsACardThatStaysUntilItIsClosed) {
  Start<LocalizationManager>();
  Get<AdsManager>()->More();
  RunFor(10);
  drive::Tap("MoreGamesCard/closeButton");
  Step();
  EXPECT_FALSE(drive::Find("MoreGamesCard"));
}

}  // namespace
