#pragma once

#include <string>

#include "editor/ui/ToolManager.h"

namespace Match3Editor {

// A button that chooses how the mouse acts on the grid; the mouse cursor shows its picture while it is
// chosen.
class PointerButton : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // The same as a click with the mouse: the pointer kind, the frame round the button and the cursor.
  void Click();
  PointerType Type() const { return type; }
  const std::string& CursorTexture() const { return cursorTexture; }

 private:
  void OnAwake() override;

  PointerType type = PointerType::None;
  std::string cursorTexture;  // a sprite; without one the cursor takes the system's shape for the kind
};

}  // namespace Match3Editor
