#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "app/TutorialManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "clans/ClanSignals.h"
#include "clans/chat/ClanHelpManager.h"
#include "clans/emblem/ClanEmblemData.h"
#include "clans/manager/ClanManager.h"
#include "clans/model/ClanData.h"
#include "clans/ui/ClanEditPopup.h"
#include "clans/ui/ClanPopup.h"
#include "clans/ui/ClanRewardPopup.h"
#include "clans/ui/join/ClanJoinTab.h"
#include "data/logs/LogCommonCodes.h"
#include "data/store/DataManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "engine/net/Http.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/File.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "session/MockScoreManager.h"
#include "social/MessageManager.h"
#include "tests/session/SessionTest.h"
#include "tests/support/ScriptedServer.h"

namespace quimbrell {
namespace {

// The club screens in the whole game, against the embedded backend.
class ClanScreensTest : public SessionTest {
 protected:
  void CreateClub(const std::string& name) {
    bool created = false;
    Get<ClanManager>()->CreateClan(name, "", ClanJoinMethods::Open, "us", "en",
                                   ClanEmblemData::CreateDefault().Serialize(), {{"level", 39}},
                                   {lifetime, [&](const ClanPtr& clan) { created = clan != nullptr; }});
    ASSERT_TRUE(RunUntil([&] { return created; }));
  }

  // The enter popup's create tab, with that name typed in.
  engine::Ref<ClanCreateTab> OpenCreateTab(const std::string& name) {
    popups->Show<ClanEnterPopup>();
    AwaitOpen("ClanEnterPopup");
    drive::Tap("CreateToggle");
    RunFor(1);
    const auto tab = drive::Require("CreateTab")->Get<ClanCreateTab>();
    tab->NameInputField->SetText(name);
    return tab;
  }

  // Sends a creation from the create tab whose answer never comes, as nothing that the game asks from here on
  // is answered; its cost is then in the journal, and on the disk. More than one leaves the journal that as
  // many runs leave, each killed during a creation, when no start between them could read the player's club.
  void CreateWithoutAnAnswer(ScriptedServer& silent, const std::string& name, int creations = 1) {
    const auto tab = OpenCreateTab(name);
    silent.Give({.delivery = ScriptedServer::Delivery::Never}, 100000);
    NimbCore::NimbCoreClient& client = Get<NimbCore::NimbManager>()->Client();
    for (const auto& service : {client.client, client.payment}) service->SetBasePath(silent.Url());
    for (int i = 0; i < creations; ++i) tab->Create();
    // Written at once, before any frame in which the request could time out.
    Get<DataManager>()->SaveNow();
    engine::File::AwaitWrites();
  }

  // The club takes that name, straight from the manager and without a cost.
  void RenameClub(const std::string& name) {
    const ClanPtr club = Get<ClanManager>()->CachedClanData();
    ASSERT_TRUE(club);
    Core::Model::ClanRequest request = club->ToClanRequest();
    request.name = name;
    bool renamed = false;
    Get<ClanManager>()->UpdateClan(club->Id(), request,
                                   {lifetime, [&](const ClanPtr& updated) { renamed = updated != nullptr; }});
    ASSERT_TRUE(RunUntil([&] { return renamed; }));
  }

  // The edit popup, with that new name typed in, which it offers to pay for.
  engine::Ref<ClanEditPopup> OpenEditPopup(const std::string& name) {
    const auto edit = popups->Show<ClanEditPopup>();
    AwaitOpen("ClanEditPopup");
    edit->NameInputField->SetText(name);
    EXPECT_TRUE(Shows("ClanEditPopup/PaidUpdateButton"));
    return edit;
  }

  // As CreateWithoutAnAnswer, for a paid rename in the edit popup. `meanwhile` runs once the popup offers the
  // paid rename, before anything is sent.
  void RenameWithoutAnAnswer(ScriptedServer& silent, const std::string& name,
                             const std::function<void()>& meanwhile = {}) {
    const auto edit = OpenEditPopup(name);
    if (meanwhile) meanwhile();
    silent.Give({.delivery = ScriptedServer::Delivery::Never}, 100000);
    NimbCore::NimbCoreClient& client = Get<NimbCore::NimbManager>()->Client();
    for (const auto& service : {client.client, client.payment}) service->SetBasePath(silent.Url());
    edit->PaidUpdateClan();
    Get<DataManager>()->SaveNow();
    engine::File::AwaitWrites();
  }

  // After a kill: the next start, as far as the club manager's first read of the player's club.
  void BootAfterKill() {
    Kill();
    Boot();
    ASSERT_TRUE(RunUntil([this] { return Get<ClanManager>()->IsReady(); }));
    RunFor(1);
  }
};

TEST_F(ClanScreensTest, TheClubRewardPaysOnceWhateverIsPressedWhileItCloses) {
  Boot();
  const int before = Held(ScoreType::Coin);
  const auto popup = popups->Show<ClanRewardPopup>();
  AwaitOpen("ClanRewardPopup");
  popup->Claim();
  popup->Claim();
  popup->OnEscapePressed();
  AwaitGone("ClanRewardPopup");
  RunFor(1);
  EXPECT_EQ(Held(ScoreType::Coin), before + 100);
}

TEST_F(ClanScreensTest, ARenameThatTheManagerRefusesAtOnceChargesNothingAndLeavesNoWaitBehind) {
  Boot();
  CreateClub("Crumbs");
  const int before = Held(ScoreType::Coin);
  const auto edit = popups->Show<ClanEditPopup>();
  AwaitOpen("ClanEditPopup");
  // The club goes while the popup is open, so that the manager refuses before it sends anything.
  bool left = false;
  Get<ClanManager>()->LeaveClan({lifetime, [&](const ClanDone&) { left = true; }});
  ASSERT_TRUE(RunUntil([&] { return left; }));
  edit->NameInputField->SetText("Crumbs and more");
  ASSERT_TRUE(Shows("ClanEditPopup/PaidUpdateButton"));
  edit->PaidUpdateClan();
  RunFor(1);
  EXPECT_FALSE(Shows("ClanLoadPopup"));
  EXPECT_TRUE(Shows("ConfirmationPopup")) << "the refusal is shown";
  EXPECT_TRUE(Shows("ClanEditPopup")) << "and the popup stays";
  EXPECT_EQ(Held(ScoreType::Coin), before);
}

TEST_F(ClanScreensTest, CreatingWithTheBackendDownSaysSoAndCostsNothing) {
  Boot();
  const int before = Held(ScoreType::Coin);
  const auto tab = OpenCreateTab("Night Owls");
  // Nothing answers from here on.
  NimbCore::NimbCoreClient& client = Get<NimbCore::NimbManager>()->Client();
  const std::string backend = client.client->basePath();
  for (const auto& service : {client.client, client.payment}) service->SetBasePath("http://127.0.0.1:1");
  tab->Create();
  EXPECT_TRUE(Shows("ClanLoadPopup")) << "while it waits";
  EXPECT_TRUE(RunUntil([] { return Shows("NoConnectionPopup"); }, 30));
  EXPECT_FALSE(Shows("ClanLoadPopup"));
  EXPECT_EQ(Held(ScoreType::Coin), before);
  // Without an answer to the creation or to the read after it, the cost waits for the backend, which then
  // tells that no club was made.
  const int creating = static_cast<int>(JoxLogReason::CLAN_CREATE);
  ASSERT_TRUE(Get<ExchangeManager>()->HasUnanswered(creating));
  for (const auto& service : {client.client, client.payment}) service->SetBasePath(backend);
  EXPECT_TRUE(RunUntil([&] {
    Get<MessageManager>()->CheckMessages();
    return !Get<ExchangeManager>()->HasUnanswered(creating);
  }));
  EXPECT_FALSE(Get<ClanManager>()->HasClan());
  EXPECT_EQ(Held(ScoreType::Coin), before);
}

// A creation that the game never hears the answer of, as when it is killed while the request is on its way,
// costs its 500 coins at the next start only where the backend made the club, which the player then owns;
// without a club it costs nothing. Either way it is settled once, not again at the start after.
TEST_F(ClanScreensTest, ACreationCutShortByAKillCostsItsCoinsOnlyWhereTheClubWasMade) {
  Boot();
  const int before = Held(ScoreType::Coin);
  {
    ScriptedServer silent;
    CreateWithoutAnAnswer(silent, "Night Owls");
    BootAfterKill();
  }
  EXPECT_FALSE(Get<ClanManager>()->HasClan());
  EXPECT_EQ(Held(ScoreType::Coin), before) << "not made, so not charged";

  // The backend has made the club this time (made here before the request, which the backend never hears),
  // and its answer is lost all the same.
  {
    // The club popup that the new club opens gives no first reward, which would be paid at the next start.
    Get<TutorialManager>()->CompleteTutorial(TutorialDataType::ClanPopupOpened);
    CreateClub("Night Owls");
    ScriptedServer silent;
    // Twice, as two runs leave it when the start between them cannot read the player's club: the backend
    // makes a club only for a player in none, so one of them at most made it.
    CreateWithoutAnAnswer(silent, "Night Owls", 2);
    BootAfterKill();
  }
  EXPECT_TRUE(Get<ClanManager>()->IsOwnerOfActiveClan());
  EXPECT_EQ(Held(ScoreType::Coin), before - 500) << "made, so charged, once";
  engine::File::AwaitWrites();
  BootAfterKill();
  EXPECT_EQ(Held(ScoreType::Coin), before - 500) << "and only once";
}

// A paid rename that the game never hears the answer of, as when it is killed while the request is on its
// way, costs its 50 coins at the next start only where the club has the name asked for; where it kept its
// name it costs nothing. Either way it is settled once, not again at the start after.
TEST_F(ClanScreensTest, ARenameCutShortByAKillCostsItsCoinsOnlyWhereTheClubWasRenamed) {
  Boot();
  CreateClub("Crumbs");
  const int before = Held(ScoreType::Coin);
  {
    ScriptedServer silent;
    RenameWithoutAnAnswer(silent, "Crumbs and more");
    BootAfterKill();
  }
  ASSERT_TRUE(Get<ClanManager>()->HasClan());
  EXPECT_EQ(Get<ClanManager>()->CachedClanData()->Name(), "Crumbs");
  EXPECT_EQ(Held(ScoreType::Coin), before) << "not renamed, so not charged";

  // The backend has renamed the club this time (renamed here before the request, which the backend never
  // hears), and its answer is lost all the same.
  {
    ScriptedServer silent;
    RenameWithoutAnAnswer(silent, "Crumbs and more", [this] { RenameClub("Crumbs and more"); });
    BootAfterKill();
  }
  ASSERT_TRUE(Get<ClanManager>()->HasClan());
  EXPECT_EQ(Get<ClanManager>()->CachedClanData()->Name(), "Crumbs and more");
  EXPECT_EQ(Held(ScoreType::Coin), before - 50) << "renamed, so charged";
  engine::File::AwaitWrites();
  BootAfterKill();
  EXPECT_EQ(Held(ScoreType::Coin), before - 50) << "and only once";
}

// A request to join that is still on its way when its row goes, as rows go with the enter popup when the club
// popup takes its place because another club accepted the player meanwhile, takes the load popup away all
// the same when it is answered: left, the load popup would hold the screen for good, since the back key does
// not close it.
TEST_F(ClanScreensTest, ARowThatGoesWhileItsRequestIsOnItsWayLeavesNoLoadPopupBehind) {
  Boot();
  Get<MockScoreManager>()->SetLevelCheat(40);
  popups->Show<ClanEnterPopup>();
  AwaitOpen("ClanEnterPopup");
  const auto tab = drive::Require("JoinTab")->Get<ClanJoinTab>();
  tab->SearchField->SetText("Teapot");
  tab->SearchName();
  ASSERT_TRUE(RunUntil([] { return Shows("ClanJoinTabItem/ApplyButton"); }));
  const auto row = engine::Scenes::FindFirst<ClanJoinTabItem>();
  ASSERT_TRUE(row);
  // The backend takes its time from here on.
  ScriptedServer silent;
  silent.Give({.delivery = ScriptedServer::Delivery::Never}, 100000);
  NimbCore::NimbCoreClient& client = Get<NimbCore::NimbManager>()->Client();
  for (const auto& service : {client.client, client.payment}) service->SetBasePath(silent.Url());
  row->Apply();
  ASSERT_TRUE(Shows("ClanLoadPopup"));
  // A new search takes the rows away at once, as the enter popup takes them when it goes.
  tab->Refresh();
  ASSERT_FALSE(row);
  EXPECT_TRUE(RunUntilInRealTime([] { return !Shows("ClanLoadPopup"); }, 20)) << "the answer takes it away";
  EXPECT_TRUE(Shows("NoConnectionPopup")) << "and says why";
}

// Before its first read of the club's messages the chat takes no typing, so that no line is left in the field
// with an Enter that sends nothing; once read, a line typed and sent with Enter goes to the club's board.
TEST_F(ClanScreensTest, TheChatTakesNoTypingUntilItIsReadAndThenSendsALineAtEnter) {
  Boot();
  CreateClub("Crumbs");
  // The club is taken up again while the backend refuses everything: its messages are to be read anew, and
  // are not yet.
  ScriptedServer refusing;
  refusing.Give({.status = 500, .body = R"({"status":"error","data":{}})"}, 100000);
  NimbCore::NimbCoreClient& client = Get<NimbCore::NimbManager>()->Client();
  const std::string address = client.client->basePath(), paying = client.payment->basePath();
  for (const auto& service : {client.client, client.payment}) service->SetBasePath(refusing.Url());
  Get<engine::SignalBus>()->Fire(ClanJoinSignal{Get<ClanManager>()->GetActiveClanInfo()});
  RunFor(1);
  popups->Show<ClanPopup>();
  AwaitOpen("ClanPopup");
  AwaitOpen("ClanRewardPopup");  // the first opening's
  popups->Hide<ClanRewardPopup>();
  AwaitGone("ClanRewardPopup");
  ASSERT_TRUE(Shows("ChatTab/Loading"));
  const auto field = drive::Require("Writing/Field")->Get<engine::InputField>();
  drive::Tap("Writing/Field");
  drive::Type("Too soon");
  drive::Strike(engine::Key::Enter);
  EXPECT_EQ(field->Text(), "") << "typed while the chat was read";

  client.client->SetBasePath(address);
  client.payment->SetBasePath(paying);
  ASSERT_TRUE(RunUntil([] { return !Shows("ChatTab/Loading"); }, 120));
  drive::Tap("Writing/Field");
  drive::Type("Hello, Crumbs");
  EXPECT_EQ(field->Text(), "Hello, Crumbs");
  drive::Strike(engine::Key::Enter);
  EXPECT_EQ(field->Text(), "");
  EXPECT_TRUE(RunUntil([] { return drive::Tree().find("Hello, Crumbs") != std::string::npos; }))
      << "the line shows on the board";
  EXPECT_EQ(drive::Tree().find("Too soon"), std::string::npos);
}

// The create tab's form and its button stand within the tab's body, and the edit popup's within its frame, at
// the shapes of screen that players have.
TEST_F(ClanScreensTest, TheClubFormAndItsButtonStayWithinTheirPopupAtEverySize) {
  Boot();
  CreateClub("Crumbs");
  const auto within = [](const char* inner, const char* outer) {
    const engine::Rect part = drive::Require(inner)->Get<engine::RectTransform>()->ScreenRect();
    const engine::Rect whole = drive::Require(outer)->Get<engine::RectTransform>()->ScreenRect();
    EXPECT_GE(std::min(part.min.y, part.max.y), std::min(whole.min.y, whole.max.y))
        << inner << " in " << outer;
    EXPECT_LE(std::max(part.min.y, part.max.y), std::max(whole.min.y, whole.max.y))
        << inner << " in " << outer;
    EXPECT_GE(std::min(part.min.x, part.max.x), std::min(whole.min.x, whole.max.x))
        << inner << " in " << outer;
    EXPECT_LE(std::max(part.min.x, part.max.x), std::max(whole.min.x, whole.max.x))
        << inner << " in " << outer;
  };
  for (const auto [width, height] : {std::pair(1280, 720), {1024, 768}, {2520, 1080}}) {
    SCOPED_TRACE(width);
    engine::Screen::Resize(width, height);
    popups->Show<ClanEnterPopup>();
    AwaitOpen("ClanEnterPopup");
    drive::Tap("CreateToggle");
    RunFor(1);
    for (const char* part : {"CreateTab/Form", "CreateTab/CreateButton"}) within(part, "ClanEnterPopup/Body");
    popups->Hide<ClanEnterPopup>();
    AwaitGone("ClanEnterPopup");
    popups->Show<ClanEditPopup>();
    AwaitOpen("ClanEditPopup");
    for (const char* part : {"ClanEditPopup/Form", "ClanEditPopup/UpdateButton"})
      within(part, "ClanEditPopup");
    popups->Hide<ClanEditPopup>();
    AwaitGone("ClanEditPopup");
  }
}

// A help whose answer the game does not live to see: the backend takes the first one only after the game has
// stopped waiting for it.
class ClanHelpKillTest : public ClanScreensTest {
 protected:
  ClanHelpKillTest() {
    options.backend.onRequest = [this](const std::string& line) {
      if (!line.starts_with("PUT ") || line.find("/progress") == std::string::npos) return;
      if (++helps == 1) std::this_thread::sleep_for(std::chrono::duration<double>(2 * answerTimeout));
    };
  }

  // What was handed to the disk before the kill reaches it, as it does when the process dies.
  void KillAndBoot() {
    engine::File::AwaitWrites();
    Kill();
    Boot();
    ASSERT_TRUE(RunUntil([this] { return Get<ClanManager>()->HasClan(); }));
  }

  // Polls the club's requests as the chat does, until `done` or ten polls have passed.
  bool PollUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 10 && !done(); ++i) {
      Get<ClanHelpManager>()->CheckCounters();
      RunFor(1);
    }
    return done();
  }

  static constexpr double answerTimeout = 0.4;
  std::atomic<int> helps = 0;
};

// The player helps their own request, which the backend allows, so that the one player is both the helper
// who is paid the coins and the asker whom the notice brings a life. The help is in the save before it
// leaves, so the start after the kill pays both once a poll shows that the backend took it, and no start
// after that pays them again.
TEST_F(ClanHelpKillTest, AHelpThatLandsAfterTheGameIsKilledIsPaidOnceAfterTheNextStart) {
  Boot();
  CreateClub("Crumbs");
  ActiveClanCounterPtr request;
  Get<ClanHelpManager>()->CreateLifeRequest(
      {lifetime, [&](const ActiveClanCounterPtr& created) { request = created; }});
  ASSERT_TRUE(RunUntil([&] { return request != nullptr; }));
  const int coins = Held(ScoreType::Coin);

  engine::Http::SetTimeout(answerTimeout);
  Get<ClanHelpManager>()->AddToRequest(request, 1,
                                       NoClanReply<std::optional<Core::Model::ProgressResponse>>());
  ASSERT_TRUE(RunUntil([this] { return helps == 1; }));
  engine::Http::SetTimeout(2);
  KillAndBoot();
  EXPECT_TRUE(PollUntil([&] { return Held(ScoreType::Coin) == coins + ClanConstants::HelpReward; }))
      << "the helper is paid";
  EXPECT_TRUE(RunUntil([this] {
    Get<MessageManager>()->CheckMessages();
    return Get<ClanHelpManager>()->GetNotCollectedLifes().size() == 1;
  })) << "and the asker has the life";

  KillAndBoot();
  EXPECT_FALSE(PollUntil([&] { return Held(ScoreType::Coin) != coins + ClanConstants::HelpReward; }))
      << "once";
  EXPECT_EQ(helps.load(), 1);
}

// A backend that takes what it is asked, but answers only after the game has stopped waiting, while it lags.
class ClanLateAnswerTest : public ClanScreensTest {
 protected:
  ClanLateAnswerTest() {
    options.backend.onRequest = [this](const std::string& line) {
      // A failure at once, which holds up no other request.
      if (areClubReadsFailing && line.starts_with("GET ") && line.ends_with("/clans"))
        throw std::runtime_error("The read of the player's club fails.");
      if (lagging == 0 || (line.starts_with("GET ") && !isReadLagging)) return;
      if (lagging > 0) --lagging;
      std::this_thread::sleep_for(std::chrono::duration<double>(2 * answerTimeout));
    };
  }
  void SetUp() override {
    ClanScreensTest::SetUp();
    engine::Http::SetTimeout(answerTimeout);
  }

  // Until the backend answers in time again, after which any answer brings the manager's read of the club.
  void AwaitSettled(int reason) {
    lagging = 0;
    EXPECT_TRUE(RunUntilInRealTime(
        [&] {
          Get<MessageManager>()->CheckMessages();
          return !Get<ExchangeManager>()->HasUnanswered(reason);
        },
        20));
  }

  static constexpr double answerTimeout = 0.25;
  std::atomic<int> lagging = 0;  // how many requests lag from here on; -1 for all
  std::atomic<bool> isReadLagging = true;
  std::atomic<bool> areClubReadsFailing = false;  // the reads of the player's club, whatever else lags
};

// Each creation is made by the backend, and costs its 500 coins once: where only the creation's answer is
// lost, as soon as the read after it finds the club; where neither the creation nor that read is answered,
// once the backend answers again. Where the kill comes after that, the next start charges nothing more.
TEST_F(ClanLateAnswerTest, ACreationMadeWithoutItsAnswerCostsItsCoinsOnce) {
  Boot();
  // The club popup that the new club opens gives no first reward, which would be paid at the next start.
  Get<TutorialManager>()->CompleteTutorial(TutorialDataType::ClanPopupOpened);
  const int creating = static_cast<int>(JoxLogReason::CLAN_CREATE);
  for (const bool isEveryAnswerLost : {false, true}) {
    SCOPED_TRACE(isEveryAnswerLost);
    const int before = Held(ScoreType::Coin);
    const auto tab = OpenCreateTab("Late Owls");
    isReadLagging = isEveryAnswerLost;
    lagging = isEveryAnswerLost ? -1 : 1;
    tab->Create();
    ASSERT_TRUE(RunUntilInRealTime([] { return !Shows("ClanLoadPopup"); }, 30));
    EXPECT_EQ(Shows("NoConnectionPopup"), isEveryAnswerLost);
    if (isEveryAnswerLost) {
      EXPECT_EQ(Held(ScoreType::Coin), before) << "not yet told";
      AwaitSettled(creating);
    }
    EXPECT_TRUE(RunUntil([this] { return Get<ClanManager>()->IsOwnerOfActiveClan(); }));
    EXPECT_EQ(Held(ScoreType::Coin), before - 500);
    engine::File::AwaitWrites();
    BootAfterKill();
    EXPECT_EQ(Held(ScoreType::Coin), before - 500) << "and only once";
    bool left = false;
    Get<ClanManager>()->LeaveClan({lifetime, [&](const ClanDone&) { left = true; }});
    ASSERT_TRUE(RunUntil([&] { return left; }));
  }
}

// A creation that a kill left unsettled, where no read of the player's club has told since whether it made a
// club, made none if the player has made one since: the backend makes a club only for a player in none. The
// 500 coins are paid once, for the club that was made.
TEST_F(ClanLateAnswerTest, ACreationThatMakesAClubTellsThatTheUnsettledOnesBeforeItMadeNone) {
  Boot();
  Get<TutorialManager>()->CompleteTutorial(TutorialDataType::ClanPopupOpened);
  const int before = Held(ScoreType::Coin);
  {
    ScriptedServer silent;
    CreateWithoutAnAnswer(silent, "Night Owls");
    areClubReadsFailing = true;
    BootAfterKill();
  }
  const int creating = static_cast<int>(JoxLogReason::CLAN_CREATE);
  ASSERT_TRUE(Get<ExchangeManager>()->HasUnanswered(creating));
  const auto tab = OpenCreateTab("Early Larks");
  tab->Create();
  ASSERT_TRUE(RunUntilInRealTime([] { return !Shows("ClanLoadPopup"); }, 30));
  ASSERT_TRUE(Get<ClanManager>()->HasClan());
  EXPECT_FALSE(Get<ExchangeManager>()->HasUnanswered(creating));
  EXPECT_EQ(Held(ScoreType::Coin), before - 500);
  areClubReadsFailing = false;
  engine::File::AwaitWrites();
  BootAfterKill();
  EXPECT_TRUE(Get<ClanManager>()->IsOwnerOfActiveClan());
  EXPECT_EQ(Held(ScoreType::Coin), before - 500) << "once";
}

// The same for a paid rename, which the club's name tells done or not: 50 coins once, also where the player
// asks again for the same name, from the popup opened anew, while the backend answers the rename but not yet
// a read, or answers nothing again.
TEST_F(ClanLateAnswerTest, ARenameMadeWithoutItsAnswerCostsItsCoinsOnce) {
  Boot();
  CreateClub("Crumbs");
  const int renaming = static_cast<int>(JoxLogReason::CLAN_PROMOTE);
  enum class AskedAgain { No, Answered, Untold };
  const std::pair<AskedAgain, const char*> cases[] = {{AskedAgain::No, "Crumbs and more"},
                                                      {AskedAgain::Answered, "Crumbs again"},
                                                      {AskedAgain::Untold, "Crumbs anew"}};
  for (const auto& [again, name] : cases) {
    SCOPED_TRACE(name);
    const int before = Held(ScoreType::Coin);
    lagging = -1;
    OpenEditPopup(name)->PaidUpdateClan();
    ASSERT_TRUE(RunUntilInRealTime([] { return Shows("NoConnectionPopup"); }, 30));
    EXPECT_EQ(Held(ScoreType::Coin), before) << "not yet told";
    if (again != AskedAgain::No) {
      drive::Tap("NoConnectionPopup/OkButton");
      AwaitGone("ClanEditPopup");
      if (again == AskedAgain::Answered) {
        lagging = 0;
        areClubReadsFailing = true;
        std::this_thread::sleep_for(
            std::chrono::duration<double>(2 * answerTimeout));  // the last lagging one
      }
      OpenEditPopup(name)->PaidUpdateClan();
      ASSERT_TRUE(RunUntilInRealTime([] { return !Shows("ClanLoadPopup"); }, 30));
      areClubReadsFailing = false;
    }
    AwaitSettled(renaming);
    EXPECT_EQ(Get<ClanManager>()->CachedClanData()->Name(), name);
    EXPECT_EQ(Held(ScoreType::Coin), before - 50);
    engine::File::AwaitWrites();
    BootAfterKill();
    EXPECT_EQ(Held(ScoreType::Coin), before - 50) << "and only once";
  }
}

}  // namespace
}  // namespace quimbrell
