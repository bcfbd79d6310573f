/*
 * Runs the booted game to check the popup that sends compensation to players by id. A cheat opens
 * it, preset buttons or direct calls fill its reward rows, and tapping send brings up a
 * confirmation whose message tells how the send went. One test stays inside the form and checks
 * which ids and rewards it accepts. The other follows a send through the backend to the mailbox,
 * and boots twice because the sender becomes staff in between.
 */
#include <gmock/gmock.h>

#include "backend/sdk/NimbManager.h"
#include "core/popups/ConfirmationPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "liveops/news/NewspaperManager.h"
#include "social/MessageManager.h"
#include "tests/app/AppTest.h"
#include "tools/CheatManager.h"
#include "tools/cheats/BaseCheat.h"
#include "tools/support/SupportMessagePopup.h"

namespace {

using namespace quimbrell;
using drive::TextOf;
using testing::ElementsAre;

class SupportMessageTest : public AppTest {
 protected:
  SupportMessageTest() { options.isDevelopment = true; }

  engine::Ref<SupportMessagePopup> Open() {
    for (BaseCheat* cheat : Get<CheatManager>()->GetCheatList())
      if (cheat->GetCheatName() == "Support") cheat->ApplyCheat();
    Await("SupportMessagePopup");
    RunFor(1);
    return engine::Scenes::FindFirst<SupportMessagePopup>();
  }

  // The app id up to its first dot; without a dot, find gives npos and substr keeps the whole id.
  std::string OwnId() {
    const std::string appuid = Get<NimbCore::NimbManager>()->GetNimbAppUID();
    return appuid.substr(0, appuid.find('.'));
  }

  // Sends to the ids and answers the summary, whose message it gives.
  std::string Send(SupportMessagePopup& popup, const std::string& ids) {
    popup.PlayerId->SetText(ids);
    Tap("SendButton");
    Await("ConfirmationPopup");
    RunFor(0.5);
    const std::string message = TextOf("ConfirmationPopup/InformationLabel");
    Tap("ConfirmationPopup/OneButtonModeAccept");
    return message;
  }

  // One child of the reward area is not a reward row and is taken off. The area must have it,
  // since the unsigned count would wrap round at 0.
  static std::size_t RowCount(const SupportMessagePopup& popup) {
    return static_cast<std::size_t>(popup.RewardArea->ChildCount()) - 1;
  }
};

TEST_F(SupportMessageTest, TheFormTakesTenCharacterIdsAndAtMostSixRewards) {
  Boot();
  const auto popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->IsValid()) << "no reward";
  popup->AddReward(ExchangeData::Of(ScoreType::Coin, 0));
  popup->AddReward(ExchangeData::Of(BoosterType::Hammer, 3));
  popup->PlayerId->SetText("1234567890");
  EXPECT_FALSE(popup->IsValid()) << "a reward of 0";
  // A preset replaces the rows instead of adding to them: two rows become one.
  popup->ApplyPreset({ExchangeData::Of(ScoreType::Coin, 7)});
  RunFor(0.1);
  EXPECT_EQ(RowCount(*popup), 1u);

  // Each entry between commas must be a ten-character id once its blanks are trimmed, so a
  // trailing comma fails for the empty entry behind it.
  for (const auto& [ids, isValid] : std::vector<std::pair<std::string, bool>>{
           {"", false}, {"1234567890, 0987654321 ", true}, {"1234567890,", false}, {"123456789", false}}) {
    popup->PlayerId->SetText(ids);
    EXPECT_EQ(popup->IsValid(), isValid) << ids;
  }
  EXPECT_EQ(popup->PlayerId->Text(), "123456789");
  EXPECT_THAT(SupportMessagePopup::SplitIds(" 1234567890 ,\t0987654321 "),
              ElementsAre("1234567890", "0987654321"));

  // The preset's row stands already, so five of these eight fit and the rest are dropped.
  for (int i = 0; i < 8; ++i) popup->AddReward(ExchangeData::Of(ScoreType::Coin, 1));
  EXPECT_EQ(RowCount(*popup), 6u);
  Tap("PresetButton3");
  EXPECT_EQ(RowCount(*popup), 5u);
  Tap("PresetButton1");
  EXPECT_EQ(RowCount(*popup), 3u);
}

// The backend takes support newspapers only from staff: a player's send is refused and listed as failed; a
// staff member's reaches the mailbox as a support newspaper with the rows' rewards.
TEST_F(SupportMessageTest, OnlyStaffCompensationArrives) {
  Boot();
  const std::string id = OwnId();
  auto popup = Open();
  Tap("PresetButton1");
  // The same id twice is not merged: the summary names it once for each entry.
  EXPECT_EQ(Send(*popup, id + "," + id), fmt::format("Failed for: {}, {}", id, id));
  EXPECT_TRUE(popup->SendButton->IsInteractable());

  // Doubled braces are literal ones to fmt. The staff list takes the whole app id, not the part
  // before the dot that the form takes.
  options.backend.overrides =
      fmt::format(R"({{"staff":["{}"]}})", Get<NimbCore::NimbManager>()->GetNimbAppUID());
  Quit();
  Boot();
  popup = Open();
  Tap("PresetButton2");
  EXPECT_EQ(Send(*popup, id), "Success");
  popup->Close();
  Get<MessageManager>()->CheckMessages();
  const auto newspapers = Get<NewspaperManager>();
  ASSERT_TRUE(RunUntil(
      [&] {
        return std::ranges::any_of(newspapers->MailboxNewspapers, [](const Newspaper& paper) {
          return paper.Layout == NewspaperLayout::Support;
        });
      },
      30));
  // The wait above has found such a paper, so the iterator is used without a check against the
  // end.
  const auto support = std::ranges::find_if(newspapers->MailboxNewspapers, [](const Newspaper& paper) {
    return paper.Layout == NewspaperLayout::Support;
  });
  EXPECT_THAT(
      support->Rewards,
      ElementsAre(ExchangeData::Of(BoosterType::RainbowHammer, 1), ExchangeData::Of(BoosterType::Hammer, 1),
                  ExchangeData::Of(BoosterType::Rainbow, 1), ExchangeData::Of(UnlimitedType::Life, 21600)));
}

}  // namespace
