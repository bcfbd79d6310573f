#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/signals/Event.h"

namespace quimbrell {

class CheatManager;
class PopupManager;

// Watches for the secret taps of those who may cheat. The screen is a grid whose cells count from 1, row by
// row from the bottom left.
class CheatActivateListener : public engine::Component {
 public:
  CheatActivateListener(float timeoutDuration, std::vector<int> cheatKey, glm::ivec2 cheatRegion)
      : TimeoutDuration(timeoutDuration), CheatKey(std::move(cheatKey)), CheatRegion(cheatRegion) {}

  // Fires as the sequence completes, before the menu shows (unless it is open already).
  engine::Event<> onActivated;

 private:
  // Without either manager it says so and stays off.
  void OnStart() override;
  void OnUpdate() override;
  int CellAt(engine::Vec2 screenPoint) const;  // 0 outside the grid

  engine::InjectOptional<CheatManager> cheatManager;
  engine::InjectOptional<PopupManager> popupManager;

  const float TimeoutDuration;      // the longest pause between two taps
  const std::vector<int> CheatKey;  // the cells, in order
  const glm::ivec2 CheatRegion;     // columns and rows

  std::size_t matchedCount = 0;
  double lastTapTime = 0;
};

}  // namespace quimbrell
