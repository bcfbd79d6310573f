#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "story/dialogs/DialogElements.h"
#include "story/dialogs/DialogWindow.h"
#include "story/dialogs/SpeakerImage.h"
#include "tests/story/StoryTest.h"

namespace quimbrell {
namespace {

using testing::ElementsAre;

// A speech said by Rez on the left, with Bo listening on the right.
std::string Line(int order, std::string text, std::string emotion = "Happy", std::string side = "Left") {
  return fmt::format(R"(
    <S order="{}" text="{}" side="{}">
      <speakers>
        <P speakerName="story.speaker.rez" spriteName="Rez_dialog" speakerId="5" emotionTemplateName="{}" side="Left"/>
        <P speakerName="story.speaker.rez" spriteName="Bo_dialog" speakerId="7" side="Right"/>
      </speakers>
    </S>)",
                     order, text, side, emotion);
}

// A speech said by whoever stands on that side, Rez on the left or Bo on the right, showing that feeling.
std::string Said(int order, std::string side, std::string emotion) {
  return fmt::format(R"(
    <S order="{}" text="dialog_{}_said" side="{}">
      <speakers>
        <P speakerName="story.speaker.rez" spriteName="Rez_dialog" speakerId="5" emotionTemplateName="{}" side="Left"/>
        <P speakerName="story.speaker.rez" spriteName="Bo_dialog" speakerId="7" emotionTemplateName="{}" side="Right"/>
      </speakers>
    </S>)",
                     order, 20 + order, side, emotion, emotion);
}

class DialogTest : public StoryTest {
 protected:
  void SetUp() override {
    Load("", fmt::format(R"(
      <Dialog id="three"><speechs>{}{}{}</speechs></Dialog>
      <Dialog id=" one "><speechs>{}</speechs></Dialog>
      <Dialog id="empty"/>
      <Dialog id="odd"><speechs>{}</speechs></Dialog>
      <Dialog id="wide"><speechs>{}</speechs></Dialog>
      <Dialog id="marks"><speechs>{}{}{}</speechs></Dialog>
      <Dialog id="moods"><speechs>{}{}{}{}{}{}</speechs></Dialog>
      <Dialog id="call"><speechs>
        <S order="1" text="dialog_40_call" side="Right" IsPhoneActive="true">
          <speakers>
            <P speakerName="story.speaker.rez" spriteName="Rez_dialog" speakerId="5" side="Left"/>
            <P speakerName="story.speaker.mira" spriteName="Mira_dialog" speakerId="6" side="Right"/>
          </speakers>
        </S>
      </speechs></Dialog>
      <Dialog id="turns"><speechs>{}{}
        <S order="3" text="dialog_9_mira" side="Left">
          <speakers><P speakerName="story.speaker.mira" spriteName="Mira_dialog" speakerId="6" side="Left"/></speakers>
        </S>{}
      </speechs></Dialog>)",
                         Line(3, "dialog_3_c"), Line(1, "dialog_1_a"), Line(2, "dialog_2_b"),
                         Line(1, "dialog_42_nine", "Happy"), Line(1, "dialog_5_odd", "NoSuchFeeling"),
                         Line(1, "\U0001F600\U0001F600\U0001F600\U0001F600"), Said(1, "Left", "Question"),
                         Said(2, "Right", "Question"), Said(3, "Right", "Idea"),
                         Line(1, "dialog_31_a", "Happy"), Line(2, "dialog_32_b", "Sad"),
                         Line(3, "dialog_33_c", "Sad"), Line(4, "dialog_34_bo", "Sad", "Right"),
                         Line(5, "dialog_35_e", "Sad"), Line(6, "dialog_36_f", "Sad"),
                         Line(1, "dialog_7_rez"), Line(2, "dialog_8_again"), Line(4, "dialog_10_back")));
    dialogSignals = &Record<DialogSignal>();
    speechSignals = &Record<SpeechSignal>();
  }

  // What the signals said, in order: "dialog+", "A+", "A-" and so on.
  std::vector<std::string> Heard() {
    std::vector<std::string> heard;
    for (const auto& [time, text] : heardAt) heard.push_back(text);
    return heard;
  }

  void Tap() {
    DialogWindow::Instance->GetNextButton()->OnPointerDown({});
    Step();
  }
  void AwaitTyped() {
    ASSERT_TRUE(RunUntil([] {
      return DialogWindow::Instance && DialogWindow::Instance->GetNextButton()->node->IsActive() &&
             !DialogWindow::Instance->IsLoading();
    }));
  }

  engine::Ref<engine::Label> Text() {
    return DialogWindow::Instance->node->Find("Speech/Box/Line")->Get<engine::Label>();
  }

  std::vector<DialogSignal>* dialogSignals = nullptr;
  std::vector<SpeechSignal>* speechSignals = nullptr;
  std::vector<std::pair<int, std::string>> heardAt;
};

TEST_F(DialogTest, SpeechesShowInOrderAndEachWaitsForTwoTouches) {
  std::vector<std::string> texts;
  engine::Container::Current()->Signals().Subscribe<SpeechSignal>(
      lifetime, [&](const SpeechSignal& s) { texts.push_back(s.Speech->text + (s.IsStarted ? "+" : "-")); });
  engine::Container::Current()->Signals().Subscribe<DialogSignal>(
      lifetime, [&](const DialogSignal& s) { texts.push_back(s.Dialog->id + (s.IsStarted ? "+" : "-")); });
  dialogManager->StartDialog("three");
  for (int speech = 0; speech < 3; ++speech) {
    ASSERT_TRUE(RunUntil([] { return DialogWindow::Instance->GetNextButton()->node->IsActive(); }));
    if (DialogWindow::Instance->IsLoading()) Tap();  // completes the line and goes no further
    EXPECT_FALSE(DialogWindow::Instance->IsLoading());
    Tap();
  }
  ASSERT_TRUE(RunUntil([&] { return texts.size() == 7; }));
  EXPECT_THAT(texts, ElementsAre("three+", "dialog_1_a+", "dialog_1_a-", "dialog_2_b+", "dialog_2_b-",
                                 "dialog_3_c+", "three-"));
  // Each speech tells the console what it gave each slot.
  const auto console = TakeLog(engine::LogType::Info);
  EXPECT_EQ(std::ranges::count_if(console,
                                  [](const std::string& line) {
                                    return line.find("\"dialog_2_b\"") != std::string::npos &&
                                           line.find('|') != std::string::npos;
                                  }),
            2);
  ASSERT_TRUE(RunUntil([] { return !DialogWindow::Instance->node->IsActive(); }));
}

TEST_F(DialogTest, TypingShowsTwoCharactersAFrame) {
  dialogManager->StartDialog("one");  // found with or without the blanks round its id
  ASSERT_TRUE(RunUntil([] { return DialogWindow::Instance->IsLoading(); }));
  const int length = static_cast<int>(Text()->Text().size());
  int frames = 1;
  while (DialogWindow::Instance->IsLoading()) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, (length + 1) / 2 + 1);
  EXPECT_GE(Text()->maxVisibleCharacters, length);
}

// A character beyond the basic plane is two units of the line's length, and takes two of the limit too.
TEST_F(DialogTest, TypingCountsCharactersBeyondTheBasicPlaneAsTwo) {
  dialogManager->StartDialog("wide");
  ASSERT_TRUE(RunUntil([] { return DialogWindow::Instance->IsLoading(); }));
  ASSERT_EQ(Text()->CharacterCount(), 4);
  std::vector<int> shown{Text()->VisibleLetters()};
  while (DialogWindow::Instance->IsLoading()) {
    Step();
    shown.push_back(Text()->VisibleLetters());
  }
  EXPECT_THAT(shown, ElementsAre(1, 2, 3, 4, 4));
}

// The states each slot's animator went through, a change at a time.
TEST_F(DialogTest, ASpeakerWhoGoesOnStaysInAnotherOnTheSameSideChangesPlacesAndAnEmptySlotLeaves) {
  std::map<std::string, std::vector<std::string>> states;
  const auto watch = [&] {
    for (const char* slot : {"Left", "Right"}) {
      const auto animator =
          DialogWindow::Instance->node->Find(std::string("Speakers/") + slot)->Get<engine::Animator>();
      const std::string now(animator->CurrentState());
      if (states[slot].empty() || states[slot].back() != now) states[slot].push_back(now);
    }
  };
  const auto untilTyped = [&] {
    return RunUntil([&] {
      watch();
      return DialogWindow::Instance->GetNextButton()->node->IsActive() &&
             !DialogWindow::Instance->IsLoading();
    });
  };
  // Until the line has typed out and the slots have come to rest.
  const auto settle = [&] {
    ASSERT_TRUE(untilTyped());
    ASSERT_FALSE(RunUntil([&] { return watch(), false; }, 1));
  };
  const auto emotions = [] {
    return DialogWindow::Instance->node->Find("Speakers/Left/Figure/Emotion")->ChildCount();
  };
  dialogManager->StartDialog("turns");
  settle();
  EXPECT_EQ(emotions(), 1);
  auto first = states;
  EXPECT_THAT(first["Left"], testing::Contains(testing::StartsWith("Enter_Character")));
  EXPECT_EQ(first["Left"].back(), "IdleFront_Character");
  EXPECT_EQ(first["Right"].back(), "IdleBack_Character");

  Tap();  // Rez again, with the same feeling
  settle();
  EXPECT_EQ(states["Left"], first["Left"]) << "no exit, no entry";
  EXPECT_EQ(emotions(), 1);

  Tap();  // Mira takes Rez's place, and nobody stands on the right
  settle();
  const std::vector<std::string> left(states["Left"].begin() + first["Left"].size(), states["Left"].end());
  const auto exit = std::ranges::find_if(left, [](const auto& state) { return state.starts_with("Exit_"); });
  ASSERT_NE(exit, left.end());
  EXPECT_NE(std::find_if(exit, left.end(), [](const auto& state) { return state.starts_with("Enter_"); }),
            left.end());
  EXPECT_EQ(left.back(), "IdleFront_Character");
  EXPECT_EQ(DialogWindow::Instance->node->Find("Speakers/Left")->Get<SpeakerImage>()->ActiveSpeakerId(), "6");
  EXPECT_THAT(states["Right"], testing::Contains(testing::StartsWith("Exit_Character")));

  // Rez comes back, and a skip ends the dialog while Mira is still walking out: nobody comes in.
  Tap();
  DialogWindow::Instance->Skip();
  ASSERT_TRUE(RunUntil([] { return !DialogWindow::Instance->node->IsActive(); }));
  RunFor(0.5);
  EXPECT_EQ(DialogWindow::Instance->node->Find("Speakers/Left")->Get<SpeakerImage>()->ActiveSpeakerId(), "6");
  EXPECT_EQ(emotions(), 0);
}

TEST_F(DialogTest, ADialogWithoutSpeechesStartsAndEndsAtOnce) {
  dialogManager->StartDialog("empty");
  ASSERT_EQ(dialogSignals->size(), 2u);
  EXPECT_TRUE((*dialogSignals)[0].IsStarted);
  EXPECT_FALSE((*dialogSignals)[1].IsStarted);
  EXPECT_TRUE(speechSignals->empty());
}

TEST_F(DialogTest, AnUnknownIdThrowsBeforeAnySignal) {
  EXPECT_THROW(dialogManager->StartDialog("nothing"), std::out_of_range);
  EXPECT_TRUE(dialogSignals->empty());
}

TEST_F(DialogTest, ASkipEndsTheDialogAndLogsTheLine) {
  dialogManager->StartDialog("three");
  AwaitTyped();
  Tap();  // on to the second speech
  AwaitTyped();
  DialogWindow::Instance->Skip();
  ASSERT_TRUE(RunUntil([&] { return dialogSignals->size() == 2; }));
  EXPECT_FALSE(dialogSignals->back().IsStarted);
  const auto skips = std::ranges::count_if(
      logs.actions, [](const auto& a) { return a.actionId == 200102 && a.itemId == 2; });
  EXPECT_EQ(skips, 1);
}

TEST_F(DialogTest, ASkipWhileTheLastSpeechClosesSparesTheNextDialog) {
  // The end of the first dialog starts the next at once, as a cutscene's next StartDialog does.
  engine::Container::Current()->Signals().Subscribe<DialogSignal>(lifetime, [&](const DialogSignal& s) {
    if (!s.IsStarted && s.Dialog->id == " one ") dialogManager->StartDialog("three");
  });
  dialogManager->StartDialog("one");
  AwaitTyped();
  Tap();                           // past the only speech: the window closes
  DialogWindow::Instance->Skip();  // during the closing: nothing
  ASSERT_TRUE(RunUntil([&] { return dialogSignals->size() == 3; }));
  AwaitTyped();
  EXPECT_TRUE(DialogWindow::Instance->IsShown());
  EXPECT_EQ(dialogSignals->back().Dialog->id, "three");
  EXPECT_TRUE(dialogSignals->back().IsStarted);
}

TEST_F(DialogTest, ASkipWhileTheBoxOpensEndsTheDialogForGood) {
  dialogManager->StartDialog("three");
  Step();  // the box is still opening
  ASSERT_FALSE(DialogWindow::Instance->GetNextButton()->node->IsActive());
  DialogWindow::Instance->Skip();
  for (int touch = 0; touch < 3; ++touch) Tap();  // while the box closes
  EXPECT_FALSE(DialogWindow::Instance->GetNextButton()->node->IsActive());
  EXPECT_EQ(speechSignals->size(), 1u);  // the first speech's start, and no other
  ASSERT_TRUE(RunUntil([] { return !DialogWindow::Instance->node->IsActive(); }));
  ASSERT_EQ(dialogSignals->size(), 2u);
  EXPECT_FALSE(dialogSignals->back().IsStarted);
}

TEST_F(DialogTest, AnUnknownEmotionShowsNoMark) {
  dialogManager->StartDialog("odd");
  AwaitTyped();
  EXPECT_FALSE(DialogWindow::Instance->node->Find("Speakers/Left/Figure/Emotion")->ChildCount());
  dialogManager->StartDialog("one");
  AwaitTyped();
  RunFor(0.5);
  EXPECT_EQ(DialogWindow::Instance->node->Find("Speakers/Left/Figure/Emotion")->ChildCount(), 1);
}

// The player taps on while the speakers are still walking in: they walk on rather than start again.
TEST_F(DialogTest, SpeakersStillWalkingInWhenThePlayerTapsOnWalkOn) {
  dialogManager->StartDialog("three");
  const auto figure = DialogWindow::Instance->node->Find("Speakers/Left/Figure");
  ASSERT_TRUE(RunUntil([] { return DialogWindow::Instance->GetNextButton()->node->IsActive(); }));
  std::vector<float> walk{figure->localPosition.x};
  Tap();  // the whole line
  walk.push_back(figure->localPosition.x);
  Tap();  // the next
  ASSERT_EQ(speechSignals->back().Speech->text, "dialog_2_b");
  ASSERT_TRUE(RunUntil([&] {
    walk.push_back(figure->localPosition.x);
    return figure->Parent()->Get<engine::Animator>()->IsIn("IdleFront_Character");
  }));
  ASSERT_LT(walk.front(), 0);
  EXPECT_TRUE(std::ranges::is_sorted(walk)) << testing::PrintToString(walk);
}

// Over the phone the caller on the right shows her biography picture, turned to face the window's middle;
// who stands on the left keeps the portrait. Both show the phone.
TEST_F(DialogTest, APhoneCallerOnTheRightShowsHerPictureInThePhone) {
  dialogManager->StartDialog("call");
  AwaitTyped();
  RunFor(0.5);
  const auto figure = [](const char* slot) {
    return DialogWindow::Instance->node->Find(std::string("Speakers/") + slot + "/Figure");
  };
  const auto right = figure("Right");
  EXPECT_FALSE(right->Find("Portrait")->IsActiveSelf());
  ASSERT_TRUE(right->Find("PhonePicture")->IsActiveSelf());
  EXPECT_EQ(right->Find("PhonePicture")->Get<engine::Image>()->GetSprite()->name,
            "bio/UI_friends_bg_bioMira");
  EXPECT_LT(right->Find("PhonePicture")->WorldScale().x, 0);
  EXPECT_TRUE(right->Find("Phone")->IsActiveSelf());
  const auto left = figure("Left");
  EXPECT_TRUE(left->Find("Portrait")->IsActiveSelf());
  EXPECT_FALSE(left->Find("PhonePicture")->IsActiveSelf());
  EXPECT_TRUE(left->Find("Phone")->IsActiveSelf());
}

// Rez's feeling changes, then holds for a line, then she listens to Bo for a moment and speaks again.
TEST_F(DialogTest, AFeelingHeldForTheNextLineStaysAndASpeakerTurningRoundStaysInPlace) {
  const auto mark = [] {
    const auto locator = DialogWindow::Instance->node->Find("Speakers/Left/Figure/Emotion");
    return locator->ChildCount() == 1 ? locator->Children().front() : engine::Ref<engine::Node>();
  };
  dialogManager->StartDialog("moods");
  AwaitTyped();
  Tap();  // from happy to sad
  AwaitTyped();
  RunFor(0.5);
  const auto sad = mark();
  ASSERT_TRUE(sad);
  Tap();  // sad again
  AwaitTyped();
  RunFor(0.5);
  EXPECT_EQ(mark(), sad) << "the same feeling stays as it is";
  // Bo speaks, the whole line at once, and Rez speaks again while she is still stepping back.
  std::vector<std::string> states;
  const auto animator = DialogWindow::Instance->node->Find("Speakers/Left")->Get<engine::Animator>();
  for (int touch = 0; touch < 3; ++touch) {
    Tap();
    states.emplace_back(animator->CurrentState());
  }
  ASSERT_EQ(speechSignals->back().Speech->text, "dialog_35_e");
  // And on at once to her next line, while she is still stepping forward: she goes on brightening.
  const auto portrait =
      DialogWindow::Instance->node->Find("Speakers/Left/Figure/Portrait")->Get<engine::Image>();
  std::vector<float> brightness{portrait->color.r};
  const auto watch = [&] {
    states.emplace_back(animator->CurrentState());
    brightness.push_back(portrait->color.r);
  };
  Tap();
  watch();
  Tap();
  watch();
  ASSERT_EQ(speechSignals->back().Speech->text, "dialog_36_f");
  ASSERT_TRUE(RunUntil([&] { return watch(), animator->IsIn("IdleFront_Character"); }));
  EXPECT_THAT(states, testing::Not(testing::Contains(testing::StartsWith("Enter_Character"))))
      << "she was there all along";
  EXPECT_TRUE(std::ranges::is_sorted(brightness)) << testing::PrintToString(brightness);
  EXPECT_EQ(brightness.back(), 1.f);
  RunFor(0.5);
  EXPECT_TRUE(mark()) << "she shows her feeling again";
}

// A speaker's feeling floats over their head on the side of the window's middle, and on the right half the
// bubble turns to face them; its picture reads the right way round on either side, after the mark has
// opened as well as before.
TEST_F(DialogTest, AFeelingStandsInwardsAndTurnsToItsSpeakerButItsPictureReadsUnturned) {
  dialogManager->StartDialog("marks");
  for (const char* side : {"Left", "Right", "Right"}) {
    AwaitTyped();
    RunFor(1);  // opened, and the mark of the one sent back closed
    const auto slot = DialogWindow::Instance->node->Find(std::string("Speakers/") + side);
    const auto locator = slot->Find("Figure/Emotion");
    ASSERT_EQ(locator->ChildCount(), 1) << side;
    const auto mark = locator->Children().front();
    const auto item = mark->FindDeep("Item");
    ASSERT_TRUE(item) << side;
    const bool right = std::string_view(side) == "Right";
    EXPECT_EQ(item->Parent()->WorldScale().x < 0, right) << side << ": the bubble faces its speaker";
    EXPECT_GT(item->WorldScale().x, 0) << side << ": the picture reads unturned";
    EXPECT_EQ(mark->Position().x < slot->Position().x, right) << side << ": it stands towards the middle";
    Tap();
  }
}

}  // namespace
}  // namespace quimbrell
