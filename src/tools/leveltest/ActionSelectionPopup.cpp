/*
 * Wires the popup's buttons when it starts: a tap on a mode button stores that mode in
 * DebugManager, switches the board's hammer colliders to match and closes the popup.
 */
#include "tools/leveltest/ActionSelectionPopup.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "match3/model/board/BoardManager.h"
#include "tools/DebugManager.h"

namespace Match3 {

ENGINE_COMPONENT(ActionSelectionPopup);

void ActionSelectionPopup::OnStart() {
  for (const DebugActionMode mode : engine::EnumValues<DebugActionMode>()) {
    // Swap, for example, is looked up as SwapButton; a mode without a button in the layout is
    // skipped.
    const auto button = node->FindDeep(engine::EnumName(mode) + "Button");
    if (!button) continue;
    button->Get<engine::Button>()->onClick.Subscribe(this, [this, mode] {
      // The squares take taps only while a tap does something of the debug menu's.
      BoardManager::Instance->ToggleHammerColliders(mode != DebugActionMode::Swap);
      DebugManager::Instance->actionMode = mode;
      Close();
    });
  }
  if (const auto close = node->FindDeep("CloseButton"))
    close->Get<engine::Button>()->onClick.Subscribe(this, [this] { Close(); });
}

}  // namespace Match3
