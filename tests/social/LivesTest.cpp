#include "economy/lives/LifeManager.h"
#include "engine/Application.h"
#include "host/Notifications.h"
#include "social/lives/LivesPopup.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {

namespace {

using drive::TextOf;

class LivesTest : public SessionTest {
 protected:
  engine::Ref<LivesPopup> Open(engine::Action<> callback = nullptr) {
    const auto popup = popups->Show<LivesPopup>(std::move(callback));
    AwaitOpen("LivesPopup");
    return popup;
  }
};

struct PendingNotifications : host::Notifications {
  bool Initialize() override { return true; }
  bool AreAllowed() override { return true; }
  void Schedule(host::Notification notification, int delaySeconds) override {
    delays[notification.id] = delaySeconds;
  }
  void Cancel(int id) override { delays.erase(id); }
  void CancelAll() override { delays.clear(); }
  void SetBadge(int) override {}

  std::map<int, int> delays;
};

TEST_F(LivesTest, ThePopupFollowsTheLives) {
  Boot();
  Open();
  EXPECT_EQ(TextOf("LivesPopup/TitleLabel"), "Full of life!");
  EXPECT_FALSE(Shows("NextIn"));

  Get<LifeManager>()->SpendLife(5, 0);
  RunFor(2);
  EXPECT_EQ(TextOf("LivesPopup/Life"), "0");
  EXPECT_THAT(TextOf("NextIn/Time"), testing::HasSubstr("29:5"));

  drive::Tap("RewardADBtn");
  RunFor(5);
  EXPECT_EQ(TextOf("LivesPopup/TitleLabel"), "Unlimited lives");
  EXPECT_THAT(TextOf("NextIn/Time"), testing::HasSubstr("2:59:5"));
}

TEST_F(LivesTest, ARefillCostsCoinsOrOpensTheBank) {
  Boot();
  int refills = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    Get<LifeManager>()->SpendLife(2, 0);
    Open([&] { ++refills; })->RefillLives();
    RunFor(1);
  }
  EXPECT_EQ(refills, 1);
  EXPECT_EQ(Held(ScoreType::Coin), 100);
  EXPECT_EQ(Held(ScoreType::Life), 3);
  EXPECT_TRUE(Shows("BankPopup"));
}

TEST_F(LivesTest, RemindersFollowTheLivesAndTheTipLevel) {
  constexpr int lifeFull = 1001, tipLevel = 1015;
  auto& pending = host::Notifications::Use<PendingNotifications>().delays;
  Boot();
  Get<LifeManager>()->SpendLife(3, 0);
  EXPECT_NEAR(pending.at(lifeFull), 3 * 1800, 20);
  Get<LifeManager>()->GainLife(3, 0);
  EXPECT_FALSE(pending.contains(lifeFull));

  Get<TipManager>()->TipLevelActivated();
  engine::Application::SetPaused(true);
  EXPECT_EQ(pending.at(tipLevel), 7200);
  engine::Application::SetPaused(false);
  EXPECT_FALSE(pending.contains(tipLevel));
}

}  // namespace

}  // namespace quimbrell
