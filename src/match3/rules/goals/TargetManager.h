#pragma once

#include <map>

#include "engine/scene/Node.h"
#include "match3/model/Vocabulary.h"
#include "match3/model/board/SquarePosition.h"

namespace Match3 {

class BlockModel;
struct LevelModel;
class LevelNameView;
class TargetsView;

// A power-up gives the coin of its own number.
ENGINE_ENUM(CoinGiverType, Bomb = 100, FireworkHorizontal = 200, FireworkVertical = 300, Rainbow = 400,
            Plane = 500, PiggyBank = 600, Chest = 700);

struct TargetModel {
  TargetType targetType = TargetType::None;
  int goal = 0;
  int current = 0;  // from 0 to goal
};

// An amount on its way to a goal.
struct TargetCommitTuple {
  TargetType type = TargetType::None;
  int amount = 0;
};

// The goals of the running level. An item counts when its flying copy lands; until then it is a commit,
// which keeps further items from flying and the level from being decided.
// A drop type stands for the goal of the same number.
class TargetManager : public engine::Component {
 public:
  static inline engine::Ref<TargetManager> Instance;

  void Fields(engine::Archive& a) override;

  void CreateTargetModel(TargetType type, int goal);
  void RegisterTableClothTarget(TargetType type, BlockModel* model);  // throws for a second of one type
  void InitLevel(const LevelModel& level);
  void Clear();

  bool IsTarget(TargetType type) const;
  bool IsTarget(DropType type) const { return IsTarget(TargetType(type)); }
  bool IsTableClothTarget(TargetType type) const { return tableClothTargets.contains(CheckAnyType(type)); }
  bool IsTableClothTarget(DropType type) const { return IsTableClothTarget(TargetType(type)); }
  bool CanAdd(TargetType type) const { return CanAddMainTarget(type) || CanAddTableClothTarget(type); }
  bool CanAdd(DropType type) const { return CanAdd(TargetType(type)); }
  bool CanAddMainTarget(TargetType type) const;
  bool CanAddTableClothTarget(TargetType type) const;
  // The level has that goal, and it or a table cloth has room for another item.
  bool IsOpenTarget(TargetType type) const { return IsTarget(type) && CanAdd(type); }

  bool AreAllTargetsComplete() const;          // true without goals
  bool AreTargetsCompleteWithCommits() const;  // false without goals
  bool AreCurrentBoardAreaTargetsComplete() const;
  bool HasCommits() const { return !commits.empty(); }
  const TargetModel* GetTargetModel(TargetType type) const;  // of exactly that type
  int GetActiveCoinTweenAmount() const { return activeCoinTweenAmount; }

  int CommitTarget(TargetType type, int amount);
  void PushTarget(int id);  // nothing for a commit that is no longer pending
  void CancelCommit(int id) { commits.erase(id); }
  void PushAllCommits();  // never decides the level: that is left to the caller
  void AddToTarget(TargetType type, int count);
  void AddToTarget(DropType type, int count) { AddToTarget(TargetType(type), count); }
  void AddToGoal(TargetType type, int count);

  // An item that neither a goal nor a table cloth can take does not fly.
  void CreateTween(SquarePosition position, DropType type, float appendInterval = 0);
  void CreateTween(engine::Vec3 start, TargetType type, float appendInterval = 0,
                   DropType selectedType = DropType::None);
  void CreateCoinTween(SquarePosition position, CoinGiverType type);
  void CreateCoinTween(engine::Vec3 start, CoinGiverType type);
  void CreateGnomeTween(engine::Ref<engine::Node> gnome);

  engine::Ref<TargetsView> targetsView;
  engine::Ref<LevelNameView> levelNameView;
  engine::Ref<engine::Node> dropTweenContainer;
  engine::Ref<engine::Node> tweenShadowContainer;

  std::vector<std::shared_ptr<TargetModel>> currentTargets;  // in file order; shared with the goal icons
  bool isTargetExist = false;
  // Ice creams in the air, kept by the machines that threw them.
  int activeIceCreamTweenAmount = 0;
  int activeIceCreamSpecialTweenAmount = 0;

 private:
  void OnAwake() override { Instance = this; }

  TargetType CheckAnyType(TargetType type) const;
  int CommittedAmount(TargetType type) const;
  void DecideProgress();
  void HitTableCloth(TargetType type, const BlockModel& cloth);

  std::map<int, TargetCommitTuple> commits;
  std::map<TargetType, BlockModel*> tableClothTargets;
  int activeCoinTweenAmount = 0;
};

}  // namespace Match3
