/*
 * Gathers squares, locks them, sends a trail to each and takes their drops once the last trail has
 * arrived. A Sweep carries one such run through its callbacks: shared pointers keep it alive while
 * it holds the square locks, the tracker key and the arrivals. A path that calls HoldBoard must
 * also release the board and unregister its key, or the turn never comes to rest. Two combined
 * rainbows use no Sweep; their wave reaches the playable squares in order of distance.
 */
#include "match3/rules/powerups/RainbowConsumer.h"

#include "core/config/GameConfigurationManager.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/drops/DropManager.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/model/gravity/SpawnManager.h"
#include "match3/model/level/ServiceProvider.h"
#include "match3/model/spreading/CarpetManager.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/input/PlayerControlManager.h"
#include "match3/rules/matching/TriggerRouter.h"
#include "match3/rules/powerups/Blast.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/pieces/ContainerController.h"
#include "match3/view/pieces/DropController.h"
#include "match3/view/powerups/RainbowRainbowAnimationComponent.h"

namespace Match3::RainbowConsumer {
namespace {

using ColorLists = engine::OrderedMap<DropType, Positions>;  // in the order the colours were met

// Power-ups are left out, so a power-up type is never a key of the result.
ColorLists SquaresByColor(bool includeObstacles) {
  ColorLists lists;
  for (const SquarePosition position : PositionsInPlay()) {
    const DropModel* drop = DropAt(position);
    if (!drop || drop->isPowerUp || DropManager::IsCookie(drop->type) || IsLocked(position)) continue;
    const ObstacleModel* obstacle = PriorObstacleAt(position);
    if (!obstacle || (includeObstacles && obstacle->allowRainbowSelection))
      lists[drop->type].push_back(position);
  }
  return lists;
}

std::size_t ColorGoalCount() {
  return std::ranges::count_if(TargetManager::Instance->currentTargets,
                               [](const auto& goal) { return goal->targetType <= TargetType::Color6; });
}

void HoldBoard() {
  StateManager::Instance->LockUserActions();
  SpawnManager::Instance->DisableAllSpawners();
  GravityManager::Instance->DisableGravity();
}

void ReleaseBoard() {
  StateManager::Instance->UnlockUserActions();
  GravityManager::Instance->EnableGravity();
  SpawnManager::Instance->EnableAllSpawners();
}

// The key goes last: whoever waits on UntilRest must not go on while input, gravity and spawners
// are still held.
void ReleaseBoardSoon(const std::string& key) {
  After(0.5f, [key] {
    ReleaseBoard();
    AnimationTracker::Instance->UnregisterAnimation(key);
  });
}

void Hit(SquarePosition position) {
  TriggerRouter::Trigger(position, TriggerSource::PowerUp, DropType::Rainbow);
}

// A covered drop stays, and its obstacle takes the hit.
void Take(SquarePosition position) {
  const DropModel* drop = DropAt(position);
  if (!drop) return;
  if (HasObstacleAt(position)) {
    Hit(position);
    if (const auto view = DropViewAt(position)) view->ResetAnimation();
    return;
  }
  // Copied, because the tween callback may run when the drop is already gone.
  const DropType type = drop->type;
  DropManager::Instance->DestroyDropByRainbow(
      position, LevelLife::Guard([=] { TargetManager::Instance->CreateTween(position, type); }), nullptr);
  Hit(position);
  TriggerRouter::TriggerAround(position, TriggerSource::Neighbor, type);
}

void TurnIntoPowerUp(SquarePosition position, DropType type) {
  const bool isFirework = type == DropType::FireworkHorizontal || type == DropType::FireworkVertical;
  DiscardContainerAt(position);
  DropManager::Instance->CreateDrop(position, isFirework ? RandomFirework() : type, /*isStable=*/true);
  // Makes UsePowerUp skip the sound and the metrics, which the combo records for itself.
  DropAt(position)->isCreatedByCombo = true;
}

// The squares that one rainbow or rainbow hammer takes. Each stays locked until its turn comes.
struct Sweep {
  // Locks the squares and registers the key at once, even for an empty list, so callers have to
  // unregister the key on that path too.
  Sweep(SquarePosition position, Positions taken, const std::string& name)
      : position(position),
        squares(std::move(taken)),
        label(position.Label() + "Consume" + name),
        key(AnimationTracker::Instance->RegisterAnimation(position.Label() + " " + name + " ")) {
    BoardManager::Instance->LockSquares(squares, label);
  }

  // True for the last trail.
  bool Arrive(SquarePosition square, DropType becomes) {
    CarpetManager::Instance->TryCreateCarpet(position, square);
    // A covered drop keeps its type. A colour or None in `becomes` changes nothing.
    if (IsPowerUp(becomes) && BareDropAt(square)) TurnIntoPowerUp(square, becomes);
    if (const auto view = DropViewAt(square)) view->AnimateRainbowDestroyIdle();
    arrived.push_back(square);
    // With 12 squares the twelfth arrival gives true. An empty sweep never gets here, which is why
    // callers treat it apart.
    return arrived.size() == squares.size();
  }

  void Unlock(SquarePosition square) const { BoardManager::Instance->UnlockSquare(square, label); }

  SquarePosition position;
  Positions squares;
  std::string label;
  std::string key;
  Positions arrived;
};

// Drops go at once; those that were turned into power-ups fire one after another.
void TakeInReadingOrder(const std::shared_ptr<Sweep>& sweep) {
  StateManager::SortSquarePositions(sweep->arrived);
  float turn = 0;
  for (const SquarePosition square : sweep->arrived) {
    // Plain drops use up turns as well: a bomb that comes third fires at 0.2 s even if the two
    // squares before it held plain drops.
    const float delay = turn++ * 0.1f;
    if (!HasBarePowerUpAt(square)) {
      sweep->Unlock(square);
      Take(square);
      continue;
    }
    After(delay, [=] {
      sweep->Unlock(square);
      // An earlier blast may have used this one up during the delay; the square then only needs
      // refilling.
      if (PowerUpManager::IsPowerUp(square)) {
        PowerUpManager::Instance->UsePowerUp(square);
      } else {
        GravityManager::Instance->CheckSquareGravity(square);
      }
    });
  }
}

}  // namespace

int GetRainbowComboProbability(DropType selectedType) {
  const quimbrell::GameConfigurationManager& settings = *ServiceProvider::Instance->gameConfigurationManager;
  switch (selectedType) {
    case DropType::Bomb:
      return settings.GetIntConfiguration("Rainbow.Combo.Bomb", 30);
    case DropType::FireworkHorizontal:
    case DropType::FireworkVertical:
      return settings.GetIntConfiguration("Rainbow.Combo.Firework", 20);
    case DropType::Plane:
      return settings.GetIntConfiguration("Rainbow.Combo.Plane", 10);
    default:
      return 100;
  }
}

Positions GetRainbowTriggerPositions(DropType selectedType, bool discardTargets, bool includeObstacles) {
  const ColorLists lists = SquaresByColor(includeObstacles);
  // A colour found on the board is taken whether it is a goal or not, and no random number is
  // drawn. The type of a combo partner is never found, so a combo goes on to the choice below.
  if (lists.contains(selectedType)) return lists.at(selectedType);

  // A combo would turn a goal's drops into power-ups without collecting them.
  const bool sparesGoals =
      discardTargets && selectedType != DropType::None && lists.size() != ColorGoalCount();
  // Lists of 5, 8, 8 and 6 squares end with the first 8 as largest and the other 8 as second: the
  // first pushes the 5 down, the next fails the strict comparison and replaces the 5.
  Positions largest, second;
  for (const auto& [color, squares] : lists) {
    // Four colours on the board and two colour goals leave two colours to choose from. With equal
    // counts the goals are not spared, as that could leave nothing to take.
    if (sparesGoals && TargetManager::Instance->IsTarget(color)) continue;
    if (squares.size() > largest.size()) {
      // A tie for second place stays with the colour that holds it.
      if (largest.size() > second.size()) second = largest;
      largest = squares;
    } else if (squares.size() > second.size()) {
      second = squares;
    }
  }
  // At a probability of 30, a draw of 29 takes the largest colour and a draw of 30 the second. The
  // number is drawn even when there is no second colour.
  const bool takesSecond = engine::Random::Range(0, 100) >= GetRainbowComboProbability(selectedType);
  return takesSecond && !second.empty() ? second : largest;
}

Positions GetRainbowComboTriggerPositions() { return Playable(PositionsInPlay()); }

void ConsumeRainbow(SquarePosition position, std::optional<SquarePosition> secondaryPosition,
                    DropType selectedType) {
  Positions squares =
      GetRainbowTriggerPositions(selectedType, /*discardTargets=*/true, /*includeObstacles=*/true);
  // On a completed board the rainbow takes no drops; it plays the short animation and hits only
  // its own squares and their neighbours.
  if (StateManager::Instance->state == BoardState::Complete) squares.clear();
  const auto sweep = std::make_shared<Sweep>(position, std::move(squares), "Rainbow");

  const auto hitOwnSquares = [=] {
    Hit(position);
    TriggerRouter::TriggerAround(position, TriggerSource::DropDestroy, DropType::Rainbow);
    if (secondaryPosition) Hit(*secondaryPosition);
  };
  // The board is not held yet on this path, so the key is all that has to be given back.
  if (sweep->squares.empty()) {
    const auto fizzle = LevelLife::Guard([=] {
      hitOwnSquares();
      AnimationTracker::Instance->UnregisterAnimation(sweep->key);
    });
    const auto refill = LevelLife::Guard([=] {
      GravityManager::Instance->CheckSquareGravity(position);
      if (secondaryPosition) GravityManager::Instance->CheckSquareGravity(*secondaryPosition);
    });
    return PowerUpAnimations().AnimateRainbow(position, 1.5f, fizzle, refill, nullptr);
  }

  HoldBoard();
  // Runs one second after the last trail. Gravity stays off until ReleaseBoardSoon has run its
  // delay, so plain drops and the rainbow's own squares are hit before anything can fall.
  const auto takeAll = [=] {
    PlayerControlManager::Instance->OnRainbowAnimationEnd();
    TakeInReadingOrder(sweep);
    hitOwnSquares();
    ReleaseBoardSoon(sweep->key);
  };
  const auto sendTrails = LevelLife::Guard([=] {
    for (const SquarePosition square : sweep->squares) {
      PowerUpAnimations().AnimateRainbowTrail(position, square, LevelLife::Guard([=] {
                                                if (sweep->Arrive(square, selectedType)) After(1, takeAll);
                                              }));
    }
  });
  PowerUpAnimations().AnimateRainbow(position, 3, sendTrails, nullptr, nullptr);
}

void ConsumeRainbowRainbow(SquarePosition comboPosition, SquarePosition secondaryPosition) {
  const Positions squares = GetRainbowComboTriggerPositions();
  HoldBoard();
  const int sourceId = IdGenerator::GetNewId();
  const std::string key =
      AnimationTracker::Instance->RegisterAnimation(comboPosition.Label() + " RainbowRainbow ");

  // Expects one call for each square. `reach` therefore counts a square whatever stood on it; one
  // left out would keep the board held.
  const auto count = LevelLife::AfterAll(std::ssize(squares), [key] { ReleaseBoardSoon(key); });
  const auto reach = [=](SquarePosition square) {
    CarpetManager::Instance->TryCreateCarpet(comboPosition, square);
    if (const auto view = ContainerManager::Instance->GetContainerController(square))
      view->CancelRainbowShakeClose(square);
    PowerUpManager::Instance->TriggerByRainbowRainbow(sourceId, comboPosition, square);
    count();
  };
  const auto startWave = LevelLife::Guard([=] {
    // The wave spreads from the partner's square at 0.05 s a step, so a square four columns away
    // is reached after 0.2 s.
    for (const SquarePosition square : squares)
      After(0.05f * square.EuclideanDistanceTo(secondaryPosition), [=] { reach(square); });
    Hit(comboPosition);
    Hit(secondaryPosition);
    BoardManager::Instance->AnimateSquareView(comboPosition);
    BoardManager::Instance->AnimateSquareView(secondaryPosition);
    WallManager::Instance->TriggerAllWalls();
  });

  const auto animation =
      PowerUpAnimations().AnimateRainbowRainbow(comboPosition, secondaryPosition, startWave, nullptr);
  const engine::Vec3 halfway((secondaryPosition - comboPosition).ToVector2() * 0.5f, 0);
  // The shake parameters are read and stored now, not when the delay ends.
  After(1 / 12.f,
        std::bind_front(ShockWaveFrom(comboPosition, halfway), animation->GetContainerShakeAwayParameters()));
}

// Unlike the rainbow itself, the hammer does not spare goal colours. It turns nothing into
// power-ups either, so takeAll needs no turns and can go by order of arrival.
void ConsumeRainbowHammer(SquarePosition position, DropType selectedType) {
  const auto sweep = std::make_shared<Sweep>(
      position, GetRainbowTriggerPositions(selectedType, /*discardTargets=*/false, /*includeObstacles=*/true),
      "RainbowHammer");
  HoldBoard();
  if (sweep->squares.empty()) {
    // Comes before the gravity check below, which would otherwise run with gravity switched off.
    ReleaseBoard();
    Hit(position);
    GravityManager::Instance->CheckSquareGravity(position);
    return AnimationTracker::Instance->UnregisterAnimation(sweep->key);
  }

  const auto takeAll = [=] {
    for (const SquarePosition square : sweep->arrived) {
      sweep->Unlock(square);
      Take(square);
    }
    Hit(position);
    ReleaseBoardSoon(sweep->key);
  };
  for (const SquarePosition square : sweep->squares) {
    PowerUpAnimations().AnimateRainbowTrailFast(position, square, LevelLife::Guard([=] {
                                                  if (sweep->Arrive(square, DropType::None))
                                                    After(1, takeAll);
                                                }));
  }
}

}  // namespace Match3::RainbowConsumer
