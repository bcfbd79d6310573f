#pragma once

#include "engine/scene/Node.h"
#include "match3/rules/matching/MatchTemplate.h"

namespace engine {
class Animator;
}

namespace Match3 {

// Turns taps and swipes into moves. A request that is not allowed is ignored.
class PlayerControlManager : public engine::Component {
 public:
  static inline engine::Ref<PlayerControlManager> Instance;

  void Fields(engine::Archive& a) override;

  void Init() { HideIndicator(); }
  void Clear();

  void OnClick(SquarePosition position);
  void OnDoubleClick(SquarePosition position);
  void OnSwap(SquarePosition basePos, SquarePosition direction);

  // Creates the power-up of a match that was put aside for a swapped rainbow.
  void OnRainbowAnimationEnd();

  void CancelSelection() { HideIndicator(); }
  void HideIndicator();
  bool IsSelected() const { return isSelected; }

 private:
  struct SwapEnd;

  void OnAwake() override;

  bool AcceptsInput() const;
  bool AcceptsBoardInput() const;
  bool HasMoveToSpend() const;
  void ShowIndicator(SquarePosition position);
  engine::Routine SelectionTimeout();

  void StartCombo(SquarePosition basePos, SquarePosition swapPos);
  void StartSwap(SquarePosition basePos, SquarePosition swapPos);
  void CompleteSwap(const SwapEnd& base, const SwapEnd& target);
  void ResolveSwap(const SwapEnd& base, const SwapEnd& target);
  void FireRainbowBeforeMatch(const SwapEnd& rainbow, const SwapEnd& other);
  void UndoSwap(SquarePosition movedTo, SquarePosition movedFrom);
  engine::Routine WaitAndCreatePowerup(SquarePosition position, FittedTemplate fitted);

  engine::Ref<engine::Animator> selectionIndicator;
  float timeout = 4;
  bool isSelected = false;
  SquarePosition selectedPosition;
  engine::RoutineHandle selectionTimeoutTask;

  int swapsInFlight = 0;  // each may yet cost a move
  SquarePosition rainbowCasePosition;
  std::optional<FittedTemplate> rainbowCaseTemplate;
};

}  // namespace Match3
