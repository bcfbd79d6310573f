#pragma once

#include <set>
#include <vector>

#include "match3/model/Vocabulary.h"
#include "match3/model/board/SquarePosition.h"

namespace Match3 {

class SpawnPatternModel;

// One piece that covers several squares, until it has taken `durability` hits.
class BlockModel {
 public:
  virtual ~BlockModel() = default;

  // Whether it takes the hit. Asking counts as hitting: some kinds remember who asked.
  virtual bool CheckTriggerSource(TriggerSource source, int sourceId, DropType sourceType) = 0;

  // A plane on its way announces its hit, so that others choose different targets.
  int CommitDecrease();
  bool RemoveCommit(int commitId) { return commits.erase(commitId) > 0; }
  int GetCommitedDurability() const { return durability - static_cast<int>(commits.size()); }

  BlockType type = BlockType::None;
  SquarePosition mainPosition;  // top left
  int durability = 0;
  std::vector<int> itemAmounts;  // a machine's plain and special ice creams
  float triggerDelay = 0;
  float lastHitTime = 0;
  std::vector<SquarePosition> templatePositions;  // every square it covers
  std::vector<DropType> dropTypes;                // a smoothie bar's slots; None for an empty one
  SpawnPatternModel* spawnPatternModel = nullptr;

 private:
  std::set<int> commits;
  int commitIdGenerator = 0;
};

class CupcakeBlockModel : public BlockModel {
 public:
  bool CheckTriggerSource(TriggerSource source, int sourceId, DropType sourceType) override;
};

// Gives up a smoothie for a match of its colour. Power-ups and the hammer stand in for such a match.
class SmoothieBlockModel : public BlockModel {
 public:
  bool CheckTriggerSource(TriggerSource source, int sourceId, DropType sourceType) override;
  bool ContainsType(DropType dropType) const;

 private:
  void HitWithAnyColor(int sourceId);

  std::set<int> powerUpTriggerIds;
  float powerUpLastHitTime = 0;
};

// Collects the goal items of one type.
class TableClothBlockModel : public BlockModel {
 public:
  bool CheckTriggerSource(TriggerSource source, int sourceId, DropType sourceType) override;

  TargetType targetType = TargetType::None;
  int width = 0;
  int heigth = 0;
};

// Takes the hammer, and one hit from each power-up.
class PieBlockModel : public BlockModel {
 public:
  bool CheckTriggerSource(TriggerSource source, int sourceId, DropType sourceType) override;

 private:
  std::set<int> triggerIds;
};

class IceCreamMachineBlockModel : public BlockModel {
 public:
  bool CheckTriggerSource(TriggerSource source, int sourceId, DropType sourceType) override;
};

}  // namespace Match3
