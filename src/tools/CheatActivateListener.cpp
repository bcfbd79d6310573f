/*
 * Watches the first touch for a sequence of taps on cells of the screen; when the cells of
 * CheatKey have been tapped in order, it fires onActivated and shows the cheat popup if it can.
 */
#include "tools/CheatActivateListener.h"

#include "core/popups/PopupManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "tools/CheatManager.h"
#include "tools/cheats/CheatPopup.h"

namespace quimbrell {

void CheatActivateListener::OnStart() {
  if (!cheatManager) {
    engine::Log::Error("Cannot find Cheat Manager");
    // Switched off here, the listener does not reach OnUpdate, which uses both managers unchecked.
    return SetEnabled(false);
  }
  if (!popupManager) {
    engine::Log::Error("Cannot find Popup Manager");
    return SetEnabled(false);
  }
}

void CheatActivateListener::OnUpdate() {
  const auto touches = engine::Input::Touches();
  if (touches.empty() || touches.front().phase != engine::TouchPhase::Began) return;
  if (CheatKey.empty() || !cheatManager->CanCheat()) return;

  const double now = engine::Time::Unscaled();
  // The exchange stores this tap's time and returns the last one's, so the limit applies between
  // two taps and not to the whole sequence.
  if (now - std::exchange(lastTapTime, now) > TimeoutDuration) matchedCount = 0;

  // A wrong tap does not even count as the first of a new attempt.
  matchedCount = CellAt(touches.front().position) == CheatKey[matchedCount] ? matchedCount + 1 : 0;
  if (matchedCount < CheatKey.size()) return;

  // Reset before the callbacks run, which also keeps the index into CheatKey within its range on
  // the next tap.
  matchedCount = 0;
  onActivated.Fire();
  // A scene without a popup container (between scenes) has nowhere to show it.
  if (!popupManager->IsOpen<CheatPopup>() && popupManager->DefaultContainer())
    popupManager->Show<CheatPopup>();
}

// Numbers the cells from 1, row by row, and returns 0 outside the region. With a region of 3 by 3
// the middle of the screen is cell (1, 1), which gives 1 + 1 * 3 + 1 = 5.
int CheatActivateListener::CellAt(engine::Vec2 screenPoint) const {
  const glm::ivec2 cell = glm::floor(screenPoint / engine::Screen::Size() * engine::Vec2(CheatRegion));
  const bool isInside = cell.x >= 0 && cell.y >= 0 && cell.x < CheatRegion.x && cell.y < CheatRegion.y;
  return isInside ? cell.x + cell.y * CheatRegion.x + 1 : 0;
}

}  // namespace quimbrell
