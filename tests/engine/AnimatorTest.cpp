/*
 * Plays a small state machine, written as markup, against a component that records what it hears,
 * and checks poses, events and transitions. The fixture builds one stage for each test: Idle, a
 * one-second Act and a looping Spin. Tracks write the component's fields and the child node, while
 * cues append their numbers to a string, so that the string's digits give both the count and the
 * order of the events sent.
 */
#include "engine/animation/Animator.h"

#include "engine/scene/Pool.h"

#include "tests/support/EngineTest.h"

namespace engine {
namespace {

struct Actor : Component {
  void Fields(Archive& a) override {
    a("tint", tint);
    a("stage", stage);
  }
  void Events(AnimationEvent& e) override {
    e("Cue", [this](int number) {
      // Recorded before the callback, which may destroy this component; nothing here touches a
      // member after it.
      heard += std::to_string(number);
      CallOnce(onCue);
    });
  }

  Color tint;
  int stage = 0;
  std::string heard;
  Action<> onCue;
};

ENGINE_COMPONENT(Actor);

class AnimatorTest : public EngineTest {
 protected:
  AnimatorTest() {
    // The transition outside the states applies from whichever one is playing. Cues 1, 2 and 3
    // fall at 0.2, 0.4 and 1, and the arm's own height of 4 lies off both ends of its track, so a
    // restored pose can be told from an animated one.
    AddMarkup(R"(
      <Clip name="Other"><Event time="0.1" name="Cue" number="9"/></Clip>
      <StateMachine name="Play">
        <State name="Idle"><Transition to="Spin" when="fast speed>2"/></State>
        <State name="Act" length="1" next="Idle">
          <Track target="Arm" field="position.y" keys="0: 0; 1: 10"/>
          <Track field="tint.a" keys="0: 1; 1: 0 @InQuad"/>
          <Track field="stage" keys="0: 1; 0.5: 2"/>
          <Track target="Arm" field="active" keys="0: true; 0.75: false"/>
          <Each t="0.2 0.4 1" n="1 2 3"><Event time="{t}" name="Cue" number="{n}"/></Each>
        </State>
        <State name="Spin" length="1" loop="true"><Event time="0.5" name="Cue" number="7"/></State>
        <Transition to="Act" when="Go"/>
      </StateMachine>
      <Animator name="Stage" component="Actor" machine="Play"><Node name="Arm" position="3 4"/></Animator>)");
    animator = Instantiate<Animator>("Stage");
    actor = animator->node->Get<Actor>();
    arm = animator->node->Find("Arm");
  }

  Ref<Animator> animator;
  Ref<Actor> actor;
  Ref<Node> arm;
};

TEST_F(AnimatorTest, FieldsBlendOrStepAndGoBackWhenTheStateIsLeft) {
  animator->Play("Act", 0.5f);
  // Halfway, the height is 5 and x keeps its authored 3. InQuad gives 0.5 * 0.5 = 0.25, so alpha
  // is 1 - 0.25 = 0.75, and the whole-number stage steps to 2.
  EXPECT_EQ(arm->localPosition, Vec3(3, 5, 0));
  EXPECT_EQ(actor->tint.a, 0.75f);
  EXPECT_EQ(actor->stage, 2);
  RunFor(0.3);
  EXPECT_FALSE(arm->IsActive());
  RunFor(0.2);
  EXPECT_TRUE(animator->IsIn("Idle"));
  // Starting at 0.5 skips cues 1 and 2.
  EXPECT_EQ(actor->heard, "3");
  EXPECT_TRUE(arm->IsActive() && arm->localPosition.y == 4 && actor->tint.a == 1 && actor->stage == 0);
}

TEST_F(AnimatorTest, ALongFrameSendsEveryEventOnceAndInOrder) {
  animator->Play("Act");
  animator->Update(50);
  animator->Play("Spin");
  animator->Update(2.6f);
  // Act gives 123 and ends once; Spin passes 0.5, 1.5 and 2.5, hence three sevens, and its time
  // counts loops without wrapping.
  EXPECT_EQ(actor->heard, "123777");
  EXPECT_NEAR(animator->NormalizedTime(), 2.6f, 1e-4);
}

TEST_F(AnimatorTest, AHandlerMayReplayDeactivateOrDestroyItsNode) {
  // A replay at the first cue gives 1 and then a full 123. Switching the node off and on drops
  // Act, so cues 2 and 3 never come.
  const std::pair<Action<>, const char*> cases[] = {
      {[&] { animator->Play("Act"); }, "1123"},
      {[&] { animator->node->SetActive(false), animator->node->SetActive(true); }, "1"},
  };
  for (const auto& [handler, heard] : cases) {
    actor->heard.clear();
    actor->onCue = handler;
    animator->Play("Act");
    animator->Update(5);
    RunFor(2);
    EXPECT_EQ(actor->heard, heard);
  }
  actor->onCue = [&] { animator->node->DestroyNow(); };
  animator->Play("Act");
  RunFor(2);
  EXPECT_FALSE(animator);
}

TEST_F(AnimatorTest, AHandlerMayPoolItsNodeWhichComesBackAsAuthored) {
  const Ref<Pool> pool = Pool::Of("Stage");
  const Ref<Node> copy = pool->Spawn();
  const Ref<Actor> pooled = copy->Get<Actor>();
  pooled->onCue = [&] { Pool::Despawn(copy); };
  copy->Get<Animator>()->Play("Act");
  RunFor(2);
  EXPECT_EQ(pooled->heard, "1");
  ASSERT_EQ(pool->Spawn(), copy);
  EXPECT_TRUE(copy->Get<Animator>()->IsIn("Idle"));
  EXPECT_TRUE(copy->Find("Arm")->localPosition.y == 4 && pooled->stage == 0);
  copy->Get<Animator>()->Play("Act");
  RunFor(2);
  // The recorded string is no animated field and outlives the pooling: the old 1 is followed by a
  // full 123.
  EXPECT_EQ(pooled->heard, "1123");
}

TEST_F(AnimatorTest, AZeroStepTakesTransitionsAndShowsThePoseButAnInactiveNodeIgnoresPlay) {
  animator->node->SetActive(false);
  animator->Play("Act");
  animator->Update(1);
  animator->node->SetActive(true);
  EXPECT_TRUE(animator->IsIn("Idle"));

  animator->SetTrigger("Go");
  animator->Update(0);
  EXPECT_TRUE(animator->IsIn("Act"));
  EXPECT_EQ(animator->NormalizedTime(), 0);
  EXPECT_TRUE(arm->localPosition.y == 0 && actor->stage == 1);
  EXPECT_EQ(actor->heard, "");
}

TEST_F(AnimatorTest, ParametersDriveTransitionsAndBehavioursHearOfInterruptions) {
  std::string story;
  animator->stateEntered.Subscribe(lifetime, [&](const std::string& state) { story += "+" + state; });
  animator->stateExited.Subscribe(lifetime, [&](const std::string& state) { story += "-" + state; });
  animator->SetBool("fast", true);
  // Speed is still 0 here, so the flag alone must not leave Idle.
  Step(3);
  animator->SetFloat("speed", 3);
  Step();
  animator->SetTrigger("Go");
  Step(30);
  // Thirty steps make half a second. A trigger still set would keep restarting Act, and the time
  // would stay near 0.
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-3) << "the trigger is taken once";
  animator->Play("Missing");
  animator->Play("Spin");
  Step();
  // The unknown state leaves no trace in the story.
  EXPECT_EQ(story, "+Idle-Idle+Spin-Spin+Act-Act+Spin");
}

TEST_F(AnimatorTest, SpeedTimeScaleAndOverridesAreTheInstancesOwn) {
  const Ref<Animator> twin = Instantiate<Animator>("Stage");
  twin->OverrideClip("Act", Assets::Load<Clip>("Other"));
  twin->SetUnscaled(true);
  Time::SetScale(0);
  animator->Play("Act");
  twin->Play("Act");
  RunFor(1);
  EXPECT_EQ(twin->node->Get<Actor>()->heard, "9");
  EXPECT_EQ(actor->heard, "");

  Time::SetScale(1);
  animator->SetSpeed(0);
  RunFor(1);
  animator->SetSpeed(2);
  RunFor(0.2);
  // Nothing moves at speed 0; then 0.2 s at double speed reaches 0.4, the second cue.
  EXPECT_EQ(actor->heard, "12");
}

}  // namespace
}  // namespace engine
