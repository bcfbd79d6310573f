#include "backend/sdk/Timestamp.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "data/logs/LogConstants.h"
#include "data/sections/LiveSections.h"
#include "data/store/DataManager.h"
#include "data/store/JsonSupport.h"
#include "economy/exchange/ExchangeManager.h"
#include "engine/storage/File.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/ui/Image.h"
#include "liveops/achievements/SocialPlatformAchievementsManager.h"
#include "liveops/news/CommunityNewsManager.h"
#include "liveops/news/NewspaperManager.h"
#include "liveops/news/UpdateRewardManager.h"
#include "server/Server.h"
#include "social/MessageManager.h"
#include "story/quests/ExtendedQuestManager.h"
#include "story/tasks/TasksPopup.h"
#include "tests/session/SessionTest.h"
#include "tests/support/RecordedGamesService.h"

namespace quimbrell {

namespace {

using NimbCore::MessageState;
using NimbCore::NimbMessageType;

std::shared_ptr<NimbCore::NimbMessageInfo> NewspaperMessage(int id,
                                                            std::optional<NimbNewspaperData> newspaper,
                                                            MessageState state = MessageState::New) {
  auto payload = std::make_shared<NimbCore::NimbNewspaperMessage>();
  payload->NimbNewspaperData = std::move(newspaper);
  return std::make_shared<NimbCore::NimbMessageInfo>(
      std::to_string(id) + ".000", NimbMessageType::NewspaperMessage, payload, "staff.app", state);
}

TEST(NewspaperTime, IsWrittenAsUtcTicksFromTheYearOneAndReadBack) {
  const engine::DateTime time{std::chrono::seconds(1'700'000'000)};
  EXPECT_EQ(NewspaperTime::ToText(time),
            std::to_string((1'700'000'000LL * 10'000'000 + 621'355'968'000'000'000LL) | (1LL << 62)));
  EXPECT_EQ(NewspaperTime::FromText(NewspaperTime::ToText(time)), time);
  EXPECT_EQ(NewspaperTime::FromText(std::to_string(1'700'000'000LL * 10'000'000 + 621'355'968'000'000'000LL)),
            time)
      << "plain ticks";
  EXPECT_EQ(NewspaperTime::FromText("yesterday"), std::nullopt);
}

TEST(VersionNewspapers, DeliverTheNewestReleaseAboveTheLastAndNotAboveTheRunningOne) {
  VersionNewspapersCollection rows;
  for (const char* version : {"1.22.0", "1.20.0", "1.21.0", "x.1"})
    rows.VersionNewspapers.push_back({.Version = version});
  rows.OnValidate();
  ASSERT_EQ(rows.VersionNewspapers.size(), 4u);
  EXPECT_EQ(rows.VersionNewspapers[1].BundleVersion, 1020000) << "sorted, the unreadable one first";
  const auto v = [](const char* text) { return engine::Version::Parse(text); };
  const auto deliver = [&](const char* last, const char* running) {
    const VersionNewspaper* row = rows.CheckAvailableVersionReward(v(last), v(running));
    return row ? row->Version : "";
  };
  EXPECT_EQ(deliver("1.0.0", "1.21.5"), "1.21.0");
  EXPECT_EQ(deliver("1.21.0", "1.21.5"), "");
  EXPECT_EQ(deliver("1.21.0", "1.22.0"), "1.22.0") << "one equal to the running version";
  EXPECT_EQ(deliver("1.22.0", "1.30.0"), "");
}

class NewspaperManagerTest : public GameTest {
 protected:
  engine::Ref<NewspaperManager> Newspapers() { return Get<NewspaperManager>(); }
};

TEST_F(NewspaperManagerTest, ADefinitionTravelsAsTheRecordOfAMessage) {
  Launch();
  const NewspaperData definition{.Id = 4,
                                 .Layout = NewspaperLayout::Support,
                                 .Title = "t",
                                 .Text = "x",
                                 .SpriteName = "support_letter",
                                 .Rewards = {ExchangeData::Of(ScoreType::Coin, 5)}};
  const auto message = definition.ToNimbNewspaperMessage();
  EXPECT_EQ(engine::ToJson(message).find(R"("nd":)"), 1u) << engine::ToJson(message);
  ASSERT_TRUE(message.NimbNewspaperData);
  EXPECT_EQ(message.NimbNewspaperData->NewspaperLayout, 3);
  EXPECT_EQ(message.NimbNewspaperData->Rewards, definition.Rewards);
}

// A type-15 message becomes a newspaper; one without its record, or with a date that cannot be read, does not
// stop the mail: the first is dropped, the second dated now.
TEST_F(NewspaperManagerTest, TakesNewspapersFromTheMailboxAndSurvivesBrokenOnes) {
  Start<NewspaperManager>();
  int arrived = 0;
  Newspapers()->NewspaperArrived.Subscribe(lifetime, [&](const Newspaper&) { ++arrived; });
  const NimbNewspaperData support{
      .Title = "newspaper.support.title",
      .Text = "newspaper.support.text",
      .SpriteName = "support_letter",
      .NewspaperLayout = static_cast<int>(NewspaperLayout::Support),
      .CreationTime = NewspaperTime::ToText(engine::DateTime(std::chrono::seconds(1'600'000'000))),
      .Rewards = {ExchangeData::Of(ScoreType::Coin, 70)}};
  NimbNewspaperData undated = support;
  undated.CreationTime = "cre";
  const NimbCore::MessageList mail = {NewspaperMessage(1, support), NewspaperMessage(2, std::nullopt),
                                      NewspaperMessage(3, undated),
                                      NewspaperMessage(4, support, MessageState::Read)};
  for (const auto& message : mail) Get<MessageManager>()->messageCollection.AddMessage(message);
  Newspapers()->OnMessageArrived(mail);

  EXPECT_EQ(arrived, 2);
  ASSERT_EQ(Newspapers()->MailboxNewspapers.size(), 2u);
  const Newspaper first = Newspapers()->MailboxNewspapers[0];
  EXPECT_EQ(first.Layout, NewspaperLayout::Support);
  EXPECT_EQ(first.Rewards, support.Rewards);
  EXPECT_TRUE(first.Sprite) << "from the newspaper sprites";
  EXPECT_NEAR(std::chrono::duration<double>(Newspapers()->MailboxNewspapers[1].CreationTime -
                                            NimbCore::Timestamp::GetServerDateTime())
                  .count(),
              0, 5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mail[i]->State, MessageState::Read) << i;
  EXPECT_EQ(mail[3]->State, MessageState::Read) << "left alone";
  EXPECT_EQ(Get<MessageManager>()->messageCollection.Messages.size(), 1u);

  // Saved at once, since the mail has gone from the backend, and read back as it was.
  Kill();
  Start<NewspaperManager>();
  ASSERT_EQ(Newspapers()->MailboxNewspapers.size(), 2u);
  EXPECT_EQ(Newspapers()->MailboxNewspapers[0].CreationTime, first.CreationTime);
  EXPECT_EQ(Newspapers()->MailboxNewspapers[0].Title, support.Title);
}

TEST_F(NewspaperManagerTest, TheSecondStoryNewspaperIsTheFirstToCountAsRead) {
  auto& service = host::PlayGamesService::Use<RecordedGamesService>();
  Start<NewspaperManager, SocialPlatformAchievementsManager>();
  const NewspaperData* story = Newspapers()->GetNewspaperData(1);
  ASSERT_TRUE(story);
  const auto count = [&](const AchievementIds& ids) { return std::ranges::count(service.reports, ids[0]); };
  using Ids = SocialPlatformAchievementConstants;
  Newspapers()->AddCutsceneNewspaperFromData(*story);
  EXPECT_TRUE(service.reports.empty());
  for (int i = 2; i <= 21; ++i) Newspapers()->AddCutsceneNewspaperFromData(*story);
  EXPECT_EQ(count(Ids::READ_1_NEWSPAPER), 20);
  EXPECT_EQ(count(Ids::READ_10_NEWSPAPER), 11);
  EXPECT_EQ(count(Ids::READ_20_NEWSPAPER), 1);
  EXPECT_FALSE(Newspapers()->CutsceneNewspapers.front().Sprite) << "a story article is drawn from its atlas";
  EXPECT_EQ(Newspapers()->CutsceneNewspapers.front().SpriteName, "NewspaperArticles_1");
}

// The release's news and the version it was for reach the disk together: a kill just after the news was
// written must not deliver it a second time, for its reward to be paid twice.
TEST_F(NewspaperManagerTest, AReleaseDeliveredJustBeforeAKillIsNotDeliveredAgain) {
  options.backend.overrides = R"({"starterSections":{"Common":{"l":12},"UpdateReward":{"vlr":"1.24.0"}}})";
  const auto releases = [this] {
    return std::ranges::count(Newspapers()->MailboxNewspapers, NewspaperLayout::RelaseNews,
                              &Newspaper::Layout);
  };
  Start<UpdateRewardManager>();
  ASSERT_EQ(releases(), 1);
  Kill();
  Start<UpdateRewardManager>();
  EXPECT_EQ(releases(), 1);
  EXPECT_EQ(Get<UpdateRewardManager>()->VersionOfLastReward.ToString(), "1.25.0");
}

// The whole game on the shipped content.
class NewsTest : public SessionTest {
 protected:
  NewsTest() { options.backend.contentFolder = server::Options::BesideProgram("content/served"); }

  void BootWith(engine::Json sections) {
    overrides["starterSections"] = std::move(sections);
    options.backend.overrides = overrides.dump();
    AppTest::Boot();
  }

  // Closes what opens before it, such as the boosters' claims.
  void AwaitThrough(const std::string& popup) {
    ASSERT_TRUE(RunUntil([&] {
      if (Shows(popup)) return true;
      if (popups->IsAnyPopupOpen() && !popups->CurrentPopup()->IsClosing()) popups->CurrentPopup()->Close();
      return false;
    }));
    RunFor(1);
  }

  // Past whatever else opens, such as the weekly events.
  void ClearHud() {
    ASSERT_TRUE(RunUntil([this] {
      if (popups->IsAnyPopupOpen() && !popups->CurrentPopup()->IsClosing()) popups->CurrentPopup()->Close();
      return drive::CanTap("Hud/PlayButton");
    }));
    RunFor(1);
  }
};

TEST_F(NewsTest, ANewVersionShowsItsReleaseNewsOnceAndPaysIt) {
  BootWith({{"Common", {{"l", 12}}},
            {"Inventory", {{"sc", {{"1", 1000}}}}},
            {"UpdateReward", {{"vlr", "1.24.0"}}}});
  AwaitOpen("RelaseNewsPopup");
  EXPECT_EQ(drive::TextOf("RelaseNewsPopup/RewardText"), "200");
  EXPECT_TRUE(Get<NewspaperManager>()->MailboxNewspapers.empty()) << "taken as it opened";
  drive::Strike(engine::Key::Escape);
  RunFor(0.5);
  ASSERT_TRUE(Shows("RelaseNewsPopup")) << "only the claim closes it";
  drive::Tap("RelaseNewsPopup/ClaimButton");
  AwaitGone("RelaseNewsPopup");
  EXPECT_EQ(Held(ScoreType::Coin), 1200);
  EXPECT_EQ(Get<DataManager>()->GetData<NimbUpdateRewardData>()->VersionOfLastReward, "1.25.0");

  Quit();
  AppTest::Boot();
  ClearHud();
  EXPECT_FALSE(Shows("RelaseNewsPopup"));
  EXPECT_EQ(Held(ScoreType::Coin), 1200);
}

TEST_F(NewsTest, ANewPlayerHasTheReleaseBehindThem) {
  BootWith({{"Common", {{"l", 1}}}, {"UpdateReward", {{"vlr", "1.24.0"}}}});
  EXPECT_EQ(Get<DataManager>()->GetData<NimbUpdateRewardData>()->VersionOfLastReward, "1.25.0");
  EXPECT_TRUE(Get<NewspaperManager>()->MailboxNewspapers.empty());
}

// A kill while the claim's popup is open pays from the journal at the next start, once.
TEST_F(NewsTest, AKillDuringTheReleaseNewsPaysItOnce) {
  BootWith({{"Common", {{"l", 12}}},
            {"Inventory", {{"sc", {{"1", 1000}}}}},
            {"UpdateReward", {{"vlr", "1.24.0"}}}});
  AwaitOpen("RelaseNewsPopup");
  Get<DataManager>()->SaveNow();
  Kill();
  AppTest::Boot();
  ClearHud();
  RunFor(2);
  EXPECT_FALSE(Shows("RelaseNewsPopup"));
  EXPECT_EQ(Held(ScoreType::Coin), 1200);
}

std::string SupportNewspaperText(int coins) {
  const NimbNewspaperData letter{.Title = "newspaper.support.title",
                                 .Text = "newspaper.support.text",
                                 .SpriteName = "support_letter",
                                 .NewspaperLayout = static_cast<int>(NewspaperLayout::Support),
                                 .Rewards = {ExchangeData::Of(ScoreType::Coin, coins)}};
  return engine::ToJson(letter);
}

// A second claim while the popup closes submits nothing more; a kill before the claim pays from the journal.
TEST_F(NewsTest, ASupportLetterPaysOnceWhateverHappensToItsPopup) {
  BootWith({{"Common", {{"l", 12}}},
            {"Inventory", {{"sc", {{"1", 1000}}}}},
            {"Newspapers", {{"nsp", {SupportNewspaperText(70), SupportNewspaperText(30)}}}}});
  AwaitOpen("SupportPopup");
  drive::Tap("SupportPopup/ClaimButton");
  drive::Strike(engine::Key::Escape);
  drive::Tap("SupportPopup/ClaimButton");
  RunFor(0.2);
  AwaitOpen("SupportPopup");  // the second letter
  EXPECT_EQ(Held(ScoreType::Coin), 1070);
  Get<DataManager>()->SaveNow();
  Kill();
  AppTest::Boot();
  ClearHud();
  RunFor(2);
  EXPECT_FALSE(Shows("SupportPopup"));
  EXPECT_EQ(Held(ScoreType::Coin), 1100);
}

// The claim reaches the save at once, and the mailbox's file must follow it: a kill before the game pauses or
// quits must not bring the compensation back to be paid again.
TEST_F(NewsTest, ASupportMessageClaimedBeforeAKillIsNotPaidAgain) {
  BootWith({{"Common", {{"l", 12}}}, {"Inventory", {{"sc", {{"1", 1000}}}}}});
  ClearHud();
  Get<MessageManager>()->messageCollection.AddMessage(std::make_shared<
                                                      NimbCore::NimbMessageInfo>(engine::FromJson<
                                                                                 Core::Model::MessageInfo>(
      R"({"mid":"1000","type":"SupportMessage","message":{"smt":1,"mi":"Sorry","rwl":[{"t":1,"st":1,"v":50}]}})")));
  Quit();
  AppTest::Boot();
  AwaitThrough("SupportPopup");
  drive::Tap("SupportPopup/ClaimButton");
  AwaitGone("SupportPopup");
  EXPECT_EQ(Held(ScoreType::Coin), 1050);
  RunFor(1);
  Kill();
  for (int start = 0; start < 2; ++start) {  // a popup shown again pays from the journal at the next start
    AppTest::Boot();
    ASSERT_FALSE(RunUntil([] { return Shows("SupportPopup"); }, 5)) << start;
    EXPECT_EQ(Held(ScoreType::Coin), 1050);
    Quit();
  }
}

// The save holds the claim: a kill after its write and before the mailbox's, in the same frame, leaves the
// mailbox's file as it was, with the compensation in it, and that must not bring it back.
TEST_F(NewsTest, ASupportMessageClaimedJustBeforeAKillThatTheMailboxMissedIsNotPaidAgain) {
  BootWith({{"Common", {{"l", 12}}}, {"Inventory", {{"sc", {{"1", 1000}}}}}});
  ClearHud();
  const std::string compensation =
      R"({"mid":"1000","type":"SupportMessage","message":{"smt":1,"mi":"Sorry","rwl":[{"t":1,"st":1,"v":50}]}})";
  const auto mailbox = Get<MessageManager>();
  mailbox->messageCollection.AddMessage(
      std::make_shared<NimbCore::NimbMessageInfo>(engine::FromJson<Core::Model::MessageInfo>(compensation)));
  const auto file = JsonSupport::GetPersistentFilePath(mailbox->DataPath());
  Quit();
  const std::string unclaimed = engine::File::Read(file);

  // The profile as the first save after the claim left it: what the kill leaves, with the mailbox's old file.
  // The popup takes the message from the mailbox as it opens, before the HUD is reached: the test listens
  // from the launch.
  Start<MessageManager>();
  const engine::ScratchFolder atTheSave;
  bool isClaimed = false;
  Get<MessageManager>()->MessageRemoved.Subscribe(lifetime, [&](const auto&) { isClaimed = true; });
  Get<DataManager>()->OnLocalSaved.Subscribe(lifetime, [&] {
    if (!isClaimed || !std::filesystem::is_empty(atTheSave.Path())) return;
    engine::File::AwaitWrites();  // the save's, which a writer thread carries out
    for (const char* name : {"files", "preferences.json"})
      std::filesystem::copy(profileFolder.Path() / name, atTheSave.Path() / name,
                            std::filesystem::copy_options::recursive);
  });
  AppTest::Boot();
  AwaitThrough("SupportPopup");
  drive::Tap("SupportPopup/ClaimButton");
  AwaitGone("SupportPopup");
  EXPECT_EQ(Held(ScoreType::Coin), 1050);
  RunFor(1);
  Kill();
  ASSERT_FALSE(std::filesystem::is_empty(atTheSave.Path()));
  profile.reset();
  for (const char* name : {"files", "preferences.json"}) {
    engine::File::Delete(profileFolder.Path() / name);
    std::filesystem::copy(atTheSave.Path() / name, profileFolder.Path() / name,
                          std::filesystem::copy_options::recursive);
  }
  ReopenProfile();
  engine::File::Write(file, unclaimed);

  for (int start = 0; start < 2; ++start) {
    AppTest::Boot();
    ASSERT_FALSE(RunUntil([] { return Shows("SupportPopup"); }, 5)) << start;
    EXPECT_EQ(Held(ScoreType::Coin), 1050);
    EXPECT_FALSE(Get<MessageManager>()->messageCollection.HasMessage("1000"));
    Quit();
  }
}

TEST_F(NewsTest, CommunityNewsShowOnceFromTheirLevelAndCanBeDeletedInTheInbox) {
  BootWith({{"Common", {{"l", 27}}}});
  AwaitThrough("CommunityNewsPopup");
  drive::Tap("CommunityNewsPopup/CloseButton");
  ClearHud();
  EXPECT_TRUE(Get<CommunityNewsManager>()->GetUnseenCommunityNews().empty());

  popups->Show<TasksPopup>(TasksPopupData("InboxTab"));
  AwaitOpen("TasksPopup");
  drive::Tap("FacebookAreaButton");
  RunFor(0.5);
  ASSERT_EQ(drive::FindAll("InboxItemCommunityNews").size(), 1u);
  drive::Tap("InboxItemCommunityNews/DeleteButton");
  RunFor(0.5);
  EXPECT_TRUE(drive::FindAll("InboxItemCommunityNews").empty());
  EXPECT_TRUE(Get<CommunityNewsManager>()->GetActiveCommunityNews().empty());

  Quit();
  AppTest::Boot();
  ClearHud();
  EXPECT_FALSE(Shows("CommunityNewsPopup"));
}

// The HUD's button shows the story article that the mailbox kept, which pays its small gift once.
TEST_F(NewsTest, TheHudsNewspaperShowsTheMailboxsStoryArticle) {
  const NimbNewspaperData story{.Title = "newspaper.story.1.title",
                                .Text = "newspaper.story.1.text",
                                .SpriteName = "NewspaperArticles_1",
                                .NewspaperLayout = static_cast<int>(NewspaperLayout::ZurudOriza)};
  BootWith({{"Common", {{"l", 12}}},
            {"Inventory", {{"sc", {{"1", 1000}}}}},
            {"Newspapers", {{"nsp", {engine::ToJson(story)}}}}});
  ClearHud();
  ASSERT_TRUE(Shows("NewspaperButton"));
  drive::Tap("NewspaperButton");
  AwaitOpen("NewspaperPopup");
  EXPECT_EQ(drive::TextOf("NewspaperPopup/TitleLabel"), "咖啡馆重新开张啦！");
  // Still in the street before the café, whose area holds no atlas: the article's own one is fetched.
  EXPECT_EQ(Get<ExtendedQuestManager>()->ActiveAreaNo, 0);
  RunFor(1);
  const auto picture = drive::Require("NewspaperPopup/ContentImage")->Get<engine::Image>();
  ASSERT_TRUE(picture && picture->GetSprite());
  EXPECT_TRUE(drive::Find("NewspaperPopup/ContentImage"));
  EXPECT_TRUE(Get<NewspaperManager>()->MailboxNewspapers.empty());
  drive::Tap("NewspaperPopup/ClaimButton");
  drive::Strike(engine::Key::Escape);  // a second claim while it closes
  AwaitGone("NewspaperPopup");
  RunFor(1);
  EXPECT_EQ(Held(ScoreType::Coin), 1100);
  EXPECT_FALSE(Shows("NewspaperButton"));
}

TEST_F(NewsTest, BelowTheirLevelNoCommunityNewsAreShown) {
  BootWith({{"Common", {{"l", 26}}}});
  ClearHud();
  EXPECT_FALSE(Shows("CommunityNewsPopup"));
}

}  // namespace

}  // namespace quimbrell
