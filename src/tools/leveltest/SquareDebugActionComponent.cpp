/*
 * Turns a tap on a square into the edit that the debug manager's current mode names. ApplyAction
 * tries the hammers, the random drop, the drop eraser and the carpet first, then looks the mode up
 * among the walls and last among the placements. Clearing goes through Replace, which works on the
 * square's whole container, and new pieces are made by the managers at the square's position. The
 * model must be set beforehand; without one a tap is declined.
 */
#include "tools/leveltest/SquareDebugActionComponent.h"

#include "engine/Engine.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/board/SquareModel.h"
#include "match3/model/drops/DropManager.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/spreading/CarpetManager.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "tools/DebugManager.h"

namespace Match3 {
namespace {

using Mode = DebugActionMode;

// What a tap of each mode puts on the square, after it has cleared what the mode says.
enum class Clearing { Nothing, All, Obstacle };
// A mode that names no clearing gets All, so its piece lands on an emptied square. None for the
// drop or the obstacle means that none is created.
struct Placement {
  Clearing clearing = Clearing::All;
  DropType drop = DropType::None;
  ObstacleType obstacle = ObstacleType::None;
};

// The modes with Clearing::Obstacle lay their piece over a drop that is already there: IceCube on
// a square with a plain drop keeps that drop, while Jam empties the square first. EraseAll has an
// empty entry, and the default clearing does its whole work.
const std::map<Mode, Placement>& Placements() {
  static const std::map<Mode, Placement> placements = {
      {Mode::Bomb, {.drop = DropType::Bomb}},
      {Mode::FireworkH, {.drop = DropType::FireworkHorizontal}},
      {Mode::FireworkV, {.drop = DropType::FireworkVertical}},
      {Mode::Plane, {.drop = DropType::Plane}},
      {Mode::Rainbow, {.drop = DropType::Rainbow}},
      {Mode::Obstacle, {.clearing = Clearing::Obstacle, .obstacle = ObstacleType::Box4}},
      {Mode::IceCube, {.clearing = Clearing::Obstacle, .obstacle = ObstacleType::IceCube2}},
      {Mode::Chain, {.clearing = Clearing::Obstacle, .obstacle = ObstacleType::Chain2}},
      {Mode::Coconut, {.clearing = Clearing::Obstacle, .obstacle = ObstacleType::Coconut3}},
      {Mode::BreadsterDouble, {.obstacle = ObstacleType::BreadsterDouble1}},
      {Mode::BreadsterSingle, {.obstacle = ObstacleType::BreadsterSingle}},
      {Mode::Honey, {.clearing = Clearing::Obstacle, .obstacle = ObstacleType::Honey6}},
      {Mode::Almond, {.drop = DropType::Almond, .obstacle = ObstacleType::Honey1}},
      {Mode::Candle, {.obstacle = ObstacleType::Candle2}},
      {Mode::IceCream, {.obstacle = ObstacleType::IceCream2}},
      {Mode::IceCreamSpecial, {.obstacle = ObstacleType::IceCreamSpecial2}},
      {Mode::PiggyBank, {.obstacle = ObstacleType::PiggyBank1}},
      {Mode::Jam, {.obstacle = ObstacleType::Jam1}},
      {Mode::Garland, {.obstacle = ObstacleType::Garland4}},
      {Mode::Chest, {.obstacle = ObstacleType::Chest1}},
      {Mode::PopCorn, {.obstacle = ObstacleType::PopCorn2}},
      {Mode::EraseAll, {}},
  };
  return placements;
}

// Walls have a table of their own because they are made by the wall manager and leave the square's
// container alone.
const std::map<Mode, ObstacleType>& Walls() {
  static const std::map<Mode, ObstacleType> walls = {{Mode::WallLeft, ObstacleType::WallLeft},
                                                     {Mode::WallRight, ObstacleType::WallRight},
                                                     {Mode::WallBottom, ObstacleType::WallDown},
                                                     {Mode::WallUp, ObstacleType::WallUp}};
  return walls;
}

}  // namespace

ENGINE_COMPONENT(SquareDebugActionComponent);

void SquareDebugActionComponent::ClearSquare() { Replace(false); }

// Removes the container with whatever it holds. With onlyAnObstacle set, a container without an
// obstacle is left untouched, but one that has an obstacle goes as a whole, not just the obstacle.
// A missing model or an empty square is no error.
void SquareDebugActionComponent::Replace(bool onlyAnObstacle) {
  if (!model || !model->container || (onlyAnObstacle && !model->container->HasObstacle())) return;
  ContainerManager& containers = *ContainerManager::Instance;
  containers.DestroyContainerOf(containers.RemoveContainerAt(model));
}

// A drop under an obstacle is taken out by itself so that the obstacle stays; without an obstacle
// the container has no further use and goes too. The model is read unchecked here, so the caller
// must have tested it, as ApplyAction does.
void SquareDebugActionComponent::EraseDrop() {
  if (!model->container || !model->container->HasDrop()) return;
  if (!model->container->HasObstacle()) return ClearSquare();
  DropManager::Instance->RemoveDrop(model->pos, nullptr, nullptr, false);
}

bool SquareDebugActionComponent::ApplyAction() {
  const DebugManager* debug = DebugManager::Instance.Get();
  if (!model || !debug || debug->actionMode == Mode::Swap) return false;
  const Mode mode = debug->actionMode;
  const SquarePosition at = model->pos;

  if (mode == Mode::Hammer || mode == Mode::RainbowHammer) {
    BoosterManager& boosters = *BoosterManager::Instance;
    const bool isRainbow = mode == Mode::RainbowHammer;
    // The check comes before the use, and a square that refuses the hammer gets the matching "not
    // usable" tween instead of a change.
    if (isRainbow ? boosters.CanUseRainbowHammerOn(at) : boosters.CanUseHammerOn(at)) {
      isRainbow ? boosters.UseRainbowHammerOn(at) : boosters.UseHammerOn(at);
      BoardManager::Instance->ToggleHammerColliders(true);
    } else {
      isRainbow ? boosters.CreateRainbowHammerNotUsableTween(at) : boosters.CreateHammerNotUsableTween(at);
    }
  } else if (mode == Mode::RandomDrop) {
    ClearSquare();
    // Not random but a cycle through the drop types 1 to 6, counted by this component alone: index
    // 0 gives 1, index 5 gives 6 and index 6 gives 1 again.
    DropManager::Instance->CreateDrop(at, static_cast<DropType>(randomDropIndex++ % 6 + 1), true);
  } else if (mode == Mode::EraseDrop) {
    EraseDrop();
  } else if (mode == Mode::Carpet) {
    CarpetManager::Instance->TryCreateCarpets({at});
  } else if (const auto wall = Walls().find(mode); wall != Walls().end()) {
    WallManager::Instance->CreateWall(at, wall->second);
  } else if (const auto placement = Placements().find(mode); placement != Placements().end()) {
    const Placement& what = placement->second;
    if (what.clearing != Clearing::Nothing) Replace(what.clearing == Clearing::Obstacle);
    // The drop is made before the obstacle, which matters for Almond, the one entry with both: the
    // square is cleared, gets its drop and then Honey1 on top.
    if (what.drop != DropType::None) DropManager::Instance->CreateDrop(at, what.drop, true);
    if (what.obstacle != ObstacleType::None) ObstacleManager::Instance->CreateObstacle(at, what.obstacle);
  }
  // The tap counts as used even when the mode changed nothing, for example a refused hammer or an
  // eraser on an empty square.
  return true;
}

}  // namespace Match3
