#pragma once

#include "match3/model/board/SquarePosition.h"

namespace Match3 {

// One step of a level's tutorial. While it is active it decides what the board accepts.
class ITutorial {
 public:
  virtual ~ITutorial() = default;

  virtual void Start() {}
  virtual void MockUserInput() {}  // does what the step asks of the player

  virtual void OnBoardSwapAction() {}
  virtual void OnBoardClickAction() {}
  virtual void OnBoardDoubleClickAction() {}
  virtual void OnHammerSelectionAction() {}
  virtual void OnRainbowHammerSelectionAction() {}

  virtual bool IsDoubleClickActionAllowed(SquarePosition position) const = 0;
  virtual bool IsSwapActionAllowed(SquarePosition a, SquarePosition b) const = 0;
  virtual bool IsClickActionAllowed(SquarePosition position) const = 0;
  virtual bool IsBoosterSelectionAllowed() const = 0;
};

// The step that is active while no tutorial runs.
class NullTutorial : public ITutorial {
 public:
  bool IsDoubleClickActionAllowed(SquarePosition) const override { return true; }
  bool IsSwapActionAllowed(SquarePosition, SquarePosition) const override { return true; }
  bool IsClickActionAllowed(SquarePosition) const override { return true; }
  bool IsBoosterSelectionAllowed() const override { return true; }
};

}  // namespace Match3
