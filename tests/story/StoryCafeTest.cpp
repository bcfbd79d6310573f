/*
 * Plays short cutscenes built from command names and string parameters in a café scene, and checks
 * when dialogs, balloons, animations and rewards start, end or give way to a skip. SetUp starts
 * the story's managers and subscribes to the dialog signals; Play then numbers the commands, hands
 * them to the CutsceneManager and returns the promise of the whole cutscene. The tests read that
 * promise, the dialogSignals list and the characters or nodes in the scene. The dialog tests that
 * play twice end the first cutscene and clear the list before the second, so the later check
 * counts fresh signals only.
 */
#include <gmock/gmock.h>

#include "characters/ai/CharacterAI.h"
#include "characters/ai/CharacterReactions.h"
#include "characters/character/CharacterManager.h"
#include "engine/content/Asset.h"
#include "engine/scene/Scenes.h"
#include "story/balloons/SpeechBalloon.h"
#include "story/commands/DialogCommands.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/dialogs/DialogData.h"
#include "story/dialogs/DialogManager.h"
#include "story/dialogs/DialogWindow.h"
#include "story/tasks/AfterCutsceneRewardGiver.h"
#include "tests/characters/CafeTest.h"
#include "tests/support/LogRecorder.h"

namespace quimbrell {
namespace {

// A dialog said by Rez alone.
constexpr char dialogs[] = R"(
  <DialogCollection name="CafeDialogues"><Dialogs>
    <Dialog id="rez_alone"><speechs>
      <S order="1" text="dialog_1_a" side="Left">
        <speakers><P speakerName="story.speaker.rez" spriteName="Rez_dialog" speakerId="5" side="Left"/></speakers>
      </S>
    </speechs></Dialog>
    <Dialog id="rez_and_mira"><speechs>
      <S order="1" text="dialog_3_c" side="Left">
        <speakers><P speakerName="story.speaker.rez" spriteName="Rez_dialog" speakerId="5" side="Left"/>
          <P speakerName="story.speaker.mira" spriteName="Mira_dialog" speakerId="6" side="Right"/></speakers>
      </S>
    </speechs></Dialog>
    <Dialog id="rez_phone"><speechs>
      <S order="1" text="dialog_2_b" side="Right" IsPhoneActive="true">
        <speakers><P speakerName="story.speaker.mira" spriteName="Mira_dialog" speakerId="6" side="Right"/>
          <P speakerName="story.speaker.rez" spriteName="Rez_dialog" speakerId="5" side="Left"/></speakers>
      </S>
    </speechs></Dialog>
    <Dialog id="silent"/>
  </Dialogs></DialogCollection>)";

// The café's characters with the cutscenes and the dialogs; cutscenes are written in the test as
// commands with their parameters.
class StoryCafeTest : public CafeTest {
 protected:
  // One cutscene command as a test writes it. Parameter values are strings, numbers too, so a
  // quarter turn is "90" and no duration is "0".
  struct Command {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
  };

  // The dialogs are mounted before the managers start, because the collection is then looked up by
  // the name in that markup. A fatal failure here keeps googletest from running the test body.
  void SetUp() override {
    Open(R"(<Canvas name="DialogCanvas" order="20"/>)", dialogs);
    Start<CutsceneDataManager, DialogDataManager>();
    Get<DialogDataManager>()->SetCollection(engine::Assets::Find<DialogCollection>("CafeDialogues"));
    ASSERT_TRUE(
        RunUntil([&] { return Scene<CutsceneManager>()->IsReady() && Scene<DialogManager>()->IsReady(); }));
    // A start is recorded as true and an end as false, so a dialog that ran through leaves (true,
    // false). The subscription is bound to the fixture's lifetime because the lambda writes to a
    // member.
    engine::Container::Current()->Signals().Subscribe<DialogSignal>(
        lifetime, [this](const DialogSignal& s) { dialogSignals.push_back(s.IsStarted); });
  }

  // Turns the list into a CutsceneData record and plays it. Commands that need no time can end
  // inside this call, so the promise may come back already resolved.
  engine::Promise Play(const std::vector<Command>& commands) {
    // Counted up before use: the first cutscene of a test is number 1 with the name "test1", the
    // next is "test2". The animation test finds its logged error by that "test" prefix.
    ++played;
    auto record = std::make_shared<CutsceneData>(played, "test" + std::to_string(played));
    int id = 0;
    for (const Command& command : commands) {
      auto data = std::make_shared<CutsceneCommandData>();
      data->id = ++id;
      data->commandName = command.name;
      for (const auto& [key, value] : command.parameters) data->AddParam(key, value);
      record->data.push_back(data);
    }
    return Scene<CutsceneManager>()->PlayCutsceneByData(record);
  }

  LogRecorder logs;
  std::vector<bool> dialogSignals;
  int played = 0;
};

TEST_F(StoryCafeTest, ADialogTurnsItsOneStandingSpeakerFirstButStartsAtOnceForOneStillWalkingAfterASkip) {
  const auto rez = Create("Rez");
  rez->SetPosition({0, 0, 0}, {0, 0, 0});
  Play({{"StartDialog", {{"DialogId", "rez_alone"}}}});
  ASSERT_TRUE(RunUntil([&] { return !dialogSignals.empty(); }, 3));
  // The remainder folds the difference into -180 to 180, so a yaw of -225 counts as 135: -225 -
  // 135 = -360, which leaves 0.
  EXPECT_NEAR(std::remainder(rez->Yaw() - 135, 360.f), 0, 0.5f);
  EXPECT_TRUE(Scene<CutsceneManager>()->IsAnyCutsceneRunning());
  // The dialog's command would hold the cutscene open, so the test completes it by hand. It is the
  // only command, hence index 0, and the cutscene ends with it.
  Scene<CutsceneManager>()->CurrentCutscene()->commandList[0]->Complete();
  ASSERT_FALSE(Scene<CutsceneManager>()->IsAnyCutsceneRunning());
  dialogSignals.clear();

  // Rez walks: the dialog waits for her, and a skip ends the wait while she still walks.
  rez->MoveTo(engine::Vec3(5, 0, 5));
  Step(2);
  ASSERT_TRUE(rez->IsMoving());
  Play({{"StartDialog", {{"DialogId", "rez_alone"}}}});
  Step(5);
  // ElementsAre without arguments matches an empty list: five steps have passed and the dialog is
  // still waiting.
  EXPECT_THAT(dialogSignals, testing::ElementsAre());
  Scene<CutsceneManager>()->SkipCutscene();
  Step(2);
  // Asserted before the signal is checked, since a Rez who had already arrived would prove nothing
  // about the skip.
  ASSERT_TRUE(rez->IsMoving());
  EXPECT_THAT(dialogSignals, testing::ElementsAre(true));
}

TEST_F(StoryCafeTest, TwoSpeakersTurnToEachOtherWhileTheirDialogStartsAtOnce) {
  const auto rez = Create("Rez");
  rez->SetPosition({-2, 0, 0}, {0, 0, 0});
  Step();
  Play({{"StartDialog", {{"DialogId", "rez_and_mira"}}}});
  // Only Rez was created by the test, so Mira can be asked for no earlier than after Play, which
  // brings her in for her part in the dialog.
  const auto mira = Scene<CharacterManager>()->GetCharacter("Mira");
  ASSERT_TRUE(mira) << "the speaker who was not in the café comes in";
  Step(2);
  EXPECT_THAT(dialogSignals, testing::ElementsAre(true));
  // The signal was there after two steps, but the turn takes longer, so the directions are checked
  // only after this time.
  RunFor(1.5);
  // Each faces the point between them, and so the other.
  for (const auto& [speaker, other] : {std::pair(rez, mira), std::pair(mira, rez)}) {
    const engine::Vec3 to = other->node->Position() - speaker->node->Position();
    // Yaw is measured from +z towards +x, hence atan2(x, z): a partner straight along +x is at
    // atan2(1, 0) = 90 degrees, and she looks back at -90.
    EXPECT_NEAR(std::remainder(speaker->Yaw() - glm::degrees(std::atan2(to.x, to.z)), 360.f), 0, 1)
        << speaker->node->name;
  }
}

TEST_F(StoryCafeTest, APhoneCallRingsForItsTimeBeforeTheDialogUnlessTheCutsceneIsSkipped) {
  Play({{"StartDialog", {{"DialogId", "rez_phone"}}}});
  const auto rez = Scene<CharacterManager>()->GetCharacter("Rez");
  ASSERT_TRUE(rez);
  const auto phone = rez->node->Get<CharacterPhoneCallOnDialog>();
  ASSERT_TRUE(phone);
  EXPECT_TRUE(phone->IsAnimating());
  // Stops a tenth of a second short of the ringing time. The next wait allows 0.2 seconds, so the
  // dialog has to start within about a tenth of a second of the set time.
  RunFor(StartDialog::phoneCallSeconds - 0.1f);
  EXPECT_THAT(dialogSignals, testing::ElementsAre());
  ASSERT_TRUE(RunUntil([&] { return !dialogSignals.empty(); }, 0.2));
  // The caller on the right shows in the phone's picture, mirrored; Rez on the left in her portrait.
  RunFor(0.5);
  // Finds a part of one speaker's figure by its path in the window, for example
  // "Speakers/Right/Figure/Phone".
  const auto figure = [](const std::string& side, const std::string& part) {
    return DialogWindow::Instance->node->Find("Speakers/" + side + "/Figure/" + part);
  };
  EXPECT_TRUE(figure("Right", "PhonePicture")->IsActive());
  EXPECT_FALSE(figure("Right", "Portrait")->IsActiveSelf());
  EXPECT_LT(figure("Right", "PhonePicture")->localScale.x, 0);
  EXPECT_TRUE(figure("Right", "Phone")->IsActive());
  EXPECT_TRUE(figure("Left", "Portrait")->IsActive());
  EXPECT_FALSE(figure("Left", "PhonePicture")->IsActiveSelf());
  // Ends the first call so that the second starts on its own. The list is cleared after that,
  // which also drops whatever the ending signalled.
  Scene<CutsceneManager>()->CurrentCutscene()->commandList[0]->Complete();
  dialogSignals.clear();

  Play({{"StartDialog", {{"DialogId", "rez_phone"}}}});
  RunFor(1);
  Scene<CutsceneManager>()->SkipCutscene();
  // No step runs between the skip and this check, so the dialog has to have started by the time
  // SkipCutscene returns.
  EXPECT_THAT(dialogSignals, testing::ElementsAre(true));
}

TEST_F(StoryCafeTest, ABalloonWithoutATimeStaysUntilTheSceneIsSkipped) {
  const auto rez = Create("Rez");
  Step();
  const engine::Promise done =
      Play({{"CharacterSpeechBalloon",
             {{"CharacterName", "Rez"}, {"TranslationKey", "story.speaker.rez"}, {"Duration", "0"}}}});
  Step();
  // The pointer is tested first, and the assertion stops the test before the later lines use a
  // missing balloon.
  ASSERT_TRUE(rez->SpeechBalloon && rez->SpeechBalloon->IsShowing());
  RunFor(5);
  EXPECT_TRUE(rez->SpeechBalloon->IsShowing());
  EXPECT_FALSE(done.IsResolved());
  Scene<CutsceneManager>()->SkipCutscene();
  // The skip has to settle the promise and hide the balloon within its own call, as no step
  // follows it.
  EXPECT_TRUE(done.IsResolved());
  EXPECT_FALSE(rez->SpeechBalloon->IsShowing());
}

TEST_F(StoryCafeTest, ACharacterDestroyedAndNamedAgainInOneCutsceneIsANewOne) {
  const auto first = Create("Rez");
  Play({{"CharacterDestroy", {{"CharacterName", "Rez"}}},
        {"CharacterRotate", {{"CharacterName", "Rez"}, {"Rotation", "90"}}}});
  ASSERT_TRUE(RunUntil([&] { return !Scene<CutsceneManager>()->IsAnyCutsceneRunning(); }, 3));
  Step();
  // The handle to the destroyed character tests false, so the rotation that follows can only have
  // reached the character now found under the same name.
  EXPECT_FALSE(first);
  const auto again = Scene<CharacterManager>()->GetCharacter("Rez");
  ASSERT_TRUE(again);
  EXPECT_NEAR(std::remainder(again->Yaw() - 90, 360.f), 0, 0.5f);
}

TEST_F(StoryCafeTest, AnAnimationCompletesWhenItEndsAndASkipStopsIt) {
  const auto rez = Create("Rez");
  struct Case {
    const char* animation;
    bool skip;
    bool endsAtOnce;  // inside the play call
  };
  // The cases that end at once show that the CutsceneWait behind the animation adds no time of its
  // own. In the Wave cases it is therefore the animation that keeps the promise open.
  for (const Case& c :
       {Case{"PhoneCallThenSpeak", false, true}, Case{"Wave", false, false}, Case{"Wave", true, false},
        Case{"NoSuchAnimation", false, true}, Case{"Idle", false, true}}) {
    SCOPED_TRACE(fmt::format("{}{}", c.animation, c.skip ? ", skipped" : ""));
    rez->Reset(true);
    Step();
    TakeLog(engine::LogType::Error);
    const engine::Promise done =
        Play({{"CharacterPlayAnimation",
               {{"CharacterName", "Rez"}, {"AnimationName", c.animation}, {"Duration", "0"}}},
              {"CutsceneWait", {}}});
    EXPECT_EQ(done.IsResolved(), c.endsAtOnce);
    if (c.skip) {
      Step(2);
      Scene<CutsceneManager>()->SkipCutscene();
      EXPECT_TRUE(done.IsResolved());
      Step(2);
      // The promise resolves inside the skip, while the animator is given two steps to be back in
      // Idle.
      EXPECT_EQ(rez->CurrentState(), "Idle") << "no wave left playing";
    }
    // Cases that are already resolved pass here straight away; the unskipped Wave gets up to ten
    // seconds to play out.
    ASSERT_TRUE(RunUntil([&] { return done.IsResolved(); }, 10));
  }
  // The unknown one is logged, and the cutscene went on without it; so did the one that is no action.
  std::vector<std::string> errors;
  for (const auto& entry : logs.dev) errors.push_back(entry.message);
  EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("Cutscene Promise Catch: test")));
}

// A dialog without speeches starts and ends at once, and the cutscene goes on past it.
TEST_F(StoryCafeTest, ADialogWithoutSpeechesEndsItsCommandAndTheCutsceneGoesOn) {
  Create("Rez");
  Step();
  const engine::Promise done = Play({{"StartDialog", {{"DialogId", "silent"}}},
                                     {"CharacterRotate", {{"CharacterName", "Rez"}, {"Rotation", "90"}}}});
  ASSERT_TRUE(RunUntil([&] { return done.IsResolved(); }, 3));
  // Both signals come although there is nothing to say, so listeners that wait for the end of a
  // dialog are not left waiting.
  EXPECT_THAT(dialogSignals, testing::ElementsAre(true, false));
  EXPECT_FALSE(Scene<CutsceneManager>()->IsAnyCutsceneRunning());
}

// Away from the café's HUD (the cutscene test scene, a café without its till) the coins have no counter to
// fly to: they rise from the middle of the screen, land where they are, and the command still pays and ends.
TEST_F(StoryCafeTest, CollectingTheEarningsWithoutTheCoinCounterStillPaysAndEnds) {
  // The premise of the test: with a counter in the scene the coins would have a target and another
  // path would be checked.
  ASSERT_FALSE(engine::Scenes::FindNode("CoinRewardTarget"));
  const auto giver = engine::Node::Create("Giver")->Add<AfterCutsceneRewardGiver>();
  // The giver is never passed to the command, which has to find it in the scene. Its pending list
  // is empty again once the reward has been handed out.
  giver->AddRewards({ExchangeData::Of(ScoreType::Coin, 40)});
  const engine::Promise done = Play({{"CollectEarning", {}}});
  ASSERT_TRUE(RunUntil([&] { return done.IsResolved(); }, 5));
  EXPECT_THAT(giver->Pending(), testing::IsEmpty());
  // The coins' node has to be gone too, or it would stay on the screen after the command ended.
  EXPECT_FALSE(engine::Scenes::FindNode("CollectEarningTween"));
  EXPECT_FALSE(Scene<CutsceneManager>()->IsAnyCutsceneRunning());
}

}  // namespace
}  // namespace quimbrell
