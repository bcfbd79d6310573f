/*
 * Compares the selected node with its own subtree on each update with a left press.
 */
#include "core/ui/OutsideClickButton.h"

#include "engine/input/Pointer.h"
#include "engine/scene/Node.h"

namespace quimbrell {

ENGINE_COMPONENT(OutsideClickButton);

void OutsideClickButton::OnUpdate() {
  if (!engine::Input::WasPressed(engine::MouseButton::Left)) return;
  const engine::Ref<engine::Node> selected = engine::Pointer::Selected();
  // A press that leaves nothing selected counts as outside.
  if (!selected || !selected->IsWithin(*node)) onClick.Fire();
}

}  // namespace quimbrell
