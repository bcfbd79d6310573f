/*
 * Drives the popup manager on a real canvas and checks which popups are open, in what order they
 * lie and which callbacks have run. The fixture boots the managers and adds a bare popup that
 * closes at once; tests then show, queue or hide popups and press at screen points or on named
 * nodes. Two strings carry the results: Stack reads the container from back to front, and the
 * answers gather what the callbacks append. RunFor(1) lets opening and closing finish, so a test
 * that leaves it out is looking at the moment in between.
 */
#include "core/localization/languages/LanguageSelectPopup.h"
#include "core/popups/BackgroundBlocker.h"
#include "core/popups/ConfirmationPopup.h"
#include "core/popups/InfoPopup.h"
#include "engine/Application.h"
#include "engine/ui/Canvas.h"
#include "tests/core/CoreTest.h"

namespace {

using namespace engine;
using namespace quimbrell;
using testing::ElementsAre;

// Has no animator, and closes on a press beside it.
struct BarePopup : BasePopup {
  void OnOutsideClick() override { Close(); }
  // Reports the closing through the popup's own callback, after the base class has done its part,
  // so that tests can see it however the popup was closed.
  void OnClose() override {
    BasePopup::OnClose();
    CallOnce(Data->Callback);
  }
  using BasePopup::Parameter;
};
ENGINE_COMPONENT(BarePopup);

struct PopupsTest : CoreTest {
  PopupsTest() {
    Boot();
    // The manager looks for templates under "Popups/", while requests name them without it.
    AddMarkup(R"(<BarePopup name="Popups/BarePopup"/>)");
  }

  // The message has one placeholder, so the label shows just "42".
  ConfirmationPopupData Question() {
    return {.Title = "ui.popup.language.title",
            .Message = "ui.time.span",
            .MessageReplacementList = {"timespan", 42},
            .AcceptCallback = [this] { answers += "yes "; },
            .AcceptText = "ui.yes",
            .DeclineCallback = [this] { answers += "no "; },
            .DeclineText = "ui.no"};
  }

  // The name becomes that of the node and may differ from the template's, which lets Stack tell
  // several popups of one template apart.
  static PopupData Bare(std::string name, int priority) { return {name, "BarePopup", priority, nullptr}; }

  // What the container holds, from back to front.
  std::string Stack() {
    std::vector<std::string> names;
    for (const Ref<Node>& child : popups->DefaultContainer()->Children()) names.push_back(child->name);
    return fmt::to_string(fmt::join(names, " "));
  }

  std::string answers;
};

TEST_F(PopupsTest, QueuedPopupsWaitForEveryLockAndComeByPriority) {
  // Locks are counted by name: "cutscene" is added twice and has to be removed twice. After the
  // first two removals one hold is left, and nothing opens.
  for (const char* lock : {"Loading", "cutscene", "cutscene"}) popups->AddQueueLock(lock);
  popups->Queue(Bare("First", 100));
  popups->Queue<InfoPopup>(5, {.Title = "ui.ok", .Message = "ui.ok"});
  popups->Queue(Bare("Second", 100));
  popups->Queue<LanguageSelectPopup>(300);
  popups->RemoveQueueLock("Loading");
  popups->RemoveQueueLock("cutscene");
  RunFor(1);
  EXPECT_EQ(Stack(), "");
  EXPECT_TRUE(popups->IsInQueue<InfoPopup>());

  popups->RemoveQueueLock("cutscene");
  // Higher priority comes first, and equal priorities keep the order of queueing: 300, then First
  // and Second at 100, then 5.
  for (const std::string name : {"LanguageSelectPopup", "First", "Second", "InfoPopup"}) {
    RunFor(1);
    EXPECT_EQ(Stack(), "BackgroundBlocker " + name);
    popups->HideActivePopup();
  }
  RunFor(1);
  EXPECT_EQ(Stack(), "");
  EXPECT_FALSE(popups->IsAnyPopupOpen());
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre());
}

TEST_F(PopupsTest, TheBlockerStaysBehindTheTopmostPopupAndPassesPressesToIt) {
  const auto question = popups->Show<ConfirmationPopup>(Question());
  // The values after the callback are the popup's parameters, read back by position.
  const auto bare = popups->Show<BarePopup>([this] { answers += "closed "; }, 7, std::string("x"));
  EXPECT_EQ(bare->Parameter<int>(0), 7);
  // Showing a popup that is already open gives back the open one and logs an error, without making
  // a second.
  EXPECT_EQ(popups->Show<ConfirmationPopup>(), question);
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre("Popup already open. ->ConfirmationPopup"));
  RunFor(1);
  EXPECT_EQ(Stack(), "ConfirmationPopup BackgroundBlocker BarePopup");
  // The blocker lies over the lower popup, so its buttons cannot be pressed.
  EXPECT_FALSE(drive::CanTap("TwoButtonModeAccept"));

  // A press beside the popup lands on the blocker, which hands it to the topmost popup. With no
  // animator it closes within the press, so no frame is run before the checks.
  drive::TapAt({10, 10});
  EXPECT_EQ(answers, "closed ");
  EXPECT_EQ(Stack(), "BackgroundBlocker ConfirmationPopup");
  EXPECT_EQ(popups->CurrentPopup().Get(), question.Get());
}

// As the developer menu over the story's dialogs: a popup on a canvas of its own is drawn and touched over a
// canvas that lies above the popups', and so are its blocker and a popup shown over it. Once it has gone, the
// popups and their blocker are under that canvas again.
TEST_F(PopupsTest, APopupOnACanvasOfItsOwnHasItsBlockerAndThePopupsOverItOnTheSameLayer) {
  // Order 20 puts this over the popups' canvas, and the menu's 30 puts that over this one.
  AddMarkup(R"(<Canvas name="Story" order="20"><Image name="Line" anchor="stretch"/></Canvas>)");
  Instantiate("Story");
  AddMarkup(R"(<RectTransform name="Popups/Menu" component="BarePopup Canvas" order="30" anchor="stretch">
                 <Image name="MenuFace" size="400 400"/>
               </RectTransform>
               <RectTransform name="Popups/Notice" component="BarePopup" anchor="stretch">
                 <Image name="NoticeFace" size="200 200"/>
               </RectTransform>)");
  const auto show = [this](const std::string& name) {
    popups->Show(PopupData(name, name, 100, [this, name] { answers += name + " "; }));
    RunFor(1);
  };

  show("Menu");
  EXPECT_TRUE(drive::CanTap("MenuFace"));
  show("Notice");
  EXPECT_EQ(Stack(), "Menu BackgroundBlocker Notice");
  EXPECT_TRUE(drive::CanTap("NoticeFace"));
  // The first press closes Notice and the second Menu, so the blocker must have gone back behind
  // the menu in between, still above the story.
  for (int beside = 0; beside < 2; ++beside) {
    drive::TapAt({10, 10});
    RunFor(1);
  }
  EXPECT_EQ(answers, "Notice Menu ");

  show("Notice");
  EXPECT_EQ(Stack(), "BackgroundBlocker Notice");
  // The same popup could be pressed while the menu was open. Now it is under the story again.
  EXPECT_FALSE(drive::CanTap("NoticeFace"));
  show("Menu");
  EXPECT_TRUE(drive::CanTap("MenuFace"));
  drive::TapAt({10, 10});
  RunFor(1);
  EXPECT_EQ(answers, "Notice Menu Menu ");
  // Notice is still open, so this also shows that it kept no canvas from lying under the menu.
  EXPECT_TRUE(popups->DefaultContainer()->GetAllInChildren<engine::Canvas>().empty());
}

// As a developer command that closes the menu and opens a popup of the game: the popup is not shown over the
// menu, which is leaving, and stays on the popups' own layer.
TEST_F(PopupsTest, APopupShownAsOneOnACanvasOfItsOwnLeavesIsNotOnThatCanvas) {
  AddMarkup(R"(<RectTransform name="Popups/Menu" component="BarePopup Canvas" order="30" anchor="stretch"/>
               <RectTransform name="Popups/Notice" component="BarePopup" anchor="stretch"/>)");
  popups->Show(PopupData("Menu", "Menu", 100, [] {}));
  RunFor(1);
  // No frame runs before the next popup is shown, so the menu is still on its way out at that
  // moment.
  popups->HideActivePopup();
  popups->Show(PopupData("Notice", "Notice", 100, [] {}));
  RunFor(1);
  EXPECT_EQ(Stack(), "BackgroundBlocker Notice");
  EXPECT_TRUE(popups->DefaultContainer()->GetAllInChildren<engine::Canvas>().empty());
}

TEST_F(PopupsTest, APopupShownWhileAnotherLeavesStaysCurrentAndHoldsTheQueue) {
  popups->Show<LanguageSelectPopup>();
  popups->Queue(Bare("Queued", 100));
  popups->Hide<LanguageSelectPopup>();
  // The popup being hidden no longer counts as visible, so a second hide finds nothing and logs an
  // error.
  popups->HideActivePopup();
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre("Popup is not visible."));
  // Shown before the leaving popup has gone. It takes the current place, and the queued one has to
  // wait although the popup it waited for is closed.
  popups->Show<BarePopup>();
  RunFor(1);
  EXPECT_EQ(Stack(), "BackgroundBlocker BarePopup");
}

TEST_F(PopupsTest, TheScreenIsNotDimmedTwiceBetweenQueuedPopups) {
  popups->Queue(Bare("First", 100));
  popups->Queue(Bare("Second", 100));
  popups->HideActivePopup();
  // Counted without a frame in between, when a blocker about to go and a new one would both be
  // found.
  EXPECT_EQ(popups->DefaultContainer()->GetAllInChildren<BackgroundBlocker>().size(), 1u);
}

TEST_F(PopupsTest, AConfirmationIsAnsweredOnlyOnce) {
  popups->Show<ConfirmationPopup>(Question());
  RunFor(1);
  EXPECT_EQ(drive::TextOf("InformationLabel"), "42");
  EXPECT_FALSE(drive::Find("CloseButton"));
  // Escape neither closes the question nor answers it, as the buttons still work afterwards.
  popups->CurrentPopup()->OnEscapePressed();

  // The three presses come without a frame between them, while the popup is still closing. Only
  // the first may answer.
  drive::Tap("TwoButtonModeAccept");
  drive::Tap("TwoButtonModeAccept");
  drive::Tap("TwoButtonModeDecline");
  RunFor(1);
  EXPECT_EQ(answers, "yes ");
  EXPECT_EQ(Stack(), "");
}

TEST_F(PopupsTest, WithoutADeclineActionThereIsOneButtonAndTheCrossDoesNotAnswer) {
  ConfirmationPopupData data = Question();
  // Without this callback the popup uses its layout with one button, even though a text for
  // declining is given.
  data.DeclineCallback = nullptr;
  data.ShowCrossButton = true;
  popups->Show<ConfirmationPopup>(data);
  RunFor(1);
  EXPECT_EQ(drive::TextOf("OneButtonModeAccept"), "是");
  EXPECT_FALSE(drive::Find("TwoButtonModeRoot"));

  drive::Tap("CloseButton");
  RunFor(1);
  // Joined so that one check covers both: no answer was recorded, and no popup or blocker is left.
  EXPECT_EQ(answers + Stack(), "");
}

TEST_F(PopupsTest, TheBackKeyClosesAnInformationOnlyIfAllowed) {
  for (const bool isAllowed : {true, false}) {
    popups->Show<InfoPopup>({.Title = "ui.ok", .Message = "ui.ok", .BackActive = isAllowed});
    RunFor(1);
    popups->CurrentPopup()->OnEscapePressed();
    EXPECT_EQ(popups->IsOpen<InfoPopup>(), !isAllowed);
  }
}

TEST_F(PopupsTest, PopupsLostWithTheirCanvasAreClosedAndTheNextCanvasIsFound) {
  popups->Show<BarePopup>([this] { answers += "closed "; });
  popups->Show<LanguageSelectPopup>();
  Step();
  // Takes the popup container along. The manager has to notice the loss, call the callback of the
  // popup that had one and log an error for each of the two.
  canvas->Destroy();
  Step();
  EXPECT_EQ(answers, "closed ");
  EXPECT_EQ(TakeLog(LogType::Error).size(), 2u);
  // Without a canvas there is nowhere to put a popup, so a direct request throws.
  EXPECT_THROW(popups->Show<BarePopup>(), Error);

  Instantiate("MainCanvas");
  // Opens at once, so the lost popups no longer hold the queue and the new canvas has been found.
  popups->Queue<BarePopup>();
  EXPECT_EQ(Stack(), "BackgroundBlocker BarePopup");
}

// As a restart takes down the café while a cutscene holds the queue: the hold goes with the scene, after its
// canvas.
TEST_F(PopupsTest, APopupQueuedWhenTheCanvasGoesWaitsForTheNextOne) {
  popups->AddQueueLock("cutscene");
  popups->Queue<BarePopup>();
  canvas->Destroy();
  Step();
  // Removing the last lock would normally let the queue move on. With no canvas the popup must
  // stay in it rather than be lost.
  popups->RemoveQueueLock("cutscene");
  EXPECT_TRUE(popups->IsInQueue<BarePopup>());

  Instantiate("MainCanvas");
  popups->ProcessQueue();
  EXPECT_EQ(Stack(), "BackgroundBlocker BarePopup");
}

TEST_F(PopupsTest, APopupOpenWhenTheGameQuitsIsClosedWithoutAnError) {
  popups->Show<BarePopup>([this] { answers += "closed "; });
  Step();
  // Quitting comes before the loss of the canvas. In the other order the loss would be logged as
  // an error, as in the test above of lost popups.
  engine::Application::Quit();
  canvas->Destroy();
  Step();
  EXPECT_EQ(answers, "closed ");
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre());
}

TEST_F(PopupsTest, AMissingTemplateOrAWrongRequestIsAnError) {
  EXPECT_THROW(popups->Show(PopupData("NoSuchPopup")), Error);
  EXPECT_EQ(TakeLog(LogType::Error).size(), 1u);
  // The failed request leaves nothing behind, not even a blocker.
  EXPECT_EQ(Stack(), "");

  // The template exists but the data it needs is missing. Show itself does not throw; the
  // exception comes in the frames after it and is logged.
  popups->Show(PopupData("InfoPopup"));
  Step(2);
  EXPECT_THAT(TakeLog(LogType::Exception), ElementsAre(testing::HasSubstr("InfoPopupData")));
}

TEST_F(PopupsTest, TheLanguagePopupSwitchesItsOwnTitle) {
  popups->Show<LanguageSelectPopup>();
  RunFor(1);
  EXPECT_EQ(drive::TextOf("TitleLabel"), "语言");
  EXPECT_EQ(drive::TextOf("SelectedText"), "简体中文");

  // The popup stays open through the switch, so its own labels have to change in place.
  drive::Tap("Language_en");
  RunFor(1);
  EXPECT_EQ(drive::TextOf("TitleLabel"), "Language");
  EXPECT_EQ(drive::TextOf("SelectedText"), "English");
}

}  // namespace
