/*
 * Finds the template that fits through a square and turns it into triggers, removed drops or a new
 * power-up. FindFittedTemplate chooses the shape; ApplyMatch locks its squares, hits what stands
 * on and around them, and hands the bare drops to MergeIntoPowerUp or RemoveDrops. These two pass
 * Match::Release on as a callback, which unlocks the squares and has their gravity checked. Until
 * then the lock keeps other matches away, since CanTakePart refuses locked squares.
 */
#include "match3/rules/matching/MatchManager.h"

#include "engine/Engine.h"
#include "match3/model/drops/DropManager.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/model/spreading/CarpetManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/matching/TriggerRouter.h"
#include "match3/rules/powerups/PowerUpManager.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/sound/Match3SoundManager.h"
#include "session/progress/MetricsManager.h"

namespace Match3 {
namespace {

// Which squares around one square could join its drop in a match. Each is looked at no more than once.
class Neighbourhood {
 public:
  // The drop is null on an empty square. FitTemplates asks CanTakePart first, so Matches can use
  // it without a check.
  explicit Neighbourhood(SquarePosition center) : center(center), drop(DropAt(center)) {}

  bool Matches(int colOffset, int rowOffset) {
    // Offsets from -4 to 4 land on indices 0 to 8.
    std::optional<bool>& known = matches[colOffset + reach][rowOffset + reach];
    if (!known) {
      const SquarePosition other = center + SquarePosition{colOffset, rowOffset};
      // CanTakePart comes first because it proves that the other square has a drop to compare.
      known = MatchManager::CanTakePart(other) && IsInPlay(other) && other.IsPlayable() &&
              drop->IsMatch(DropAt(other));
    }
    return *known;
  }

  // Every template has two neighbours of each of its cells, or two cells in a line from it.
  bool PreCheck() {
    int neighbours = 0;
    for (const SquarePosition step : SquarePosition::FourNeighbours) {
      if (!Matches(step.col, step.row)) continue;
      // With a match at (1, 0) alone, (2, 0) must match too. A second direct neighbour, as in the
      // middle of a line, is enough at once.
      if (++neighbours == 2 || Matches(2 * step.col, 2 * step.row)) return true;
    }
    return false;
  }

  // Shifts the shape so that the anchor lies on the center. For a row of three with anchor {2, 0},
  // the cells are looked up at column offsets -2, -1 and 0.
  bool Fits(const MatchTemplate& shape, SquarePosition anchor) {
    return std::ranges::all_of(shape.positions, [&](SquarePosition cell) {
      return Matches(cell.col - anchor.col, cell.row - anchor.row);
    });
  }

 private:
  static constexpr int reach = 4;  // from one end of a line of five to the other

  SquarePosition center;
  const DropModel* drop;
  std::optional<bool> matches[2 * reach + 1][2 * reach + 1];
};

struct MatchedDrop {
  SquarePosition position;
  DropType type;
};

struct Match {
  // Gives the squares back to gravity.
  void Release() const {
    // Must use the label that ApplyMatch locked the squares with.
    BoardManager::Instance->UnlockSquares(squares, label);
    GravityManager::Instance->CheckSquareGravities(squares);
  }

  Positions squares;
  std::string label;
};

void MergeIntoPowerUp(const Match& match, std::vector<MatchedDrop> drops, MatchedDrop origin,
                      DropType powerUp) {
  const SquarePosition at = origin.position;
  Match3SoundManager::Instance->PlayMergeSound();
  quimbrell::MetricsManager::Instance->RecordCreatedPowerUp();
  StateManager::Instance->RegisterOrangeEventMerge(at, powerUp);
  for (const MatchedDrop& drop : drops) DropManager::Instance->MergeDrop(drop.position, at, nullptr);

  // Two locks end separately: the first callback gives back the squares of the match, the second
  // lifts the merge lock. Both capture copies, because they can run after this function has
  // returned.
  PowerUpManager::Instance->SetMergeLock(at);
  DropManager::Instance->CreatePowerUp(
      at, powerUp, /*isFast=*/false, LevelLife::Guard([match] { match.Release(); }),
      LevelLife::Guard([at] { PowerUpManager::Instance->RemoveMergeLock(at); }));

  // An origin under an obstacle is not among the bare drops, but it still counts towards the
  // targets.
  if (std::ranges::find(drops, at, &MatchedDrop::position) == drops.end()) drops.push_back(origin);
  // Counts down, so four drops get 0.3, 0.225, 0.15 and 0.075.
  auto waiting = static_cast<float>(drops.size());
  for (const MatchedDrop& drop : drops)
    TargetManager::Instance->CreateTween(at, drop.type, waiting-- * 0.075f);
}

void RemoveDrops(const Match& match, std::vector<MatchedDrop> drops) {
  Match3SoundManager::Instance->PlayMatchSound();
  // Goes column by column, each from its highest row down: (1, 3), (1, 2), (2, 5). The tweens
  // below get 0, 0.05 and 0.1 in that order.
  std::ranges::sort(drops, {},
                    [](const MatchedDrop& drop) { return std::pair(drop.position.col, -drop.position.row); });

  const auto nearEnd = LevelLife::AfterAll(std::ssize(drops), [match] { match.Release(); });
  float gone = 0;
  for (const MatchedDrop& drop : drops) {
    DropManager::Instance->RemoveDrop(drop.position, nearEnd, nullptr, /*triggerAround=*/true);
    TargetManager::Instance->CreateTween(drop.position, drop.type, gone++ * 0.05f);
  }
}

}  // namespace

ENGINE_COMPONENT(MatchManager);

bool MatchManager::CanTakePart(SquarePosition position) {
  const DropModel* drop = DropAt(position);
  const ObstacleModel* obstacle = PriorObstacleAt(position);
  return drop && drop->isMatchable && (!obstacle || obstacle->allowMatch) && !IsLocked(position);
}

// The first fit wins, so the order of the templates, and of the cells within each, decides the
// result. One Neighbourhood serves all the tries and keeps what it has learnt about each square.
std::optional<FittedTemplate> MatchManager::FitTemplates(SquarePosition position,
                                                         const MatchTemplates& templates,
                                                         bool preCheck) const {
  if (!CanTakePart(position)) return std::nullopt;
  Neighbourhood around(position);
  if (preCheck && !around.PreCheck()) return std::nullopt;

  for (const MatchTemplate* shape : templates) {
    for (const SquarePosition anchor : shape->positions) {
      if (around.Fits(*shape, anchor)) return FittedTemplate{shape, anchor};
    }
  }
  return std::nullopt;
}

// Only the first fit is tested for stability. A row of four with one unstable drop gives nothing,
// although three of its drops would fit a smaller shape, so the larger match is not spent early.
std::optional<FittedTemplate> MatchManager::FindFittedTemplate(SquarePosition position) const {
  const auto fitted = FitTemplates(position, MatchTemplateLists::Get().allTemplates, /*preCheck=*/true);
  if (!fitted) return std::nullopt;
  const auto isStable = [](SquarePosition square) { return GravityManager::Instance->IsStable(square); };
  return std::ranges::all_of(fitted->SquaresAt(position), isStable) ? fitted : std::nullopt;
}

// Answers only whether there is a match, for which the primitive shapes are enough. Stability is
// not asked.
bool MatchManager::CheckInitialBoardMatches(SquarePosition position) const {
  return FitTemplates(position, MatchTemplateLists::Get().primitiveTemplates, /*preCheck=*/false).has_value();
}

bool MatchManager::ApplyMatch(SquarePosition origin, const FittedTemplate& fitted) {
  const Match match{fitted.SquaresAt(origin), origin.Label() + "Match"};
  // Tested before the lock, so a refused match leaves nothing to undo.
  if (!std::ranges::all_of(match.squares, DropAt)) return false;
  BoardManager::Instance->LockSquares(match.squares, match.label);

  // Types are copied before the triggers run, so the later steps do not depend on what is left on
  // the squares.
  const MatchedDrop originDrop{origin, DropAt(origin)->type};
  std::vector<MatchedDrop> covered, bare;
  for (const SquarePosition square : match.squares) {
    (HasObstacleAt(square) ? covered : bare).push_back({square, DropAt(square)->type});
  }

  CarpetManager::Instance->TryCreateCarpets(match.squares);
  // On a covered square the obstacle takes the hit, the drop stays, and the neighbours are not hit
  // on its account.
  for (const auto& [position, type] : covered) TriggerRouter::Trigger(position, TriggerSource::Merge, type);
  for (const auto& [position, type] : bare) {
    TriggerRouter::Trigger(position, TriggerSource::Match, type);
    TriggerRouter::TriggerAround(position, TriggerSource::Neighbor, type);
  }
  // No drop leaves in this case, so there is no removal to wait for.
  if (bare.empty()) BoardManager::Instance->UnlockSquares(match.squares, match.label);

  if (const DropType powerUp = fitted.matchTemplate->powerUp; powerUp != DropType::None) {
    MergeIntoPowerUp(match, std::move(bare), originDrop, powerUp);
  } else {
    RemoveDrops(match, std::move(bare));
  }
  return true;
}

bool MatchManager::CheckLocalMatch(SquarePosition position) {
  const auto fitted = FindFittedTemplate(position);
  return fitted && ApplyMatch(position, *fitted);
}

// Each position is searched only after the earlier matches have been applied. Squares that those
// still hold locked are passed over, so a match is not carried out again for its other squares.
void MatchManager::CheckLocalMatches(const Positions& positions) {
  for (const SquarePosition position : positions) CheckLocalMatch(position);
}

void MatchManager::CheckAll() { CheckLocalMatches(PositionsInPlay()); }

}  // namespace Match3
