/*
 * Finds the moves the board still offers: swaps that complete a match, pairs to combine and
 * power-ups to fire. A SwapSearch notes once which squares can take part in a match, then tries
 * the match shapes around a landing square. The FindAll methods list the candidates, and the
 * singular ones pick from those lists. Nothing here changes the board.
 */
#include "engine/Engine.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/matching/MatchManager.h"
#include "match3/rules/powerups/PowerUpManager.h"

namespace Match3 {
namespace {

using FittedHintTemplate = HintManager::FittedHintTemplate;

template <class T>
std::optional<T> AnyOf(const std::vector<T>& items) {
  if (items.empty()) return std::nullopt;
  return items[engine::Random::Range(0, static_cast<int>(items.size()))];
}

// Looks for swaps on the board as it stands when the search is made.
class SwapSearch {
 public:
  SwapSearch() {
    for (const SquarePosition position : squares) {
      if (!MatchManager::CanTakePart(position)) continue;
      // Hashes need not arrive in order, so the cache grows on demand and the gaps stay false:
      // hash 12 in a cache of 9 entries makes it 13 long, with 9 to 11 false.
      if (position.hash >= std::ssize(squareValidityCache)) squareValidityCache.resize(position.hash + 1);
      squareValidityCache[position.hash] = true;
    }
  }

  // The first template that a neighbour would complete by moving onto `landing`.
  std::optional<FittedHintTemplate> FitHintTemplate(SquarePosition landing,
                                                    const MatchTemplates& templates) const {
    // The drop on the landing square has to move out in exchange, so this square must be swappable
    // as well.
    if (IsLocked(landing) || !IsSwapable(landing)) return std::nullopt;
    for (const MatchTemplate* shape : templates) {
      // Each cell of the shape takes a turn as the landing cell, so a row of three is tried in
      // three placements.
      for (const SquarePosition pivot : shape->positions) {
        const FittedTemplate fitted{shape, pivot};
        const DropModel* reference = CommonDrop(fitted, landing);
        // landing - pivot is where the shape's origin falls, and that square has to be in play
        // too.
        if (!reference || !IsInPlay(landing - pivot)) continue;
        if (const auto mover = FindMover(fitted, landing, *reference))
          return FittedHintTemplate{fitted, landing, *mover};
      }
    }
    return std::nullopt;
  }

  // Initialised before the constructor body, which loops over it. Drops are read live while this
  // list and the cache are not, so a search should not be kept across board changes.
  const Positions squares = PositionsInPlay();

 private:
  bool IsValid(SquarePosition position) const {
    return position.hash >= 0 && position.hash < std::ssize(squareValidityCache) &&
           squareValidityCache[position.hash];
  }

  // A drop that every cell but the landing square matches; null when they differ.
  const DropModel* CommonDrop(const FittedTemplate& fitted, SquarePosition landing) const {
    const DropModel* reference = nullptr;
    for (const SquarePosition cell : fitted.matchTemplate->positions) {
      // The drop on the landing square is about to leave, so its colour does not matter.
      if (cell == fitted.offsetPosition) continue;
      // With the landing square at column 3 and its cell at offset 1, a cell at offset 2 falls on
      // column 3 + (2 - 1) = 4.
      const SquarePosition position = landing + (cell - fitted.offsetPosition);
      if (!IsValid(position) || (reference && !reference->IsMatch(DropAt(position)))) return nullptr;
      if (!reference) reference = DropAt(position);
    }
    return reference;
  }

  static std::optional<SquarePosition> FindMover(const FittedTemplate& fitted, SquarePosition landing,
                                                 const DropModel& reference) {
    const Positions cells = fitted.SquaresAt(landing);
    for (const SquarePosition from : Around(landing, SquarePosition::FourNeighbours)) {
      // A neighbour that is itself a cell of the shape cannot be the mover, as leaving would open
      // a gap. For a row of three completed in its middle, that rules out left and right.
      if (std::ranges::count(cells, from) > 0 || !IsInPlay(from) || !IsSwapable(from)) continue;
      const DropModel* drop = DropAt(from);
      const ObstacleModel* obstacle = PriorObstacleAt(from);
      if (!drop || !drop->isMatchable || !reference.IsMatch(drop) || (obstacle && !obstacle->allowMatch))
        continue;
      if (!WallManager::Instance->IsWallBlockingBetween(from, landing)) return from;
    }
    return std::nullopt;
  }

  std::vector<bool> squareValidityCache;  // by hash: in play, and free to take part in a match
};

}  // namespace

std::vector<FittedHintTemplate> HintManager::FindAllSwapHints() const {
  const MatchTemplateLists& lists = MatchTemplateLists::Get();
  const SwapSearch search;
  std::vector<FittedHintTemplate> hints;
  for (const SquarePosition landing : search.squares) {
    // A square where no primitive shape fits is not tried with the complex ones. Where one fits, a
    // complex fit replaces it, possibly with another mover, so a landing square yields at most one
    // hint.
    if (const auto primitive = search.FitHintTemplate(landing, lists.primitiveTemplates)) {
      hints.push_back(search.FitHintTemplate(landing, lists.complexTemplates).value_or(*primitive));
    }
  }
  return hints;
}

std::optional<HintManager::HintPositions> HintManager::FindSwapHint() const {
  std::vector<FittedHintTemplate> hints = FindAllSwapHints();
  if (hints.empty()) return std::nullopt;
  const auto priorityOf = [](const FittedHintTemplate& hint) { return hint.matchTemplate->priority; };
  const int highest = priorityOf(std::ranges::max(hints, {}, priorityOf));
  // Priorities 1, 3 and 3 leave two hints for the random pick.
  std::erase_if(hints, [&](const FittedHintTemplate& hint) { return priorityOf(hint) < highest; });

  const FittedHintTemplate chosen = *AnyOf(hints);
  HintPositions hint{chosen.mainPos, chosen.primaryPos, chosen.SquaresAt(chosen.mainPos)};
  // SquaresAt includes the landing square, which the hint already carries as its target.
  std::erase(hint.secondaryPositions, chosen.mainPos);
  return hint;
}

std::vector<HintManager::ComboHint> HintManager::FindAllComboHints() const {
  std::vector<ComboHint> hints;
  for (const SquarePosition primary : FindAllPowerUpHints()) {
    const DropType type = DropAt(primary)->type;
    for (const SquarePosition secondary : Around(primary, SquarePosition::FourNeighbours)) {
      const DropModel* partner = IsInPlay(secondary) ? BareDropAt(secondary) : nullptr;
      // A rainbow combines with any bare drop, other power-ups just with each other.
      if (!partner || (!partner->isPowerUp && type != DropType::Rainbow)) continue;
      if (WallManager::Instance->IsWallBlockingBetween(primary, secondary)) continue;
      // The weight puts the stronger piece first: priorities 5 and 3 give 503 from one side and
      // 305 from the other. This order holds while priorities stay below 100.
      hints.push_back({primary, secondary,
                       100 * PowerUpManager::GetPowerUpPriority(type) +
                           PowerUpManager::GetPowerUpPriority(partner->type)});
    }
  }
  return hints;
}

std::optional<HintManager::ComboHint> HintManager::FindComboHint() const {
  const std::vector<ComboHint> hints = FindAllComboHints();
  if (hints.empty()) return std::nullopt;
  // Among equals the first in the list wins, so this choice is not random. The empty list has to
  // be ruled out before, since max needs at least one element.
  return std::ranges::max(hints, {}, &ComboHint::priority);
}

Positions HintManager::FindAllPowerUpHints() const {
  Positions positions = PositionsInPlay();
  std::erase_if(positions, std::not_fn(HasBarePowerUpAt));
  return positions;
}

std::optional<SquarePosition> HintManager::FindPowerUpHint() const { return AnyOf(FindAllPowerUpHints()); }

// There is no combo without a power-up, so combos need no search here.
bool HintManager::AnyMovesLeft() const { return !FindAllPowerUpHints().empty() || AnySwapLeft(); }

// Primitive shapes are enough, because FindAllSwapHints lists no square without a primitive fit.
// The test stops at the first landing square that works.
bool HintManager::AnySwapLeft() const {
  const SwapSearch search;
  return std::ranges::any_of(search.squares, [&](SquarePosition landing) {
    return search.FitHintTemplate(landing, MatchTemplateLists::Get().primitiveTemplates).has_value();
  });
}

}  // namespace Match3
