/*
 * Clears the lines that a firework sweeps, alone or combined with a second firework or a bomb.
 * Each line is one Run, which locks its squares, gives the animation two callbacks and is kept
 * alive by them. The destroy steps hit squares, shake what lies beside them and lower walls; the
 * gravity steps count the squares off, unlock them, and at the last one look for matches. A lone
 * firework checks gravity itself, while the runs of a combo leave that to one shared callback.
 */
#include "match3/rules/powerups/FireworkConsumer.h"

#include "match3/model/board/ContainerManager.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/model/level/LevelModel.h"
#include "match3/model/spreading/CarpetManager.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/matching/MatchManager.h"
#include "match3/rules/matching/TriggerRouter.h"
#include "match3/rules/powerups/Blast.h"
#include "match3/view/pieces/ContainerController.h"

namespace Match3::FireworkConsumer {
namespace {

constexpr DropType horizontal = DropType::FireworkHorizontal;
constexpr DropType vertical = DropType::FireworkVertical;

struct Line {
  SquarePosition position;
  DropType type;
};

// Shakes one square beside the line: `center` is the square being hit, `diffPos` the step from it
// to the neighbour, `basePosition` where the firework started. The block is shaken even when the
// square has no container view.
void ShakeFireworkClose(SquarePosition basePosition, SquarePosition center, SquarePosition diffPos) {
  const SquarePosition position = center + diffPos;
  if (!IsInPlay(position)) return;
  if (const auto view = ContainerManager::Instance->GetContainerController(position)) {
    const ObstacleModel* obstacle = PriorObstacleAt(position);
    if (obstacle ? obstacle->isMovable : DropAt(position) != nullptr)
      view->AnimateFireworkShake(position, diffPos.col, diffPos.row);
    ShakeObstacleAt(position, basePosition, diffPos);
  }
  ShakeBlockAt(position);
}

// The two rockets of one firework. Its line stays locked until their gravity steps release it.
class Run {
 public:
  // With `triggerComplete`, gravity is left to whoever waits for that. Gives the source id of its hits.
  static int Launch(Line line, bool fromCombo, engine::Action<> triggerComplete) {
    // The callbacks hold the run by shared pointer, so nothing else has to own it. The rockets'
    // views can only be stored after the call, since the animation makes them.
    const auto run = std::make_shared<Run>(line, fromCombo, std::move(triggerComplete));
    BoardManager::Instance->LockSquares(run->positionsToRemove, run->label);
    const auto [left, right] = PowerUpAnimations().AnimateFirework(
        line.type, line.position,
        LevelLife::Guard([run](int offset, int direction) { run->DestroyStep(offset, direction); }),
        LevelLife::Guard([run](int offset, int) { run->GravityStep(offset); }), nullptr);
    run->left.view = left;
    run->right.view = right;
    return run->guid;
  }

  // Public because std::make_shared calls it. The members are initialised in the order of their
  // declaration, so `position` and `fireworkType` are ready for GetFireworkTriggerPositions, and
  // `onComplete` is tested before it is moved away.
  Run(Line line, bool fromCombo, engine::Action<> onComplete)
      : position(line.position),
        fireworkType(line.type),
        positionsToRemove(GetFireworkTriggerPositions(position, fireworkType)),
        fromCombo(fromCombo),
        checkGravity(!onComplete),
        triggerComplete(std::move(onComplete)) {
    // If the start square can spread carpet, both rockets carry it from the first step; otherwise
    // each may still pick it up on its own way.
    left.carriesCarpet = right.carriesCarpet = CarpetManager::Instance->CanSpreadCarpet(position);
  }

 private:
  struct Rocket {
    engine::Ref<engine::Node> view;
    bool hasFailed = false;
    bool carriesCarpet = false;
  };

  bool IsVertical() const { return fireworkType == vertical; }
  SquarePosition At(int offset) const {
    return position + (IsVertical() ? SquarePosition{0, offset} : SquarePosition{offset, 0});
  }
  bool Reaches(SquarePosition square) const {
    return std::ranges::find(positionsToRemove, square) != positionsToRemove.end();
  }

  // `offset` is the distance from the start square, `direction` the step to the next one. A line
  // without playable squares never gets a last gravity step, so it reports its completion here;
  // otherwise the combo's shared count would stay short.
  void DestroyStep(int offset, int direction) {
    // A combo's outer line may lie off the board, and must complete all the same.
    if (offset == 1 && positionsToRemove.empty()) return engine::CallOnce(triggerComplete);
    const SquarePosition square = At(offset), next = At(offset + direction);
    if (!IsInPlay(square)) return;

    WallManager& walls = *WallManager::Instance;
    if (!Reaches(square)) {
      // The square is a gap in the line, in play but not playable. The wall on its far side still
      // borders a square of the line, so it is lowered from here.
      if (Reaches(next)) walls.DecreaseWallBetween(square, next);
    } else if (offset == 0) {
      ShakeBeside(square);
      Hit(square);
      if (!fromCombo) TriggerRouter::TriggerAround(square, TriggerSource::DropDestroy, fireworkType);
      walls.DecreaseWallBetween(square, next);
      walls.DecreaseWallBetween(square, At(-direction));
    } else if (Advance(offset < 0 ? left : right, square)) {
      walls.DecreaseWallBetween(square, next);
    }
  }

  // False once the rocket has been stopped.
  bool Advance(Rocket& rocket, SquarePosition square) {
    // The animation may go on reporting steps for a stopped rocket. The squares beyond the stop
    // are no longer hit, only released, and their gravity steps still count towards the last one.
    if (rocket.hasFailed) {
      BoardManager::Instance->UnlockSquare(square, label);
      return false;
    }
    const ObstacleModel* obstacle = PriorObstacleAt(square);
    ShakeBeside(square);
    if (rocket.carriesCarpet) {
      CarpetManager::Instance->CreateCarpetAt(square);
    } else {
      rocket.carriesCarpet = CarpetManager::Instance->CanCarryCarpet(square);
    }
    Hit(square);

    // The square that stops the rocket has itself been hit; the stop takes effect from the next
    // one. Returning false here also makes this step leave the wall beyond the square alone.
    rocket.hasFailed = obstacle && obstacle->blockFirework;
    if (rocket.hasFailed)
      PowerUpAnimations().FailFirework(rocket.view, square, fireworkType, &rocket == &left);
    return !rocket.hasFailed;
  }

  void ShakeBeside(SquarePosition square) const {
    ShakeFireworkClose(position, square, IsVertical() ? SquarePosition::Left : SquarePosition::Up);
    ShakeFireworkClose(position, square, IsVertical() ? SquarePosition::Right : SquarePosition::Down);
  }

  void Hit(SquarePosition square) const {
    PowerUpManager::Instance->TriggerByFirework(guid, position, square, checkGravity);
  }

  // A row is released square by square, a column in one piece.
  void GravityStep(int offset) {
    const SquarePosition square = At(offset);
    if (!Reaches(square)) return;
    // Counts the squares of the line, stopped rocket or not, so the animation has to report each
    // of them exactly once: with nine playable squares the ninth report is the last. A repeated
    // report would end the run too soon.
    const bool isLast = ++completeTriggeredCount == positionsToRemove.size();

    if (!IsVertical()) {
      BoardManager::Instance->UnlockSquare(square, label);
      if (checkGravity) GravityManager::Instance->CheckSquareGravity(square);
    } else if (isLast) {
      BoardManager::Instance->UnlockSquares(positionsToRemove, label);
      if (checkGravity) GravityManager::Instance->CheckSquareGravities(positionsToRemove);
    }
    if (!isLast) return;
    MatchManager::Instance->CheckLocalMatches(positionsToRemove);
    engine::CallOnce(triggerComplete);
  }

  SquarePosition position;
  DropType fireworkType;
  Positions positionsToRemove;
  bool fromCombo;
  bool checkGravity;
  engine::Action<> triggerComplete;
  std::string label = position.Label() + "ConsumeFirework";
  int guid = IdGenerator::GetNewId();
  Rocket left, right;  // the left one also goes down
  std::size_t completeTriggeredCount = 0;
};

// The runs of a combo share this callback. After the last of them, gravity looks at all of the area at once.
engine::Action<> GravityAfter(int runCount, Positions area) {
  // `runCount` has to equal the number of runs that get this callback: too high and gravity is not
  // checked, too low and it is checked while rockets are still flying.
  return LevelLife::AfterAll(
      runCount, [area = std::move(area)] { GravityManager::Instance->CheckSquareGravities(area); });
}

// A line of type None is only its own square.
Positions SquaresOf(std::initializer_list<Line> lines) {
  Positions squares;
  for (const Line& line : lines)
    std::ranges::copy(GetFireworkTriggerPositions(line.position, line.type), std::back_inserter(squares));
  return squares;
}

}  // namespace

Positions GetFireworkTriggerPositions(SquarePosition position, DropType primaryType) {
  const LevelModel& level = *BoardManager::Instance->currentLevel;
  Positions line{position};
  if (primaryType == vertical) {
    // On a level of height 9, a vertical firework at row 3 lists row 3, then 4 to 8, then 2 to 0,
    // before Playable drops the squares that cannot be played.
    for (int row = position.row + 1; row < level.height; ++row)
      line.push_back(SquarePosition::New(position.col, row));
    for (int row = position.row - 1; row >= 0; --row) line.push_back(SquarePosition::New(position.col, row));
  } else if (primaryType == horizontal) {
    for (int col = position.col + 1; col < level.width; ++col)
      line.push_back(SquarePosition::New(col, position.row));
    for (int col = position.col - 1; col >= 0; --col) line.push_back(SquarePosition::New(col, position.row));
  }
  return Playable(std::move(line));
}

Positions GetBombFireworkPositions(SquarePosition position) {
  using P = SquarePosition;
  return Playable(Around(position, std::array{P::Self, P::Up, P::TopLeft, P::TopRight, P::Left, P::Right,
                                              P::BottomLeft, P::BottomRight, P::Down}));
}

void ConsumeFireworkPowerUp(SquarePosition position, DropType fireworkType, bool fromCombo) {
  PowerUpAnimations().AnimateFireworkPowerUpEffect(fireworkType, position);
  Run::Launch({position, fireworkType}, fromCombo, nullptr);
}

// A cross through the combo square, and a third line across the swap through the other square.
void ConsumeFireworkFirework(SquarePosition primaryPosition, SquarePosition comboPosition) {
  const SquarePosition diff = primaryPosition - comboPosition;
  // A swap along a row gives a difference without rows, hence a vertical line. With the combo at
  // column 3, row 4 and the other square at column 4, row 4, the cross is row 4 and column 3, and
  // the extra line is column 4.
  const Line extra{primaryPosition, diff.row == 0 ? vertical : horizontal};
  const Line row{comboPosition, horizontal}, column{comboPosition, vertical};

  const auto startFireworks = LevelLife::Guard([=] {
    CarpetManager::Instance->TryCreateCarpet(comboPosition, primaryPosition);
    CarpetManager::Instance->TryCreateCarpet(comboPosition, comboPosition);
    const engine::Action<> done = GravityAfter(3, SquaresOf({row, column, extra}));
    for (const Line& line : {extra, row, column}) Run::Launch(line, /*fromCombo=*/true, done);
  });
  PowerUpAnimations().AnimateFireworkFirework(primaryPosition, comboPosition, startFireworks,
                                              ShockWaveFrom(comboPosition, {diff.ToVector2() * 0.5f, 0}));
}

// Three rows, then three columns; of each the middle one first.
void ConsumeBombFirework(SquarePosition primaryPosition, SquarePosition comboPosition) {
  using P = SquarePosition;
  const Line row{comboPosition, horizontal}, above{comboPosition + P::Up, horizontal},
      below{comboPosition + P::Down, horizontal};
  const Line column{comboPosition, vertical}, left{comboPosition + P::Left, vertical},
      right{comboPosition + P::Right, vertical};
  // One middle row, two outer rows, one middle column and two outer columns make the six runs that
  // share `done`.
  const auto launch =
      [done = GravityAfter(
           6, SquaresOf({row, {comboPosition, DropType::None}, above, below, column, left, right}))](
          Line line) { return Run::Launch(line, /*fromCombo=*/true, done); };

  const auto middleRow = LevelLife::Guard([=] {
    for (const P step :
         {P::Up, P::Down, P::Left, P::Right, P::TopLeft, P::TopRight, P::BottomRight, P::BottomLeft}) {
      CarpetManager::Instance->TryCreateCarpet(comboPosition, comboPosition + step);
    }
    launch(row);
  });
  const auto outerRows = LevelLife::Guard([=] {
    const std::pair<int, P> starts[] = {{launch(above), above.position}, {launch(below), below.position}};
    for (const auto& [sourceId, start] : starts) {
      // On the top or bottom row one of the outer starts is off the board. Launch had to be called
      // for it all the same, to complete its share; only the additional hit is left out.
      if (!IsInPlay(start)) continue;
      PowerUpManager::Instance->TriggerByPowerUp(sourceId, start, horizontal, "ConsumeBombFirework",
                                                 /*checkGravity=*/false);
    }
  });
  const auto middleColumn = LevelLife::Guard([=] { launch(column); });
  const auto outerColumns = LevelLife::Guard([=] {
    launch(left);
    launch(right);
  });
  PowerUpAnimations().AnimateComboBombFirework(comboPosition, comboPosition - primaryPosition,
                                               ShockWaveFrom(comboPosition), middleRow, outerRows,
                                               middleColumn, outerColumns, nullptr);
}

}  // namespace Match3::FireworkConsumer
