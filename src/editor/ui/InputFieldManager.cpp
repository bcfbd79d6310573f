/*
 * On Tab, finds the focused text field in one of four lists and moves the focus to the field after
 * it.
 */
#include "editor/ui/InputFieldManager.h"

#include "engine/Engine.h"
#include "engine/input/Pointer.h"
#include "engine/ui/InputField.h"

namespace Match3Editor {

ENGINE_COMPONENT(InputFieldManager);

void InputFieldManager::Fields(engine::Archive& a) {
  a("mainInputs", mainInputs);
  a("multiBoardInputs", multiBoardInputs);
  a("tutorialInputs", tutorialInputs);
  a("serverInputs", serverInputs);
}

void InputFieldManager::OnUpdate() {
  if (!engine::Input::WasPressed(engine::Key::Tab)) return;
  const engine::Ref<engine::Node> focused = engine::Pointer::Selected();
  if (!focused || !focused->Get<engine::InputField>()) return;
  for (const auto* list : {&mainInputs, &multiBoardInputs, &tutorialInputs, &serverInputs}) {
    // Collected at each press, so fields added or removed since the last one are taken into
    // account. Empty holders are skipped.
    std::vector<engine::Ref<engine::InputField>> fields;
    for (const engine::Ref<engine::Node>& holder : *list) {
      if (!holder) continue;
      for (const engine::Ref<engine::InputField>& field : holder->GetAllInChildren<engine::InputField>())
        fields.push_back(field);
    }
    const auto at =
        std::ranges::find_if(fields, [&](const auto& field) { return field->node == focused.Get(); });
    // The search goes on until a list has the field. With A, B, C, Tab on C focuses A; a lone
    // field gets the focus back.
    if (at == fields.end()) continue;
    (std::next(at) == fields.end() ? fields.front() : *std::next(at))->Focus();
    return;
  }
}

}  // namespace Match3Editor
