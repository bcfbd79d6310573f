/*
 * Turns key presses into tool and pointer choices, and mouse input into layer fading and zoom.
 * Each update tries the group letters first, then the digits, then the mouse, and a letter or
 * digit that takes effect ends the update. The group and index kept here say which tool a repeated
 * letter steps from, and SetGroupAndIndex lets other code move that place.
 */
#include "editor/ui/ShortcutManager.h"

#include "editor/model/EditorLevel.h"
#include "editor/ui/AutoSize.h"
#include "editor/ui/BoardView.h"
#include "editor/ui/EditorLevelManager.h"
#include "editor/ui/PointerButton.h"
#include "editor/ui/ServiceLocator.h"
#include "editor/ui/ToolManager.h"
#include "engine/Engine.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace Match3Editor {

using engine::Input;
using engine::Key;

ENGINE_COMPONENT(ShortcutManager);

// Built on the first call and kept from then on, so the returned reference stays valid. OnUpdate
// reads the key stored in each group, not this map.
const std::map<std::string, char>& ShortcutManager::GroupKeys() {
  static const std::map<std::string, char> keys = {
      {"Squares", 'q'}, {"Drops", 'w'}, {"PowerUps", 'e'}, {"Top", 'r'},    {"Upper", 't'},
      {"Pieces", 'y'},  {"Floor", 'u'}, {"Gnomes", 'i'},   {"Blocks", 'o'}, {"Markers", 'p'},
  };
  return keys;
}

void ShortcutManager::Fields(engine::Archive& a) { a("AutoSize", AutoSize); }

void ShortcutManager::OnStart() {
  const std::vector<ToolButtonGroup> groups = ServiceLocator::Instance->ToolManager->Groups();
  // A group set before the start is kept. Otherwise the first group counts as current with index
  // 0, so the first press of its letter already steps on to index 1.
  if (!groups.empty() && group.empty()) group = groups.front().name;
}

void ShortcutManager::SetGroupAndIndex(const std::string& newGroup, int newIndex) {
  group = newGroup;
  index = newIndex;
}

void ShortcutManager::OnUpdate() {
  if (engine::Keyboard::IsTyping()) return;
  ToolManager& tools = *ServiceLocator::Instance->ToolManager;

  for (const ToolButtonGroup& each : tools.Groups()) {
    if (each.Key == 0 || !Input::WasPressed(engine::KeyFor(each.Key))) continue;
    if (each.name == group) {
      const int step = Input::IsHeld(Key::LeftShift) ? -1 : 1;
      // Adding the count keeps the left side of % from going negative: with 3 tools, index 0 and
      // Shift give (0 - 1 + 3) % 3 = 2, and index 2 without Shift gives 0.
      index = (index + step + each.Count()) % each.Count();
    } else {
      group = each.name;
      index = 0;
    }
    tools.ClickTool(each.GetButton(index));
    return;
  }

  if (!Input::IsHeld(Key::Alt)) {
    for (char digit = '0'; digit <= '9'; ++digit) {
      if (!Input::WasPressed(engine::KeyFor(digit))) continue;
      // "0", and a digit beyond the pointer buttons, choose nothing and leave the frame to the mouse.
      const int n = digit - '0';
      const auto& buttons = tools.PointerButtons();
      if (n < 1 || n > int(buttons.size())) continue;
      // Goes through the button's own click event, so a digit runs the same handlers as a click.
      buttons[n - 1]->node->Get<engine::Button>()->onClick.FireProtected();
      return;
    }
  }

  Board& board = ServiceLocator::Instance->EditorLevelManager->Editor().board;
  const Layer layer = tools.CurrentTool().TargetLayer;
  if (Input::WasPressed(engine::MouseButton::Middle)) {
    rememberedAlpha = board.GetLayerImageAlpha(layer);
    board.SetLayerImageAlpha(layer, 0.5f);
    ServiceLocator::Instance->Board->MarkChanged();
  } else if (Input::WasReleased(engine::MouseButton::Middle)) {
    board.SetLayerImageAlpha(layer, rememberedAlpha);
    ServiceLocator::Instance->Board->MarkChanged();
  }

  // The wheel turns in notches; a notch zooms by five hundredths, so the whole range takes a dozen.
  const float wheel = Input::Wheel().y;
  if (wheel > 0) AutoSize->Inc(wheel * 5);
  if (wheel < 0) AutoSize->Dec(wheel * 5);
}

}  // namespace Match3Editor
