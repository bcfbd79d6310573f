/*
 * Runs the character code in the café's main scene and checks it from outside, through animator
 * states, agent values, node positions, callbacks and logged errors. The fixture makes one
 * character, Rez, and lets a frame pass, so a test body starts with him standing at the origin. A
 * request such as a walk or an action is made first, then frames are stepped, and only then is the
 * state read, because state changes show up after steps. Callbacks count or flag into locals of
 * the test, which therefore have to outlive the frames that are stepped. Characters made inside a
 * test without a step in between cover the time before a character has started.
 */
#include "characters/ai/CharacterAI.h"
#include "characters/ai/CharacterReactions.h"
#include "characters/animation/CharacterAnimationManager.h"
#include "characters/character/AnimationStates.h"
#include "characters/character/CharacterPuppet.h"
#include "characters/character/CharacterRendererController.h"
#include "characters/character/CharactersCover.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/Label.h"
#include "engine/world/NavMeshAgent.h"
#include "story/balloons/SpeechBalloon.h"
#include "story/dialogs/DialogData.h"
#include "story/dialogs/DialogManager.h"
#include "tests/characters/CafeTest.h"

namespace quimbrell {
namespace {

using Group = CharacterAnimationGroup;

// The order of the arguments matters: the catalogue entry comes first and the body second, and
// each flag of the body must be in the entry. A body of None has no flags, so even the narrow Duck
// entry fits it, while AllMales lacks Old and so does not fit an old body.
TEST(CharacterAnimationGroupTest, AnEntryFitsTheBodiesWhoseEveryFlagItHolds) {
  const struct {
    Group entry, body;
    bool fits;
  } cases[] = {{Group::AllMales, Group::Male, true},   {Group::AllMales, Group::Child, true},
               {Group::AllMales, Group::Portly, true}, {Group::AllMales, Group::Old, false},
               {Group::AllHuman, Group::Duck, false},  {Group::Duck, Group::None, true},
               {Group::All, Group::Dog, true},         {Group::Female, Group::Male, false}};
  for (const auto& [entry, body, fits] : cases) {
    EXPECT_EQ(Fits(entry, body), fits) << engine::EnumName(entry) << " " << engine::EnumName(body);
  }
}

// The camera's angle is part of the setup: the tests on facing and clapping work out their
// directions from it.
class CharacterTest : public CafeTest {
 protected:
  void SetUp() override {
    Open(R"(<Camera name="Main Camera" euler="30 -45 0" size="5"/>)");
    rez = Create("Rez");
    rez->SetPosition({0, 0, 0});
    // Gives Rez a frame to start in. The tests on characters that have not started make their own
    // and leave this step out.
    Step();
  }

  std::string State() const { return rez->CurrentState(); }

  // Turns false once the character is gone, which the manager's test relies on after it destroys
  // Rez.
  engine::Ref<Character> rez;
};

TEST_F(CharacterTest, AnimationsAreLookedUpByNameAndBodyAndAnOverrideShadowsTheCatalogue) {
  const auto animations = Get<CharacterAnimationManager>();
  const auto idle = animations->GetAnimationData("Idle", Group::Duck, {});
  EXPECT_TRUE(Fits(idle->AnimationGroup, Group::Duck));
  ASSERT_TRUE(idle->Clips.at(0).AnimationClip);

  // An override names its clip only. The lookup returns this very object and fills in
  // AnimationClip from ClipName, so the caller's data is changed by it.
  auto own = std::make_shared<CharacterAnimationData>();
  own->AnimationName = "Idle";
  own->AnimationGroup = Group::Duck;
  own->StateType = CharacterAnimationStateType::Idle;
  own->Clips = {{.ClipName = "Wave_Puppet"}};
  EXPECT_EQ(animations->GetAnimationData("Idle", Group::Duck, {own}), own);
  EXPECT_EQ(own->Clips[0].AnimationClip->name, "Wave_Puppet");

  // The message is made of the name asked for and the body's enum name, so a missing entry can be
  // found from the log alone.
  EXPECT_THAT([&] { animations->GetAnimationData("Juggle", Group::Dog, {}); },
              testing::ThrowsMessage<std::runtime_error>("Cannot find animation info for: Juggle Dog"));
  EXPECT_TRUE(animations->GetRandomShortIdle(Group::Male, {}));
  // Finding nothing is fine for a duck, and so is a real short idle. What must not come back is
  // the override, whose type is Idle.
  EXPECT_FALSE(animations->GetRandomShortIdle(Group::Duck, {own}) &&
               animations->GetRandomShortIdle(Group::Duck, {own})->StateType !=
                   CharacterAnimationStateType::ShortIdle);
}

TEST_F(CharacterTest, AWalkGoesThroughTheWalkStateAndEndsAtItsTarget) {
  int arrivals = 0;
  rez->MoveTo(engine::Vec3(3, 0, 2), [&](bool hasPath, engine::NavMeshPathStatus status) {
    ++arrivals;
    EXPECT_TRUE(hasPath);
    EXPECT_EQ(status, engine::NavMeshPathStatus::PathComplete);
  });
  // No frame has passed since MoveTo, so the animator's float and the agent's speed are both set
  // within the call itself.
  EXPECT_FLOAT_EQ(rez->Animator->GetFloat("WalkSpeed"), 1.2f);
  EXPECT_NEAR(rez->Agent->speed, 1.44f, 1e-5f);
  Step(2);
  EXPECT_EQ(State(), "Walk");
  EXPECT_FALSE(rez->Animator->GetBool("StartWalk"));  // taken as a trigger is
  EXPECT_TRUE(rez->IsMoving());

  // Asked again while walking, only the target and the callback change.
  int later = 0;
  // Neither the clip's name nor the 3 touches the walk under way: the agent's speed stays at 1.44.
  rez->MoveToCustomAnimation({-3, 0, -2}, "Wave", 3, [&](bool, engine::NavMeshPathStatus) { ++later; });
  EXPECT_NEAR(rez->Agent->speed, 1.44f, 1e-5f);
  ASSERT_TRUE(WalkEnds(rez));
  Step(2);
  // The first callback was replaced and is dropped, not called as cut short. A caller that waits
  // for it would wait forever once another walk is asked for.
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(later, 1);
  EXPECT_LT(glm::distance(rez->node->Position(), engine::Vec3(-3, 0, -2)), 0.12f);
  // The agent keeps its path after arriving, so HasPath cannot tell whether a walk is over;
  // IsMoving can.
  EXPECT_TRUE(rez->Agent->HasPath());
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(rez->Animator->GetBool("StopWalk"));
}

// A cutscene command may make a character and send it walking in one call, before the character has started.
TEST_F(CharacterTest, AWalkAskedOfACharacterMadeInTheSameCallStillEndsAtItsTarget) {
  const auto mira = Scene<CharacterManager>()->CreateCharacter("Mira");
  int arrivals = 0;
  mira->MoveTo(engine::Vec3(3, 0, 2), [&](bool, engine::NavMeshPathStatus) { ++arrivals; });
  Step(2);
  // Checked before WalkEnds, which would also succeed at once for a character that never set off.
  EXPECT_TRUE(mira->IsMoving());
  ASSERT_TRUE(WalkEnds(mira));
  EXPECT_EQ(arrivals, 1);
  EXPECT_LT(glm::distance(mira->node->Position(), engine::Vec3(3, 0, 2)), 0.12f);
}

// A skip can come in the frame after a command made a character and sent it walking, before the character
// has started: the skipped walk puts it in place at once, and it stays there.
TEST_F(CharacterTest, AResetDropsAWalkAskedOfACharacterThatHasNotStarted) {
  const auto mira = Scene<CharacterManager>()->CreateCharacter("Mira");
  bool called = false;
  mira->MoveTo(engine::Vec3(3, 0, 2), [&](bool, engine::NavMeshPathStatus) { called = true; });
  // The reset has to come before the new position is set, as a skipped cutscene does it. The 30
  // frames after it would show a walk that was only put off until the start.
  mira->Reset(true);
  mira->SetPosition({-2, 0, -1});
  Step(30);
  EXPECT_FALSE(mira->IsMoving());
  EXPECT_FALSE(called);
  // Only x and z are compared; the height is left out.
  const engine::Vec3 at = mira->node->Position();
  EXPECT_LT(glm::distance(engine::Vec2(at.x, at.z), engine::Vec2(-2, -1)), 0.01f) << at.x << " " << at.z;
}

// Far from any ground no path is found: the walk ends as one cut short does, and its caller goes on.
TEST_F(CharacterTest, AWalkThatFindsNoPathEndsAtOnceWithoutAPath) {
  // The floor ends at 6 on both axes, so 30 is well outside it and the agent has no ground to
  // start from.
  rez->SetPosition({30, 0, 30});
  ASSERT_FALSE(rez->Agent->IsOnNavMesh());
  int arrivals = 0;
  // Both values start as the opposite of what is expected, so the checks fail unless the callback
  // really writes them.
  bool hadPath = true;
  auto status = engine::NavMeshPathStatus::PathComplete;
  rez->MoveTo(engine::Vec3(3, 0, 2), [&](bool hasPath, engine::NavMeshPathStatus result) {
    ++arrivals;
    hadPath = hasPath;
    status = result;
  });
  ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 5));
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(hadPath);
  EXPECT_EQ(status, engine::NavMeshPathStatus::PathInvalid);
  EXPECT_FALSE(rez->IsMoving());
  EXPECT_THAT(TakeLog(engine::LogType::Error),
              testing::Contains(testing::HasSubstr("Rez path terminated early.")));
  Step(2);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(CharacterTest, AWalkBegunOnArrivalWalksAgainAndAResetStopsOneWithoutItsCallback) {
  int legs = 0;
  // The function refers to itself by reference, so it must stay alive until the last leg ends. The
  // first walk goes to -2; on arrival legs is 1 and the next goes to 2, then legs is 2 and it goes
  // back to -2, where the third arrival asks for nothing more.
  std::function<void(bool, engine::NavMeshPathStatus)> next = [&](bool, engine::NavMeshPathStatus) {
    if (++legs < 3) rez->MoveTo(engine::Vec3(legs % 2 ? 2.f : -2.f, 0, 0), next);
  };
  rez->MoveTo(engine::Vec3(-2, 0, 0), next);
  ASSERT_TRUE(RunUntil([&] { return legs == 3; }));
  Step(2);
  EXPECT_EQ(State(), "Idle");
  EXPECT_NEAR(rez->node->Position().x, -2, 0.12f);

  bool called = false;
  rez->MoveTo(engine::Vec3(4, 0, 4), [&](bool, engine::NavMeshPathStatus) { called = true; });
  Step(10);
  const engine::Vec3 stopped = rez->node->Position();
  rez->Reset();
  Step(30);
  EXPECT_FALSE(called);
  EXPECT_FALSE(rez->IsMoving());
  // Compared exactly: after a reset not even a small glide to a halt is allowed over the 30
  // frames.
  EXPECT_EQ(rez->node->Position(), stopped);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(CharacterTest, EachActionEntersItsStateAndLeavesItAsItsKindSays) {
  // A one-time action goes back to Idle at its end, and its callback runs as it leaves.
  int waved = 0;
  rez->PlayAction("Wave", {}, [&] { ++waved; });
  Step(2);
  EXPECT_EQ(State(), "OneTime");
  ASSERT_TRUE(RunUntil([&] { return waved == 1; }, 5));
  EXPECT_EQ(State(), "Idle");

  // A loop with a duration ends by itself; without one it waits for Stop, which is not left lying.
  rez->PlayAction("Clap", 2.f);
  Step(2);
  EXPECT_EQ(State(), "Loop");
  // About 1.5 s into a loop of 2 s it must still play; one second more takes it past its end.
  RunFor(1.5);
  EXPECT_EQ(State(), "Loop");
  RunFor(1);
  EXPECT_EQ(State(), "Idle");
  rez->PlayAction("WatchingDuck");
  RunFor(5);
  EXPECT_EQ(State(), "Loop");
  rez->StopAction();
  Step();
  EXPECT_EQ(State(), "Idle");
  rez->StopAction();  // in Idle: nothing to stop
  rez->PlayAction("Wave");
  Step(2);
  EXPECT_EQ(State(), "OneTime");  // an earlier Stop would have cut it at once

  // The largest wait there is: the phone call goes on until stopped.
  rez->PlayAction("PhoneCallThenSpeak", 3.4028235e38f);
  RunFor(3);
  EXPECT_EQ(State(), "Loop");
  rez->StopAction();
  Step();
  EXPECT_EQ(State(), "Idle");

  // A name without an entry throws, while Idle, which has an entry but is no action, only logs an
  // error and the caller goes on.
  EXPECT_THROW(rez->PlayAction("Juggle"), std::runtime_error);
  rez->PlayAction("Idle");
  EXPECT_THAT(TakeLog(engine::LogType::Error), testing::Contains("Cannot found animation related to:Idle"));
}

TEST_F(CharacterTest, ASeatedGestureReturnsToTheSeatAndAStandReturnsToIdle) {
  // The position is that of the seat, not of the character's root. With the seat at 0.45 the root
  // ends at 0, so the sit point lies 0.45 above the root.
  rez->Sit({1, 0.45f, 1}, {0, 90, 0}, "Sit");
  Step(2);
  EXPECT_EQ(State(), "Sit");
  EXPECT_NEAR(rez->node->Position().y, 0, 1e-4f);  // the sit point rests on the seat
  // The agent is off while the character sits and comes back with Stand, so a seated character
  // cannot be walked by it.
  EXPECT_FALSE(rez->Agent->IsEnabled());
  bool done = false;
  rez->PlaySitAction("SitEat", [&] { done = true; });
  Step(2);
  EXPECT_EQ(State(), "SitOneTime");
  ASSERT_TRUE(RunUntil([&] { return done; }, 5));
  EXPECT_EQ(State(), "Sit");
  rez->Reset();  // seated, and not forced: it stays seated
  Step(2);
  EXPECT_EQ(State(), "Sit");
  rez->Stand({1.5f, 0, 1});
  Step(2);
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(rez->Agent->IsEnabled());
  EXPECT_FALSE(rez->IsSitting());
}

TEST_F(CharacterTest, ASequenceOfThreeClipsPlaysThemInTurnAndEndsOnce) {
  auto sequence = std::make_shared<CharacterAnimationData>();
  sequence->AnimationName = "Greet";
  sequence->AnimationGroup = Group::All;
  sequence->StateType = CharacterAnimationStateType::SequenceEnter;
  sequence->Clips = {
      {.ClipName = "Wave_Puppet"}, {.ClipName = "Clap_Puppet"}, {.ClipName = "Stretch_Puppet"}};
  // Overrides belong to the one character, so the sequence can be played by name without being in
  // the catalogue.
  rez->CharacterAnimationOverrides = {sequence};
  int ended = 0;
  // The callback belongs to the whole sequence. It must not run when the enter state is left, only
  // when the exit state ends.
  rez->PlayAction("Greet", 1.f, [&] { ++ended; });
  Step(2);
  EXPECT_EQ(State(), "SequenceEnter");
  ASSERT_TRUE(RunUntil([&] { return State() == "SequenceExit"; }, 5));
  EXPECT_EQ(ended, 0);  // the third clip took the enter state's place
  ASSERT_TRUE(RunUntil([&] { return ended == 1; }, 5));
  EXPECT_FALSE(rez->Animator->GetBool("SequenceEnter"));
  // Time enough for a trigger left set to start the sequence again, which would raise the count to
  // 2.
  RunFor(3);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(CharacterTest, TurnsFaceTheTargetAndDoNothingWhileWalking) {
  bool turned = false;
  // The target's height of 5 is ignored and only the yaw turns: from the origin, a point at z -3
  // lies at 180 degrees.
  rez->LookAt({0, 5, -3}, [&] { turned = true; });
  ASSERT_TRUE(RunUntil([&] { return turned; }, 2));
  // The remainder makes equal angles compare equal: a yaw of -180 gives -360, which becomes 0.
  EXPECT_NEAR(std::remainder(rez->Yaw() - 180, 360.f), 0, 0.5f);

  rez->MoveTo(engine::Vec3(4, 0, 4));
  Step(2);
  bool called = false;
  // A turn asked for during a walk is dropped together with its callback, not kept for later, so
  // the check waits until the walk is over.
  rez->RotateTo({0, 30, 0}, [&] { called = true; });
  ASSERT_TRUE(WalkEnds(rez));
  Step(5);
  EXPECT_FALSE(called);
}

TEST_F(CharacterTest, TheManagerFreesANameAtOnceAndHidesUnderCountedKeys) {
  const auto manager = Scene<CharacterManager>();
  // The name is already taken, so the template Tom is ignored and Rez himself comes back.
  EXPECT_EQ(manager->CreateOrGetCharacter("Rez", "Tom"), rez);
  manager->DestroyCharacter("Rez");
  // Within the same call, the name already makes a new character: the old one is on its way out.
  const auto again = manager->CreateOrGetCharacter("Rez");
  EXPECT_NE(again, rez);
  Step(2);
  EXPECT_FALSE(rez);
  EXPECT_EQ(manager->GetCharacter("Rez"), again);  // the old one's going did not forget the new one

  manager->HideCharacters("LivesPopup");
  manager->HideCharacters("BankPopup");
  // A character made while a key is held starts hidden too. Both keys must be given back before
  // anyone shows: after BankPopup goes, LivesPopup still hides them.
  const auto later = Create("Tom_0", "Tom");
  EXPECT_FALSE(later->IsShown());
  manager->ShowCharacters("BankPopup");
  EXPECT_FALSE(again->IsShown());
  manager->ShowCharacters("LivesPopup");
  EXPECT_TRUE(again->IsShown());
  EXPECT_TRUE(later->IsShown());
  // Giving back a key that is no longer held logs an error and changes nothing else.
  manager->ShowCharacters("LivesPopup");
  EXPECT_THAT(TakeLog(engine::LogType::Error), testing::Contains("key LivesPopup is not in the dictionary."));
  manager->DestroyCharacter("Nobody");
  EXPECT_THAT(TakeLog(engine::LogType::Error),
              testing::Contains("CharacterManager:Nobody is not found for destory."));
}

TEST_F(CharacterTest, RezAnswersThePhoneUntilItIsPutDown) {
  const auto phone = rez->node->Get<CharacterPhoneCallOnDialog>();
  ASSERT_TRUE(phone);
  const auto handset = rez->CharacterItemController->ItemMeshs.at(1);
  phone->SetPhoneState(true);
  Step(2);
  EXPECT_EQ(State(), "Loop");
  EXPECT_TRUE(handset->IsActiveSelf());
  RunFor(10);
  phone->SetPhoneState(true);  // already ringing: nothing changes
  EXPECT_EQ(State(), "Loop");
  phone->SetPhoneState(false);
  Step();
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(phone->IsAnimating());
  EXPECT_FALSE(handset->IsActiveSelf()) << "the phone is put away on returning to idle";
}

TEST_F(CharacterTest, ACharacterShowsThreeDotsWhileItSpeaksInADialog) {
  const auto mira = Create("Mira");
  Step();
  const auto bus = Scene<engine::SignalBus>();
  ASSERT_TRUE(bus->IsDeclared<SpeechSignal>());
  const auto speechOf = [](std::string speakerId) {
    Speech speech;
    speech.speakersList = {{.speakerId = std::move(speakerId)}};
    speech.BuildSpeakers();
    return speech;
  };
  // The signal carries only a pointer to the speech, so both are kept in locals that outlive every
  // Fire.
  const Speech byRez = speechOf("5"), byMira = speechOf("6");
  const auto say = [&](const Speech& speech, bool started) {
    bus->Fire(SpeechSignal{.Speech = &speech, .IsStarted = started});
    Step();
  };
  const auto dots = [](const engine::Ref<Character>& who) {
    return who->SpeechBalloon->IsShowing() && who->SpeechBalloon->Text->Text() == "...";
  };

  say(byRez, true);
  EXPECT_TRUE(dots(rez));
  EXPECT_FALSE(mira->SpeechBalloon->IsShowing()) << "only the speaker shows it";
  say(byRez, true);  // a second start while shown changes nothing
  EXPECT_TRUE(dots(rez));
  say(byRez, false);
  EXPECT_FALSE(rez->SpeechBalloon->IsShowing());
  say(byMira, true);
  EXPECT_TRUE(dots(mira));
  RunFor(10);
  EXPECT_TRUE(dots(mira)) << "shown until the speech ends";
  say(byRez, false);  // another speaker's end leaves it
  EXPECT_TRUE(dots(mira));
  // Mira's own speech was never ended. The dialog's end names no speaker and clears the balloon
  // all the same.
  bus->Fire(DialogSignal{.IsStarted = false});
  Step();
  EXPECT_FALSE(mira->SpeechBalloon->IsShowing()) << "a dialog's end takes it away";
}

TEST_F(CharacterTest, APopupThatCoversTheCafeHidesTheCharactersUntilItGoes) {
  const auto popup = engine::Node::Create("BankPopup");
  // The hiding is tied to the popup's node: destroying it gives the key back, with no call to
  // ShowCharacters here.
  HideCharactersWhileOpen(*popup, "BankPopup");
  Step();
  EXPECT_FALSE(rez->IsShown());
  popup->Destroy();
  Step(2);
  EXPECT_TRUE(rez->IsShown());
}

TEST_F(CharacterTest, TheFrontOrBackShowsByTheWayTheCharacterFaces) {
  const auto puppet = rez->RendererRoot->Get<CharacterPuppet>();
  const engine::Quat view = engine::Camera::Main()->node->Rotation();
  const engine::Vec3 toViewer = -(view * engine::Vec3(0, 0, 1));
  const engine::Vec3 right = view * engine::Vec3(1, 0, 0);
  const auto face = [&](engine::Vec3 direction) {
    // Yaw is measured from +z towards +x, so a direction of (1, 0, 0) gives 90 degrees. The height
    // in the direction plays no part.
    rez->node->localEuler.y = glm::degrees(std::atan2(direction.x, direction.z));
    Step();
    return std::pair(puppet->IsFacingBack(), puppet->IsMirrored());
  };
  EXPECT_FALSE(face(toViewer + 0.3f * right).first);
  EXPECT_TRUE(face(-toViewer + 0.3f * right).first);
  // The drawings face the viewer's left; walking to the right mirrors them.
  EXPECT_FALSE(face(-right).second);
  EXPECT_TRUE(face(right).second);
  // Depends on the last call to face, which turned right: mirroring is done by a negative x scale
  // on the renderer's root.
  EXPECT_LT(rez->RendererRoot->localScale.x, 0);
  // The points that balloons and seats use.
  EXPECT_TRUE(rez->HeadEndPoint && rez->NeckPoint && rez->SitPoint);
}

// The puppet's arms hang from the shoulders, its hands at the length of a held prop.
TEST_F(CharacterTest, AClapBringsBothHandsTogetherBeforeTheBodyAndApart) {
  const engine::Vec3 toViewer = -(engine::Camera::Main()->node->Rotation() * engine::Vec3(0, 0, 1));
  rez->node->localEuler.y = glm::degrees(std::atan2(toViewer.x, toViewer.z));
  Step();
  ASSERT_FALSE(rez->RendererRoot->Get<CharacterPuppet>()->IsFacingBack());
  const auto part = [&](const char* name) { return rez->RendererRoot->FindDeep(name); };
  // The phone hangs below its arm's pivot, so its negated y is the distance from shoulder to hand.
  // Turning that point with each arm gives the hand's place in the world.
  const float length = -part("Phone")->localPosition.y;
  const auto hand = [&](const char* arm) { return part(arm)->ToWorld(engine::Vec3(0, -length, 0)); };
  rez->PlayAction("Clap", 2.f);
  float nearest = 1e9f, farthest = 0;
  // Each frame is measured, since the test does not know at which one the hands meet. The limits
  // are shares of the arm's length: under a quarter when together, over half when apart.
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    const float apart = glm::length(hand("ArmL") - hand("ArmR"));
    nearest = std::min(nearest, apart);
    farthest = std::max(farthest, apart);
  }
  EXPECT_LT(nearest, 0.25f * length);
  EXPECT_GT(farthest, 0.5f * length);
  const auto order = [&](const char* name) {
    return part(name)->Get<engine::SpriteRenderer>()->sorting.order;
  };
  // A higher order is drawn later, so both arms must lie above the body for the clap to be seen
  // from the front.
  EXPECT_GT(order("ArmL"), order("Body"));
  EXPECT_GT(order("ArmR"), order("Body"));
}

}  // namespace
}  // namespace quimbrell
