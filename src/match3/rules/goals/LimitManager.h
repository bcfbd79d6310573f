#pragma once

#include "engine/scene/Node.h"
#include "match3/rules/goals/LimitModel.h"

namespace quimbrell {
class LifeManager;
class Match3ResultTracker;
class TipManager;
class WeeklyEventManager;
}  // namespace quimbrell

namespace Match3 {

class LevelManager;
struct LevelModel;
class MoveLimitView;
struct SquareModel;
struct LimitData;

// The level's two kinds of limit: its moves, with what the first and the last of them set off, and how many
// pieces of a type may spawn.
class LimitManager : public engine::Component {
 public:
  static inline engine::Ref<LimitManager> Instance;

  void Fields(engine::Archive& a) override;

  void CreateLimitModel(int moveLimit, const LimitData& limitData);  // throws when a type has two rows
  void InitLevel(const LevelModel& level);

  void TriggerMove();
  // Spends the life and the boosters, once a level.
  void MakeFirstMoveActions();
  void AddMove(int count);
  void SetMoveLimit(int moves) { currentMoveLimit = moves; }
  bool CanMove() const { return currentMoveLimit > 0; }
  int GetRemainingMoves() const { return currentMoveLimit; }
  int GetMadeMoves() const { return madeMoves; }
  int GetInitialMoves() const { return initialMoveLimit; }
  bool AnyMoveUsed() const { return firstMoveMade; }

  bool CheckBoardLimit(DropType type) const { return limitModel.drops.FitsBoard(type); }
  bool CheckLevelLimit(DropType type) const { return limitModel.drops.FitsLevel(type); }
  bool CheckBoardLimit(ObstacleType type) const;
  bool CheckLevelLimit(ObstacleType type) const;
  DropType GetImmediateDropType() const;
  ObstacleType GetImmediateObstacleType() const;

  int GetBoardCount(DropType type) const { return limitModel.drops.BoardCount(type); }
  int GetLevelCount(DropType type) const { return limitModel.drops.LevelCount(type); }
  int GetBoardCount(ObstacleType type) const;
  int GetLevelCount(ObstacleType type) const;
  void AddToCounter(const SquareModel& square, DropType type);
  void AddToCounter(const SquareModel& square, ObstacleType type);
  void DeleteFromCounter(DropType type);
  void DeleteFromCounter(ObstacleType type);
  void DeleteFromLevelCounter(DropType type) { limitModel.drops.RemoveFromLevel(type); }
  void DeleteFromLevelCounter(ObstacleType type);

  // True when the active board area holds nothing more for the goals.
  bool CheckBoardAreaLimits() const;

  engine::Ref<MoveLimitView> moveLimitView;

 private:
  void OnAwake() override { Instance = this; }

  bool CheckObstacleTargetBoardArea(TargetType target, ObstacleType family) const;
  bool CheckDropTargetBoardArea(DropType type) const;
  bool CheckNonTargetBoardArea(ObstacleType family) const;

  engine::Inject<quimbrell::LifeManager> _lifeManager;
  engine::Inject<quimbrell::Match3ResultTracker> _match3ResultTracker;
  engine::Inject<quimbrell::TipManager> _tipManager;
  engine::Inject<LevelManager> _levelManager;
  engine::Inject<quimbrell::WeeklyEventManager> _weeklyEventManager;

  int currentMoveLimit = 0;
  int initialMoveLimit = 0;
  int madeMoves = 0;
  LimitModel limitModel;
  bool firstMoveMade = false;
};

}  // namespace Match3
