/*
 * Turns a constant table, with one row per obstacle type, into models for the level. Create finds
 * the row, expands its flag bits into the model's booleans, copies the numbers and stamps a new id
 * and the current time. Each stage has its own row, linked to the next by `becomes`, so wearing an
 * obstacle down means calling Create again with that type. A type without a row cannot be made.
 */
#include "match3/model/obstacles/ObstacleModelFactory.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "match3/model/level/LevelLife.h"

namespace Match3::ObstacleModelFactory {
namespace {

using enum ObstacleType;

// Has to stay the same mapping as in ObstacleModel::CheckTriggerSource, which tests
// acceptedSources with this shift.
constexpr unsigned Bit(TriggerSource source) { return 1u << static_cast<int>(source); }

// The hits that an obstacle takes, besides the hammer's.
enum Sources : unsigned {
  // CheckTriggerSource then refuses every source, so only the hammer gets through, as with Chest2.
  Nothing = 0,
  PowerUps = Bit(TriggerSource::PowerUp),
  Beside = PowerUps | Bit(TriggerSource::Neighbor),      // a match next to it
  Within = PowerUps | Bit(TriggerSource::Merge),         // a match of the drop that it holds
  AnyLoss = PowerUps | Bit(TriggerSource::DropDestroy),  // a drop next to it going, for whatever reason
  // Built on Within, so it takes in power-ups and merges as well.
  Above = Within | Bit(TriggerSource::Match),            // a match on its square
};

// Create turns each bit into a boolean of the model, and Matches into two. A new flag needs its
// line there too, or it has no effect.
enum Flags : unsigned {
  Static = 1 << 0,
  Falls = 1 << 1,
  Swaps = 1 << 2,
  Matches = 1 << 3,  // its drop can be matched, and chosen by a rainbow
  StopsFirework = 1 << 4,
  HidesDrop = 1 << 5,
  HidesGnome = 1 << 6,
  HaltsBehind = 1 << 7,
  HaltsDrop = 1 << 8,
  OrderUp = 1 << 9,
  OrderDown = 1 << 10,
  Carpets = 1 << 11,
};

// These sets are shared by the stages of a kind, and a row adds its extras: Chain1 and IceCube1
// add Carpets, which Chain2 and IceCube2 lack.
constexpr unsigned Biscuit = Static | Matches | OrderUp;
constexpr unsigned Box = HidesDrop | HidesGnome | OrderUp;
constexpr unsigned Chain = Matches | HaltsDrop;
constexpr unsigned Loose = Falls | Swaps | HidesDrop;
constexpr unsigned IceCube = Falls | Matches | HaltsDrop | OrderUp;
constexpr unsigned Furniture = HidesDrop | HaltsBehind | OrderDown;
constexpr unsigned Opaque = HidesDrop | HidesGnome;

struct Row {
  ObstacleType type;
  // A hit removes the obstacle only at 1; above that it moves on to `becomes`. Coconut3 and
  // Coconut2 both have 2, yet it takes three hits, through Coconut2 and Coconut1, to remove a
  // Coconut3.
  int durability;
  // Decides who is in front in a shared container: boxes (201 to 205) before chains (101, 102),
  // and chains before biscuits (11 to 13).
  int priority;
  // Rows may form a ring: Chest1 leads to Chest3, that to Chest2, and that back to Chest1, all
  // with durability 2, so no hit removes a chest.
  ObstacleType becomes;
  // Takes a single enumerator of Sources. Joining two with | gives an unsigned, which does not
  // convert back, so a new mix needs its own name above.
  Sources sources;
  unsigned flags;
  // Used by the rows that give no delay of their own; coconuts and candles do give one.
  float triggerDelay = 0.5f;
};

// clang-format off
constexpr Row Table[] = {
    {BlockPlaceholder, 999999, 999999, None,  Nothing,  HidesDrop},
    {Biscuit1,         1,  11, None,             Above,    Biscuit},
    {Biscuit2,         2,  12, Biscuit1,         Above,    Biscuit},
    {Biscuit3,         3,  13, Biscuit2,         Above,    Biscuit},
    {Box1,             1, 201, None,             Beside,   Box},
    {Box2,             2, 202, Box1,             Beside,   Box},
    {Box3,             3, 203, Box2,             Beside,   Box},
    {Box4,             4, 204, Box3,             Beside,   Box},
    {Box5,             5, 205, Box4,             Beside,   Box},
    {Chain1,           1, 101, None,             Within,   Chain | Carpets},
    {Chain2,           2, 102, Chain1,           Within,   Chain},
    {Coconut1,         1,  31, None,             Beside,   Loose | StopsFirework, 0.75f},
    {Coconut2,         2,  32, Coconut1,         Beside,   Loose | StopsFirework, 0.75f},
    {Coconut3,         2,  33, Coconut2,         Beside,   Loose | StopsFirework, 0.75f},
    {Candle1,          1,  51, None,             Beside,   HidesDrop, 0.65f},
    {Candle2,          2,  52, Candle1,          PowerUps, HidesDrop, 0.65f},
    {IceCube1,         1,  61, None,             Within,   IceCube | Carpets},
    {IceCube2,         2,  62, IceCube1,         Within,   IceCube},
    {BreadsterDouble1, 2,  31, BreadsterDouble2, Beside,   Furniture},
    {BreadsterDouble2, 2,  32, BreadsterDouble1, Beside,   Furniture},
    {BreadsterSingle,  2,  31, BreadsterSingle,  Beside,   Furniture},
    {Honey1,           1,  51, None,             AnyLoss,  HidesGnome | HaltsDrop},
    {Honey2,           2,  52, Honey1,           AnyLoss,  HidesGnome | HaltsDrop},
    {Honey3,           3,  53, Honey2,           AnyLoss,  Opaque},
    {Honey4,           4,  54, Honey3,           AnyLoss,  Opaque},
    {Honey5,           5,  55, Honey4,           AnyLoss,  Opaque},
    {Honey6,           6,  56, Honey5,           AnyLoss,  Opaque},
    {IceCream1,        1,  31, None,             Beside,   Loose},
    {IceCream2,        2,  32, IceCream1,        Beside,   Loose},
    {Jam1,             1,  50, None,             AnyLoss,  Opaque},
    {Garland1,         1,  51, None,             Beside,   HidesDrop},
    {Garland2,         2,  52, Garland1,         Beside,   HidesDrop},
    {Garland3,         3,  53, Garland2,         Beside,   HidesDrop},
    {Garland4,         4,  54, Garland3,         Beside,   HidesDrop},
    {IceCreamSpecial1, 1,  31, None,             Beside,   Loose},
    {IceCreamSpecial2, 2,  32, IceCreamSpecial1, Beside,   Loose},
    {Bowl1,            1,  31, Bowl2,            Beside,   HidesDrop | OrderUp},
    {Bowl2,            2,  32, Bowl1,            Beside,   HidesDrop | OrderUp},
    {PiggyBank1,       1,  31, None,             PowerUps, Falls | HidesDrop},
    {Chest1,           2,  31, Chest3,           Beside,   Furniture},
    {Chest2,           2,  33, Chest1,           Nothing,  Furniture},
    {Chest3,           2,  32, Chest2,           Nothing,  Furniture},
    {PopCorn1,         1,  31, None,             PowerUps, Loose | OrderDown},
    {PopCorn2,         2,  32, PopCorn1,         PowerUps, Loose | OrderDown},
};
// clang-format on

const Row* FindRow(ObstacleType type) {
  // A linear search, in which the first of two rows with the same type would win.
  const Row* row = std::ranges::find(Table, type, &Row::type);
  return row == std::end(Table) ? nullptr : row;
}

}  // namespace

bool CanCreate(ObstacleType obstacleType) { return FindRow(obstacleType) != nullptr; }

ObstacleModel* Create(ObstacleType obstacleType, SquarePosition position) {
  const Row* row = FindRow(obstacleType);
  // None ends here too, which is why CreateObstacleModel tests for it beforehand.
  if (!row) throw engine::Error("Obstacle {} has no model", engine::EnumName(obstacleType));

  const auto has = [row](Flags flag) { return (row->flags & flag) != 0; };
  // The initializers must keep the order in which ObstacleModel declares its fields. Those not
  // named keep their defaults, so canChangeState starts true. As lastHitTime is the moment of
  // creation, a new Coconut2 takes no hit during its first 0.75 seconds.
  return LevelLife::Make<ObstacleModel>(ObstacleModel{
      .guid = IdGenerator::GetNewId(),
      .type = obstacleType,
      .decreasedType = row->becomes,
      .position = position,
      .durability = row->durability,
      .priority = row->priority,
      .triggerDelay = row->triggerDelay,
      .lastHitTime = engine::Time::SinceSceneLoad(),
      .acceptedSources = row->sources,
      .isStatic = has(Static),
      .isMovable = has(Falls),
      .isSwapable = has(Swaps),
      .allowMatch = has(Matches),
      .allowRainbowSelection = has(Matches),
      .blockFirework = has(StopsFirework),
      .hideDrop = has(HidesDrop),
      .hideGnome = has(HidesGnome),
      .haltAnimationWhenNotPrior = has(HaltsBehind),
      .haltDropAnimation = has(HaltsDrop),
      .enableCumulativeLayerOrderBL2TR = has(OrderUp),
      .enableCumulativeLayerOrderTL2BR = has(OrderDown),
      .allowCarpetSpread = has(Carpets),
  });
}

}  // namespace Match3::ObstacleModelFactory
