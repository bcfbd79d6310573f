#include "editor/ui/InputFieldManager.h"

#include "engine/Engine.h"
#include "engine/input/Pointer.h"
#include "engine/ui/InputField.h"

namespace Match3Editor {

ENGINE_COMPONENT(InputFieldManager);

void InputFieldManager::OnUpdate() {
  if (!engine::Input::WasPressed(engine::Key::Tab)) return;
  const engine::Ref<engine::Node> focused = engine::Pointer::Selected();
  if (!focused || !focused->Get<engine::InputField>()) return;
  // The panel is the nearest ancestor that holds another field.
  engine::Ref<engine::Node> panel = focused->Parent();
  while (panel && panel->Parent() && panel->GetAllInChildren<engine::InputField>().size() < 2)
    panel = panel->Parent();
  if (!panel) return;
  const std::vector<engine::Ref<engine::InputField>> fields = panel->GetAllInChildren<engine::InputField>();
  const auto at =
      std::ranges::find_if(fields, [&](const auto& field) { return field->node == focused.Get(); });
  if (at == fields.end()) return;
  (std::next(at) == fields.end() ? fields.front() : *std::next(at))->Focus();
}

}  // namespace Match3Editor
