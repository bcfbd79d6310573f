/*
 * Runs a single prompt whose labels and actions are set apart from its message. Show and Close
 * pair one TurnOff with one TurnOn through the shown flag, so a prompt that replaces another still
 * on screen does not turn the tools off twice. Labels and actions outlast Close, so a new prompt
 * has to set those of the buttons it shows.
 */
#include "editor/ui/PromtOverlay.h"

#include "editor/ui/ServiceLocator.h"
#include "editor/ui/ToolManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Match3Editor {

ENGINE_COMPONENT(PromtOverlay);

void PromtOverlay::Fields(engine::Archive& a) {
  a("Text", Text);
  a("Button0", Buttons[0]);
  a("Button1", Buttons[1]);
  a("Button2", Buttons[2]);
  a("ButtonText0", ButtonTexts[0]);
  a("ButtonText1", ButtonTexts[1]);
  a("ButtonText2", ButtonTexts[2]);
}

void PromtOverlay::OnAwake() {
  for (std::size_t i = 0; i < Buttons.size(); ++i) {
    Buttons[i]->onClick.Subscribe(this, [this, i] {
      // Runs a copy, because the action may set new actions while it runs, which would otherwise
      // destroy the function being executed.
      if (Action action = actions[i]) action();
    });
  }
  node->SetActive(false);
}

PromtOverlay& PromtOverlay::Show(const std::string& text, int buttonCount) {
  // With a count of 1 only button 0 shows; with 0 none does, and the prompt stays until code
  // closes or replaces it.
  for (int i = 0; i < int(Buttons.size()); ++i) Buttons[i]->node->SetActive(i < buttonCount);
  message = text;
  Text->SetText(text);
  node->SetActive(true);
  node->SetAsLastSibling();
  if (!shown && ServiceLocator::Instance) ServiceLocator::Instance->ToolManager->TurnOff();
  shown = true;
  return *this;
}

PromtOverlay& PromtOverlay::SetButtonTexts(const std::string& first, const std::string& second,
                                           const std::string& third) {
  ButtonTexts[0]->SetText(first);
  ButtonTexts[1]->SetText(second);
  ButtonTexts[2]->SetText(third);
  return *this;
}

PromtOverlay& PromtOverlay::SetButtonActions(Action first, Action second, Action third) {
  actions = {std::move(first), std::move(second), std::move(third)};
  return *this;
}

PromtOverlay& PromtOverlay::SetOk() {
  ButtonTexts[0]->SetText("Ok");
  actions[0] = [this] { Close(); };
  return *this;
}

void PromtOverlay::Close() {
  // Counted once from shown to hidden, so that the tools come back after every server call.
  if (shown && ServiceLocator::Instance) ServiceLocator::Instance->ToolManager->TurnOn();
  shown = false;
  node->SetActive(false);
}

bool PromtOverlay::IsShown() const { return shown; }

}  // namespace Match3Editor
