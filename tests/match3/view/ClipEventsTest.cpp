#include "engine/animation/Clip.h"
#include "engine/base/Text.h"
#include "tests/support/ScreenTest.h"

// The rules wait for the shipped clips' events and have no fallback: a missing one locks the board for good.
namespace {

using namespace engine;

class ClipEventsTest : public ScreenTest {
 protected:
  static const Clip& ClipOf(std::string_view machine, std::string_view state) {
    const auto asset = Assets::Find<StateMachine>(machine);
    const StateMachine::State* found = asset ? asset->Find(state) : nullptr;
    if (!found) throw Error("{} has no state {}", machine, state);
    return *found->clip;
  }

  static float TimeOf(const Clip& clip, std::string_view event) {
    return std::ranges::find(clip.events, event, &Clip::TimedEvent::name)->time;
  }
};

struct Row {
  std::string_view machines;
  std::string_view states;
  std::string_view events;  // without their "On"; "Name:1" also checks the number
};

constexpr std::string_view drops = "Drop PowerUpDrop";
constexpr std::string_view hit = "ChangeSprite StartFall AnimationComplete";
constexpr Row rows[] = {
    {"Container", "SwapPrimary SwapSecondary SwapUnavailable FireworkShake", "AnimationComplete"},
    {drops, "Born Born_Generator", "AnimationComplete"},
    {drops,
     "Destroy BombFirstStageDestroy BombSecondStageDestroy BombThirdStageDestroy BombFourthStageDestroy "
     "BombThirdStageShake FireworkDestroy RainbowStop RainbowRainbowDestroy PowerUp PowerUpFast",
     "StartFall AnimationComplete"},
    {drops, "Primary SecondaryLinear SecondaryCross", "StartMove AnimationComplete"},
    {"Drop", "AlmondDestroy", "StartTween AnimationComplete"},

    {"BlockPlaceholderObstacle", "BlockPlaceholder", hit},
    {"IceObstacle", "Biscuit1 Biscuit2 Biscuit3", hit},
    {"BoxObstacle", "Box1 Box2 Box3 Box4 Box5", hit},
    {"ChainObstacle", "Chain1 Chain2", hit},
    {"CoconutObstacle", "Coconut1 Coconut2 Coconut3", hit},
    {"CandleObstacle", "Candle1 Candle2", hit},
    {"IceCubeObstacle", "IceCube1 IceCube2", hit},
    {"BreadsterObstacle", "BreadsterDouble1 BreadsterDouble2 BreadsterSingle", hit},
    {"HoneyObstacle", "Honey1 Honey2 Honey3 Honey4 Honey5 Honey6", hit},
    {"IceCreamObstacle", "IceCream1 IceCream2 IceCreamSpecial1 IceCreamSpecial2", hit},
    {"JamObstacle", "Jam1", hit},
    {"GarlandObstacle", "Garland1 Garland2 Garland3 Garland4", hit},
    {"BowlObstacle", "Bowl1 Bowl2", hit},
    {"PiggyBankObstacle", "PiggyBank1", hit},
    {"ChestObstacle", "Chest1 Chest2", hit},
    {"PopCornObstacle", "PopCorn1 PopCorn2", hit},

    {"Bomb", "Bomb",
     "StartWave StartSelfSquareShine FirstDestroyPhase SecondDestroyPhase ThirdPhase StartFall "
     "AnimationComplete"},
    {"BombBomb", "BombBomb",
     "StartWaveClose StartWaveAway StartSelfSquareShine FirstDestroyPhase SecondDestroyPhase "
     "ThirdDestroyPhase "
     "FourthDestroyPhase FifthShakePhase StartFall AnimationComplete"},
    {"BombFirework", "BombFirework",
     "StartWave HorizontalFireworkPrimary HorizontalFireworkSecondary VerticalFireworkPrimary "
     "VerticalFireworkSecondary AnimationComplete"},
    {"FireworkFirework", "ComboFireworkFirework", "StartFireworks StartWave AnimationComplete"},
    {"Plane", "Plane PlaneFast", "StartWave StartSelfSquareShine StartDestroy TakeOff StartFall"},
    {"PlanePlane", "ComboPlanePlane",
     "StartWave StartSelfSquareShine StartDestroy TakeOff StartFall AnimationComplete"},
    {"RainbowRainbow", "ComboRainbowRainbowAnim_Start", "DestroyPhase AnimationComplete"},
    {"Rocket", "Firework",
     "DestroyPhase:0 DestroyPhase:1 StartAutoDestroy GravityCheckPhase:0 GravityCheckPhase:1 "
     "StartAutoGravityCheck "
     "AnimationComplete"},
    {"Hammer", "Strike", "TriggerTouch TriggerRelease AnimationComplete"},
    {"Shuffle", "Shuffle", "StartCollect Spread AnimationComplete"},
    {"PieBlock", "Decrease1-0", "PieRelease RainbowRelease"},
    {"StreakReward", "Streak1 Streak2 Streak3 Streak4", "PackActive"},
};

// Other events, such as sounds, may stand between the expected ones.
bool RaisesInOrder(const Clip& clip, std::string_view expected) {
  auto next = clip.events.begin();
  for (const std::string_view word : Split(expected)) {
    const auto parts = Split(word, ":");
    next = std::find_if(next, clip.events.end(), [&](const Clip::TimedEvent& event) {
      return event.name == fmt::format("On{}", parts[0]) &&
             (parts.size() == 1 || ParseNumber<int>(parts[1]) == event.number);
    });
    if (next == clip.events.end() || next->time <= 0 || next->time > clip.length) return false;
    ++next;
  }
  return true;
}

TEST_F(ClipEventsTest, EveryClipRaisesItsEventsInOrderAndNoneAtTimeZero) {
  for (const Row& row : rows) {
    for (const std::string_view machine : Split(row.machines)) {
      for (const std::string_view state : Split(row.states))
        EXPECT_TRUE(RaisesInOrder(ClipOf(machine, state), row.events)) << machine << " " << state;
    }
  }
}

TEST_F(ClipEventsTest, TheShuffleLeavesTimeForTheMovesThatItStarts) {
  // A piece waits a hundredth of its squared distance, and then flies for half a second. The shuffle point is
  // at most a square off the middle of a 9 by 9 board.
  constexpr float longestMove = (5 * 5 + 5 * 5) / 100.f + 0.5f;
  const Clip& clip = ClipOf("Shuffle", "Shuffle");
  EXPECT_GT(TimeOf(clip, "OnSpread") - TimeOf(clip, "OnStartCollect"), longestMove);
  EXPECT_GT(TimeOf(clip, "OnAnimationComplete") - TimeOf(clip, "OnSpread"), longestMove);
}

TEST_F(ClipEventsTest, ABlockOutlastsTheSlideOfItsBaseButNotTheBoardsRest) {
  // The base slides away for a second from OnStartHideBase, and the view goes back to its pool at the end of
  // the clip: sooner, and the slide would move it while another block wears it. A board is at rest after two
  // seconds without locks, which begin to end at OnStartFall.
  constexpr float slide = 1;
  constexpr float rest = 2;
  for (const auto& [machine, state] :
       {std::pair{"CupcakeBlock", "Destroy"}, {"SmoothieBlock", "Destroy"}, {"PieBlock", "Decrease1-0"}}) {
    const Clip& clip = ClipOf(machine, state);
    const float complete = TimeOf(clip, "OnAnimationComplete");
    EXPECT_GT(complete - TimeOf(clip, "OnStartHideBase"), slide) << machine;
    EXPECT_LT(complete - TimeOf(clip, "OnStartFall"), rest) << machine;
  }
}

}  // namespace
