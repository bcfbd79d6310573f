/*
 * Carries out the blast of one bomb, or of two combined, as rings that spread from a centre.
 * ConsumeBomb and ConsumeBombBomb create an Explosion, which locks its squares at once, and hand
 * its phases to the animation as callbacks. The inner rings are destroyed, the next one outwards
 * only shakes, and the fall phase unlocks the squares and starts gravity and matching. Ring 1 must
 * be destroyed before the others, because it also hits the centre and decides whether carpet
 * spreads.
 */
#include "match3/rules/powerups/BombConsumer.h"

#include "match3/model/gravity/GravityManager.h"
#include "match3/model/spreading/CarpetManager.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/matching/MatchManager.h"
#include "match3/rules/matching/TriggerRouter.h"
#include "match3/rules/powerups/Blast.h"
#include "match3/view/pieces/DropController.h"

namespace Match3::BombConsumer {
namespace {

// Rings are numbered from 1 to 5 and are rounded: (2, 2) is missing from ring 2 and belongs to
// ring 3. No offset stands in two rings, so one blast does not hit a square twice.
const Positions& RingOffsets(int ring) {
  // clang-format off
  static const Positions rings[] = {
      {{0, 1}, {-1, 1}, {1, 1}, {-1, 0}, {-1, -1}, {1, 0}, {1, -1}, {0, -1}},
      {{0, 2}, {-1, 2}, {1, 2}, {-2, 0}, {-2, 1}, {-2, -1}, {2, 0}, {2, 1}, {2, -1}, {0, -2},
       {-1, -2}, {1, -2}},
      {{0, 3}, {-1, 3}, {1, 3}, {-3, 0}, {-3, 1}, {-3, -1}, {3, 0}, {3, 1}, {3, -1}, {0, -3},
       {-1, -3}, {1, -3}, {-2, 2}, {2, 2}, {-2, -2}, {2, -2}},
      {{0, 4}, {-1, 4}, {1, 4}, {-4, 0}, {-4, 1}, {-4, -1}, {4, 0}, {4, 1}, {4, -1}, {0, -4},
       {-1, -4}, {1, -4}, {-2, 3}, {2, 3}, {-2, -3}, {2, -3}, {-3, 2}, {3, 2}, {-3, -2}, {3, -2}},
      {{0, 5}, {-1, 5}, {1, 5}, {-5, 0}, {-5, 1}, {-5, -1}, {5, 0}, {5, 1}, {5, -1}, {0, -5},
       {-1, -5}, {1, -5}, {-4, 2}, {-2, 4}, {-3, 3}, {4, 2}, {2, 4}, {3, 3}, {-4, -2}, {-2, -4},
       {-3, -3}, {4, -2}, {2, -4}, {3, -3}},
  };
  // clang-format on
  return rings[ring - 1];
}

// The centre is not included. Away from edges and gaps, two rings give 8 + 12 = 20 squares and
// four give 56.
Positions RingsUpTo(SquarePosition center, int lastRing) {
  Positions positions;
  for (int ring = 1; ring <= lastRing; ++ring)
    std::ranges::copy(GetRingForBomb(center, ring), std::back_inserter(positions));
  return positions;
}

void BreakWallsOfRing(SquarePosition center, int ring) {
  WallManager& walls = *WallManager::Instance;
  switch (ring) {
    case 1:
      walls.TriggerBaseWallPositions(center);
      return walls.TriggerFirstRingWallPositions(center);
    case 2:
      return walls.TriggerSecondRingWallPositions(center);
    case 3:
      return walls.TriggerThirdRingWallPositions(center);
    // Stands for ring 4, the last one that is ever destroyed.
    default:
      return walls.TriggerFourthRingWallPositions(center);
  }
}

void ShakeByBomb(int stage, SquarePosition bombPosition, SquarePosition position) {
  // Squares held by a match or another blast are left alone.
  if (IsLocked(position)) return;
  if (BareDropAt(position)) {
    DropViewAt(position)->AnimateBombStageDestroy(stage, /*destroy=*/false, bombPosition, position, nullptr,
                                                  nullptr);
  } else {
    ShakeObstacleAt(position, bombPosition, position - bombPosition);
  }
  ShakeBlockAt(position);
}

// One blast. All that it will hit stays locked until it lets everything fall at once.
class Explosion : public std::enable_shared_from_this<Explosion> {
 public:
  // `bombs` are the squares that it comes from; two of them make the larger blast.
  Explosion(SquarePosition center, Positions bombSquares)
      : center(center),
        bombs(std::move(bombSquares)),
        positionsToRemove(IsCombo() ? GetBombBombTriggerPositions(center) : GetBombTriggerPositions(center)),
        bombLabel(center.Label() + (IsCombo() ? "ConsumeBombBomb" : "ConsumeBomb")),
        ringLabel(bombLabel + "Init") {
    // Two labels let HitCenter free the bombs while the rings stay locked. A bomb that lies within
    // the rings carries both locks.
    BoardManager::Instance->LockSquares(bombs, bombLabel);
    BoardManager::Instance->LockSquares(positionsToRemove, ringLabel);
  }

  engine::Action<> DestroyPhase(int ring) {
    // The action shares ownership, which keeps the Explosion alive while the clip holds it. This
    // works only for an object owned by a shared_ptr, hence make_shared below.
    return LevelLife::Guard([self = shared_from_this(), ring] { self->DestroyRing(ring); });
  }

  engine::Action<> ShakePhase(int ring) const {
    // Needs only the centre, so it copies that instead of holding the Explosion.
    return LevelLife::Guard([center = center, ring] {
      for (const SquarePosition position : GetRingForBomb(center, ring)) ShakeByBomb(ring, center, position);
    });
  }

  engine::Action<> FallPhase() {
    return LevelLife::Guard([self = shared_from_this()] { self->StartFall(); });
  }

 private:
  bool IsCombo() const { return bombs.size() > 1; }

  void DestroyRing(int ring) {
    BoardManager& board = *BoardManager::Instance;
    const Positions squares = GetRingForBomb(center, ring);
    // Decided once, before anything is hit, and kept for the outer rings.
    if (ring == 1) carryCarpet = CarpetManager::Instance->CanSpreadCarpet(center);
    if (carryCarpet) {
      for (const SquarePosition position : squares)
        CarpetManager::Instance->TryCreateCarpet(center, position);
    }
    if (ring == 1) HitCenter();
    for (const SquarePosition position : squares) {
      // The ring's own lock is lifted just for the hit and put back at once, so the square stays
      // reserved until StartFall.
      board.UnlockSquare(position, ringLabel);
      PowerUpManager::Instance->TriggerByBomb(guid, ring, center, position);
      board.LockSquare(position, ringLabel);
    }
    BreakWallsOfRing(center, ring);
  }

  void HitCenter() const {
    // A single bomb's centre is hit before its lock is lifted, a combo's centre after both bombs
    // are unlocked.
    if (!IsCombo()) TriggerRouter::Trigger(center, TriggerSource::PowerUp, DropType::Bomb);
    BoardManager::Instance->UnlockSquares(bombs, bombLabel);
    if (IsCombo()) TriggerRouter::Trigger(center, TriggerSource::PowerUp, guid, DropType::Bomb);
  }

  void StartFall() {
    // Unlocking comes first, since the match check below refuses locked squares.
    BoardManager::Instance->UnlockSquares(positionsToRemove, ringLabel);
    // The rings leave out the centre, but it must be filled and checked as well.
    positionsToRemove.push_back(center);
    GravityManager::Instance->CheckSquareGravities(positionsToRemove);
    MatchManager::Instance->CheckLocalMatches(positionsToRemove);
  }

  // The order of these members matters, as they are initialised from top to bottom:
  // positionsToRemove and bombLabel read bombs, and ringLabel reads bombLabel.
  SquarePosition center;
  Positions bombs;
  Positions positionsToRemove;
  std::string bombLabel;
  std::string ringLabel;
  // Shared by all rings of one blast, so that their hits count as one effect.
  int guid = IdGenerator::GetNewId();
  bool carryCarpet = false;
};

}  // namespace

Positions GetRingForBomb(SquarePosition position, int ring) {
  return Playable(Around(position, RingOffsets(ring)));
}

// Must cover each ring that ConsumeBomb destroys. DestroyRing locks its squares again after the
// hit, and StartFall unlocks only those listed here; a third destroyed ring would stay locked.
Positions GetBombTriggerPositions(SquarePosition position) { return RingsUpTo(position, 2); }

Positions GetBombBombTriggerPositions(SquarePosition position) { return RingsUpTo(position, 4); }

void ConsumeBomb(SquarePosition position) {
  const auto blast = std::make_shared<Explosion>(position, Positions{position});
  PowerUpAnimations().AnimateBomb(position, nullptr, ShineOf(position), blast->DestroyPhase(1),
                                  blast->DestroyPhase(2), blast->ShakePhase(3), blast->FallPhase(), nullptr);
}

// The blast is centred on the combo square, and the primary one only gives the animation its
// direction and is locked with it. Four rings are destroyed, as in GetBombBombTriggerPositions,
// and the fifth shakes.
void ConsumeBombBomb(SquarePosition primaryPosition, SquarePosition comboPosition) {
  const auto blast = std::make_shared<Explosion>(comboPosition, Positions{primaryPosition, comboPosition});
  PowerUpAnimations().AnimateBombBomb(
      comboPosition, comboPosition - primaryPosition, ShockWaveFrom(comboPosition), nullptr,
      ShineOf(comboPosition), blast->DestroyPhase(1), blast->DestroyPhase(2), blast->DestroyPhase(3),
      blast->DestroyPhase(4), blast->ShakePhase(5), blast->FallPhase(), nullptr);
}

}  // namespace Match3::BombConsumer
