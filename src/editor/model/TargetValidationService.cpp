/*
 * Compares what each goal asks for with what the board holds or spawning can bring, and collects
 * the shortfalls as text. ValidateTargets sends the level's targets and tablecloths through
 * ValidateTarget, then adds its own checks of portals and board areas. Counts come from the Board
 * given to the constructor, while limits, spawn patterns and weights come from the arguments, so
 * both must describe the same level. The board is held by reference and must outlive the service.
 */
#include "editor/model/TargetValidationService.h"

#include "editor/model/Board.h"

namespace Match3Editor {

using namespace Match3;

namespace {

using enum ObstacleType;

// Stops at the first item that satisfies the predicate; squares without pattern items add nothing,
// so an empty level gives false.
bool PatternsHave(const std::vector<SquareData>& squares, auto predicate) {
  for (const SquareData& square : squares) {
    for (const SpawnPatternItem& item : square.spawnPattern.patternItems) {
      if (predicate(item)) return true;
    }
  }
  return false;
}

// Maps a member of an obstacle family to the family's first, taking families as blocks of ten: 43
// - 3 + 1 gives 41. None is kept apart because the arithmetic would turn a value of 0 into 1.
ObstacleType PatternBaseType(ObstacleType type) {
  const int value = int(type);
  return type == None ? None : ObstacleType(value - value % 10 + 1);
}

// A level limit of 0 or below has no cap in play: what can arrive is then unlimited.
void Arriving(const LimitItemData& limit, int& expected, int& found) {
  // With a goal of 30 and a level limit of 20, found becomes 20 and 10 are reported missing.
  if (limit.levelLimit > 0) {
    found = limit.levelLimit;
  } else {
    // found starts at 0, so an expected count of -1 passes whatever the goal was.
    expected = -1;
  }
}

}  // namespace

// expected starts as the goal and found as 0; the case for the target's type then adjusts one or
// both. The target passes when found reaches expected, so a surplus is no error.
TargetValidationResult TargetValidationService::ValidateTarget(const TargetData& target,
                                                               const LimitData& limits,
                                                               const std::vector<SquareData>& squares,
                                                               const DropSet& dropSet) const {
  int expected = target.goal;
  int found = 0;
  const auto obstacles = [&](ObstacleType type) { return board.obstacleCounts.GetCount(type); };

  // A colour can arrive if it has a weight or stands in some square's spawn pattern; otherwise
  // only the pieces already on the board count. Without a limit record, a default one is used.
  const auto spawnableColor = [&](DropType color) {
    DropLimitItemData limit;
    if (const auto it = std::ranges::find(limits.dropLimits, color, &DropLimitItemData::dropType);
        it != limits.dropLimits.end())
      limit = *it;
    const std::size_t position = std::size_t(color) - 1;
    const bool weighted =
        position < dropSet.dropProbabilities.size() && dropSet.dropProbabilities[position] != 0;
    if (weighted ||
        PatternsHave(squares, [&](const SpawnPatternItem& item) { return item.dropType == color; })) {
      Arriving(limit, expected, found);
    } else {
      found = board.dropCounts.GetCount(color);
    }
  };
  // Works like spawnableColor, but the limit record's immediateProbability takes the place of the
  // drop-set weight.
  const auto spawnableDrop = [&](DropType drop) {
    DropLimitItemData limit;
    if (const auto it = std::ranges::find(limits.dropLimits, drop, &DropLimitItemData::dropType);
        it != limits.dropLimits.end())
      limit = *it;
    if (limit.immediateProbability != 0 ||
        PatternsHave(squares, [&](const SpawnPatternItem& item) { return item.dropType == drop; })) {
      Arriving(limit, expected, found);
    } else {
      found = board.dropCounts.GetCount(drop);
    }
  };
  const auto spawnableObstacle = [&](ObstacleType base) {
    ObstacleLimitItemData limit;
    // A record may name a later member of the family instead of its base, so the five values after
    // the base are tried too. The first record that matches is used and the rest are ignored.
    for (const ObstacleLimitItemData& each : limits.obstacleLimits) {
      bool matches = each.obstacleType == base;
      for (int k = 1; k <= 5 && !matches; ++k) {
        const auto member = ObstacleType(int(base) + k);
        matches = engine::IsDefined(member) ? each.obstacleType == member : each.obstacleType == None;
      }
      if (matches) {
        limit = each;
        break;
      }
    }
    // Pattern items are reduced to their base type first, so any member of the family in a pattern
    // counts as a source.
    if (limit.immediateProbability != 0 || PatternsHave(squares, [&](const SpawnPatternItem& item) {
          return PatternBaseType(item.obstacleType) == base;
        })) {
      Arriving(limit, expected, found);
    } else {
      found = obstacles(base);
    }
  };

  using T = TargetType;
  switch (target.type) {
    case T::Color1:
    case T::Color2:
    case T::Color3:
    case T::Color4:
    case T::Color5:
    case T::Color6:
      // The cast relies on TargetType and DropType giving the six colours the same numbers.
      spawnableColor(DropType(int(target.type)));
      break;
    case T::CookieAnimal1:
      spawnableDrop(DropType::CookieAnimal1);
      break;
    case T::Gnome:
      found = board.GetGnomeCount();
      break;
    case T::Almond:
      found = board.dropCounts.GetCount(DropType::Almond);
      break;
    case T::Box:
      found = obstacles(Box1);
      break;
    case T::Biscuit:
      found = obstacles(Biscuit1);
      break;
    case T::Chain:
      found = obstacles(Chain1);
      break;
    case T::Candle:
      found = obstacles(Candle1);
      break;
    case T::Honey:
      found = obstacles(Honey1);
      break;
    case T::Bowl:
      found = obstacles(Bowl1);
      break;
    case T::Coconut:
      spawnableObstacle(Coconut1);
      break;
    case T::IceCube:
      spawnableObstacle(IceCube1);
      break;
    case T::IceCream:
      spawnableObstacle(IceCream1);
      // This must follow spawnableObstacle, which assigns found and would overwrite a machine
      // count added earlier. If the supply is unlimited, expected is already -1 and the sum
      // changes nothing.
      found += board.GetIceCreamMachineCount(true);
      break;
    case T::IceCreamSpecial:
      spawnableObstacle(IceCreamSpecial1);
      found += board.GetIceCreamMachineCount(false);
      break;
    case T::Breadster:
      found = obstacles(BreadsterSingle);
      // The goal is replaced: one on the board is enough even for a goal of 50, and none fails
      // even for a goal of 0. Jam follows the same rule.
      expected = 1;
      break;
    case T::Jam:
      found = obstacles(Jam1);
      expected = 1;
      break;
    case T::Cupcake:
      found = board.GetCupcakeCount();
      break;
    case T::Carpet:
      found = board.GetBaseSquareCount();
      break;
    case T::Smoothie:
      found = board.GetSmoothieCount();
      break;
    case T::Pie:
      found = board.GetPieCount();
      break;
    default:
      // Types without a case have nothing to count; equal values make them pass.
      found = expected = -1;
  }
  if (found >= expected) return {};
  const std::string message =
      fmt::format("{} {} missing.\n", expected - found, engine::EnumName(target.type));
  engine::Log::Info(message);
  return {false, message};
}

// Keeps going after a failure, so the message covers all problems at once. Any single failure sets
// result to false, and nothing sets it back.
TargetValidationResult TargetValidationService::ValidateTargets(const LevelData& level) const {
  TargetValidationResult result;
  const auto check = [&](const char* label, std::size_t number, const TargetData& target) {
    const TargetValidationResult one = ValidateTarget(target, level.limitData, level.squares, level.dropSet);
    if (one.result) return;
    result.result = false;
    result.message += fmt::format("{}{}: {}", label, number, one.message);
  };
  for (std::size_t i = 0; i < level.targets.size(); ++i) check("Target", i + 1, level.targets[i]);
  for (std::size_t j = 0; j < level.tableCloths.size(); ++j) {
    const TableClothData& cloth = level.tableCloths[j];
    // A tablecloth is checked as a target of its own, with its amount as the goal, so the same
    // rules by type apply.
    check("Pinboard", j + 1, {.type = cloth.targetType, .goal = cloth.amount});
  }
  for (const PortalData& portal : level.portals) {
    // One coordinate of -1 is enough to fail a portal. An entry at 3,4 without an exit adds
    // "Portals: 3,4 -1,-1 ".
    if (portal.inX == -1 || portal.inY == -1 || portal.outX == -1 || portal.outY == -1) {
      result.result = false;
      result.message +=
          fmt::format("Portals: {},{} {},{} ", portal.inX, portal.inY, portal.outX, portal.outY);
    }
  }
  // Plain differences are enough for comparing sizes: areas from 0 to 8 and from 9 to 17 both give
  // 8.
  const auto sizeOf = [](const BoardAreaData& area) {
    return std::pair(area.endX - area.startX, area.endY - area.startY);
  };
  // The first area sets the size for the others. It always equals itself, so the earliest area
  // that can be reported is number 2; the pair of zeros is never compared, as the loop has no
  // areas then.
  const auto first = level.boardAreas.empty() ? std::pair(0, 0) : sizeOf(level.boardAreas.front());
  for (std::size_t k = 0; k < level.boardAreas.size(); ++k) {
    if (sizeOf(level.boardAreas[k]) == first) continue;
    result.result = false;
    result.message += fmt::format("\nCheck area {}", k + 1);
  }
  return result;
}

}  // namespace Match3Editor
