#pragma once

#include "engine/content/Template.h"
#include "match3/rules/matching/MatchTemplate.h"

namespace quimbrell {
class InventoryManager;
}

namespace Match3 {

class ContainerController;
class DropController;
class ObstacleController;

// Watches the idle board: shuffles it when no move is left, and otherwise points at a move or a hammer.
// The searches are in HintManagerSearch.cpp, the durability scores in HintManagerScores.cpp.
class HintManager : public engine::Component {
 public:
  struct HintPositions {
    SquarePosition targetPosition;   // where the moving drop lands
    SquarePosition primaryPosition;  // where it is now
    std::vector<SquarePosition> secondaryPositions;
  };
  struct ComboHint {
    SquarePosition primary;
    SquarePosition secondary;
    int priority = 0;
  };
  struct FittedHintTemplate : FittedTemplate {
    SquarePosition mainPos;     // where the moving drop lands
    SquarePosition primaryPos;  // where it is now
  };

  static inline engine::Ref<HintManager> Instance;

  void Fields(engine::Archive& a) override;

  void Init();
  void Reset();  // starts the idle timer over
  void EnableHints();
  void DisableHints();
  void Clear();

  // Both tell whether they had something to show.
  bool ShowHint();
  bool FindHammerHint();

  std::optional<HintPositions> FindSwapHint() const;  // any of the best
  std::optional<ComboHint> FindComboHint() const;
  std::optional<SquarePosition> FindPowerUpHint() const;
  std::vector<FittedHintTemplate> FindAllSwapHints() const;
  std::vector<ComboHint> FindAllComboHints() const;  // a pair of power-ups is listed from both sides
  std::vector<SquarePosition> FindAllPowerUpHints() const;
  bool AnyMovesLeft() const;
  bool AnySwapLeft() const;

  // The work that is left for the goals that are not simple counts.
  int GetAlmondDurabilityScore() const;
  int GetTeaCupDurabilityScore() const;
  int GetGnomeDurabilityScore() const;
  int GetObstacleDurabilityScore(ObstacleType baseType) const;
  int GetBlockDurabilityScore(BlockType blockType) const;

 private:
  void OnAwake() override { Instance = this; }

  engine::Routine IdleTimer();
  void ShowSwapHint(const HintPositions& hint);
  void ShowComboHint(const ComboHint& hint);
  void HintObstacleAt(SquarePosition position);
  engine::Ref<DropController> HintedDropAt(SquarePosition position);
  void Highlight(SquarePosition position);
  int HammerWorkFor(TargetType type, int remaining) const;

  engine::Inject<quimbrell::InventoryManager> _inventoryManager;
  std::shared_ptr<engine::Template> squareHighlightTemplate;
  engine::RoutineHandle timer;
  std::vector<engine::Ref<DropController>> animatedDropControllers;
  std::vector<engine::Ref<ObstacleController>> animatedObstacleControllers;
  std::vector<engine::Ref<ContainerController>> animatedContainerControllers;
  std::vector<engine::Ref<engine::Node>> animatedSquares;
  bool hintsEnabled = true;
  bool ready = false;
};

// A candidate move as an agent scores it. One of the three hints is set.
struct MoveTuple {
  float score = 0;
  float subScore = 0;
  std::optional<HintManager::ComboHint> comboHint;
  std::optional<SquarePosition> powerUpHint;
  SquarePosition powerUpSwapDiff;
  std::optional<HintManager::FittedHintTemplate> swapHint;
};

}  // namespace Match3
