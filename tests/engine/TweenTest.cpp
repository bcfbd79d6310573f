/*
 * Plays tweens, sequences, splines and curves and compares the outcome with values worked out by
 * hand. The tween tests share a node and a string to which callbacks add letters, so one
 * comparison shows which callbacks ran, how often and in what order. A tween moves on as RunFor
 * and Step pass time, or at once through Complete. The spline and curve tests need no frames and
 * call the maths directly.
 */
#include "engine/animation/Tween.h"

#include "engine/scene/Node.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

class TweenTest : public EngineTest {
 protected:
  // Linear easing makes expected values plain proportions, and AxisX leaves y as it is, which the
  // first test checks with its y of 7.
  Tween MoveX(float x, float seconds) {
    return tween::LocalMove(node, {x, 0, 0}, seconds, AxisX).SetEase(Ease::Linear);
  }
  // The action holds the fixture by pointer, so it must not run once the test is over.
  Action<> Note(char letter) {
    return [this, letter] { notes += letter; };
  }
  float X() const { return node->localPosition.x; }

  Ref<Node> node = Node::Create("node");
  std::string notes;
};

TEST_F(TweenTest, StartsFromWhereItIsAfterItsDelayAndRunsWhileInactive) {
  node->SetActive(false);
  MoveX(10, 1).SetRelative().SetDelay(0.5f).OnComplete(lifetime, Note('c'));
  RunFor(0.25);
  // The start is read when the delay ends, not at creation: at 1 second the tween is half done, so
  // x is 100 + 5, where a start read at creation would give 5.
  node->localPosition = {100, 7, 0};
  RunFor(0.75);
  EXPECT_NEAR(X(), 105, 1e-3);
  RunFor(0.5);
  EXPECT_EQ(node->localPosition, Vec3(110, 7, 0));
  RunFor(1);
  EXPECT_EQ(notes, "c");
}

TEST_F(TweenTest, LoopsSpeedsAndZeroLength) {
  // Speed based, the 20 is units a second: 10 units take 0.5 seconds and both loops 1 second. At
  // 0.75 the way back is half done, so x is 5.
  MoveX(10, 20)
      .SetSpeedBased()
      .SetLoops(2, LoopType::Yoyo)
      .OnLoop(lifetime, Note('l'))
      .OnComplete(lifetime, Note('c'));
  tween::DelayedCall(lifetime, 0, Note('z'));
  EXPECT_EQ(notes, "");
  RunFor(0.75);
  EXPECT_NEAR(X(), 5, 1e-3);
  RunFor(0.25);
  EXPECT_EQ(X(), 0);
  // The end of the last loop is reported too, ahead of the completion.
  EXPECT_EQ(notes, "zllc");
}

TEST_F(TweenTest, AZeroLengthTweenEndsAtTheNextUpdate) {
  MoveX(10, 0).OnComplete(lifetime, Note('c'));
  tween::DelayedCall(lifetime, 0, Note('d'));
  // Were the move to end while being made, OnComplete would be chained too late to hear of it.
  EXPECT_EQ(X(), 0);
  Step();
  EXPECT_EQ(X(), 10);
  Step();
  EXPECT_EQ(notes, "cd");
}

TEST_F(TweenTest, KillIsSilentCompleteIsNotAndADeadTargetEndsIt) {
  MoveX(10, 1).OnComplete(lifetime, Note('k'));
  tween::Kill(node);
  MoveX(20, 1).SetDelay(1).OnComplete(lifetime, Note('c'));
  // Completing skips the delay as well as the run.
  tween::Complete(node);
  EXPECT_EQ(X(), 20);

  // The shorter tween destroys the node after 0.1 seconds, so this one ends early and adds no 'd'.
  const Tween orphan = MoveX(30, 1).OnComplete(lifetime, Note('d'));
  MoveX(40, 0.1f).OnComplete(lifetime, [&] { node->DestroyNow(); });
  tween::DelayedCall(lifetime, 0.5f, Note('u')).SetUnscaled();
  RunFor(0.2);
  // The scale stops 0.2 seconds in, so the call due at 0.5 comes only because it is unscaled.
  Time::SetScale(0);
  RunFor(2);
  EXPECT_FALSE(orphan.IsActive());
  EXPECT_EQ(notes, "cu");
}

// Turns as long as it lives, through a tween of its own, as a character does.
class Turner : public Component {
 public:
  // The tween keeps a reference to the counter, which must therefore outlive it. Each update adds
  // one per running tween.
  void Turn(int& turns) {
    tween::Value(turning, 0, 1, 10, [&turns](float) { ++turns; });
  }
  void TurnAfresh(int& turns) {
    // Renewing comes first: after Turn it would end the new tween along with the old.
    turning.Renew();
    Turn(turns);
  }

 private:
  Lifetime turning;
};

ENGINE_COMPONENT(Turner);

// The scene goes at the start of a frame, and its components' memory lasts to the end of it.
TEST_F(TweenTest, TheTweensOfAComponentEndWithItThoseOfItsOwnLifetimesToo) {
  AddMarkup(R"(<Scene name="First"><Turner name="turner"/></Scene><Scene name="Second"/>)");
  Scenes::Load("First");
  Step();
  int turns = 0;
  Scenes::FindFirst<Turner>()->Turn(turns);
  Step();
  ASSERT_EQ(turns, 1);
  Scenes::Load("Second");
  Step(2);
  EXPECT_EQ(turns, 1);

  Scenes::Load("First");
  Step();
  const Ref<Turner> turner = Scenes::FindFirst<Turner>();
  turner->Turn(turns);
  turner->DestroyComponent();
  Step(2);
  EXPECT_EQ(turns, 2) << "its last frame";
}

TEST_F(TweenTest, ALifetimeOfAComponentRenewedEndsItsOldWorkAndStillEndsWithIt) {
  AddMarkup(R"(<Scene name="First"><Turner name="turner"/></Scene><Scene name="Second"/>)");
  Scenes::Load("First");
  Step();
  int turns = 0;
  Scenes::FindFirst<Turner>()->Turn(turns);
  Scenes::FindFirst<Turner>()->TurnAfresh(turns);
  Step();
  // Had the first tween gone on beside the second, one step would have counted 2.
  ASSERT_EQ(turns, 1);
  Scenes::Load("Second");
  Step(2);
  EXPECT_EQ(turns, 1);
}

TEST_F(TweenTest, ASequencePlaysItsPartsInOrderEvenInOneStep) {
  const auto make = [&] {
    node->localPosition.x = 0;
    // '0' falls at 0, the first move runs from 0 to 1 with the scale beside it until 0.5, the gap
    // lasts until 2 and the second move until 3. The inserted 'i' has its own time, 1.5, whatever
    // was appended before it.
    return Sequence(node)
        .AppendCallback(Note('0'))
        .Append(MoveX(10, 1).OnComplete(lifetime, Note('a')))
        .Join(tween::Scale(node, Vec3(2), 0.5f).OnComplete(lifetime, Note('j')))
        .AppendInterval(1)
        .Append(MoveX(20, 1))
        .InsertCallback(1.5f, Note('i'))
        .OnComplete(lifetime, Note('c'));
  };
  make();
  RunFor(2.5);
  EXPECT_NEAR(X(), 15, 1e-3);
  RunFor(0.5);
  EXPECT_EQ(std::exchange(notes, ""), "0jaic");

  // With all three seconds passed at once, parts finish in the order they start. The move and the
  // scale start together, and the move was added first, so 'a' precedes 'j'.
  make().Complete();
  EXPECT_EQ(X(), 20);
  EXPECT_EQ(std::exchange(notes, ""), "0ajic");

  // At 3.5 the second round is halfway through its first move, which starts from 0 again; started
  // from 20, x would be 15. The parts' callbacks repeat each round, 'c' does not.
  make().SetLoops(2);
  RunFor(3.5);
  EXPECT_NEAR(X(), 5, 1e-3);
  RunFor(2.5);
  EXPECT_EQ(notes, "0jai0jaic");
}

TEST_F(TweenTest, APartMayLoopWithinItsSequence) {
  Sequence(node)
      .Append(MoveX(10, 1).SetLoops(2, LoopType::Yoyo))
      .Join(tween::Scale(node, Vec3(3), 2).SetEase(Ease::Linear))
      .OnComplete(lifetime, Note('c'));
  std::vector<float> seen;
  for (int quarter = 0; quarter < 4; ++quarter) {
    RunFor(0.5);
    seen.push_back(X());
  }
  EXPECT_THAT(seen, testing::Pointwise(testing::FloatNear(1e-3), {5.f, 10.f, 5.f, 0.f}));
  EXPECT_EQ(node->localScale, Vec3(3));
  EXPECT_EQ(notes, "c");
}

TEST_F(TweenTest, JumpsShakesAndPathsEndWhereTheyShould) {
  tween::Jump(node, {4, 0, 0}, 2, 1, 1);
  RunFor(0.5);
  EXPECT_LT(glm::distance(node->Position(), Vec3(2, 2, 0)), 1e-3);
  RunFor(0.5);
  tween::Shake(node, 1, Vec3(1));
  RunFor(0.1);
  EXPECT_GT(glm::distance(node->Position(), Vec3(4, 0, 0)), 0.5);
  RunFor(0.9);
  EXPECT_LT(glm::distance(node->Position(), Vec3(4, 0, 0)), 1e-4);
  // From x 4 by way of 5 to 14 is 10 units, so half the time leads to 9. Equal time for each
  // stretch would lead to 5.
  tween::Path(node, {{5, 0, 0}, {14, 0, 0}}, 1).SetEase(Ease::Linear);
  RunFor(0.5);
  EXPECT_NEAR(X(), 9, 0.1);
  RunFor(0.5);
  EXPECT_NEAR(X(), 14, 1e-3);
}

TEST(SplineTest, IsWalkedByDistanceAndFollowsAMovedEnd) {
  Spline bend;
  bend.points = {{{0, 0, 0}, {}, {8, 0, 0}}, {{10, 10, 0}, {0, -8, 0}, {}}};
  const float length = bend.Length();
  EXPECT_GT(length, glm::distance(Vec3(0), Vec3(10, 10, 0)));
  float t = 0;
  for (int step = 0; step < 10; ++step) {
    // Over a twentieth of the length the bend is slight, so the straight distance nearly equals
    // the distance walked.
    const float next = bend.Advance(t, length / 20);
    EXPECT_NEAR(glm::distance(bend.PointAt(t), bend.PointAt(next)), length / 20, 0.01f) << step;
    t = next;
  }
  EXPECT_LT(t, 1);
  // The end moves after the curve was measured, and 1000 is far beyond its length, so t must stop
  // at exactly 1.
  bend.points[1].position = {20, 0, 0};
  t = bend.Advance(t, 1000);
  EXPECT_EQ(t, 1);
  EXPECT_EQ(bend.PointAt(t), Vec3(20, 0, 0));
}

TEST(CurveTest, EasesAndKeyedCurves) {
  const std::pair<Ease, float> atQuarter[] = {{Ease::Linear, 0.25f},      {Ease::OutQuad, 0.4375f},
                                              {Ease::InOutSine, 0.1464f}, {Ease::InOutCubic, 0.0625f},
                                              {Ease::OutBack, 0.8174f},   {Ease::OutElastic, 0.9116f},
                                              {Ease::OutBounce, 0.4727f}};
  for (const auto& [ease, value] : atQuarter)
    EXPECT_NEAR(Evaluate(ease, 0.25f), value, 1e-3) << EnumName(ease);

  // Keys are sorted by time. With flat slopes the value at 0.25 is 3 * 0.0625 - 2 * 0.015625 =
  // 0.15625, and PingPong folds 1.75 back to 0.25.
  const auto curve = FromTree<Curve>("PingPong 1:1:0 0:0:0");
  EXPECT_EQ(curve[1].time, 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.75f), 0.15625f);
  const Curve line = {{0, 0}, {1, 2}, {2, 4}};
  EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.5f);
  EXPECT_EQ(line.Evaluate(9), 4);
}

TEST(CurveTest, ReadsKeysWithTheirSlopesAndRefusesWhatIsNoKey) {
  // A lone third number is the slope on both sides; a fourth gives the outgoing side its own.
  const auto curve = FromTree<Curve>(" +0.5:-2e1:3  Loop 1.25:4:5:6 ");
  ASSERT_EQ(curve.KeyCount(), 2);
  EXPECT_EQ(curve.after, Curve::Wrap::Loop);
  EXPECT_EQ(curve[0].time, 0.5f);
  EXPECT_EQ(curve[0].value, -20);
  EXPECT_EQ(curve[0].inSlope, 3);
  EXPECT_EQ(curve[0].outSlope, 3);
  EXPECT_EQ(curve[1].outSlope, 6);
  // A second read of the same text, as a pool's copies make, gives the same keys and wraps.
  const auto again = FromTree<Curve>(" +0.5:-2e1:3  Loop 1.25:4:5:6 ");
  ASSERT_EQ(again.KeyCount(), 2);
  EXPECT_EQ(again.after, Curve::Wrap::Loop);
  EXPECT_EQ(again[1].value, 4);
  EXPECT_EQ(again[1].outSlope, 6);
  EXPECT_EQ(FromTree<Curve>("0:1 2:3").KeyCount(), 2);

  const std::pair<const char*, const char*> refused[] = {{"0:x", "expected a number, not \"x\""},
                                                         {"0", "\"0\" is not time:value"},
                                                         {"Loop:1", "expected a number, not \"Loop\""},
                                                         {"0:1:2:3:4", "is not time:value"}};
  // The second round shows that a refused text is refused again, with the same reason.
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (const auto& [text, reason] : refused) {
      try {
        FromTree<Curve>(text);
        ADD_FAILURE() << text;
      } catch (const RecordError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr(reason)) << text;
      }
    }
  }
}

}  // namespace
}  // namespace engine
