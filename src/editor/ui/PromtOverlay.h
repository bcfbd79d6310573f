#pragma once

#include <array>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace Match3Editor {

// The editor's one modal prompt: a message and up to three buttons. While it shows, the tools are off.
// Each call gives the overlay back, so that a prompt is set up and shown in one chain.
class PromtOverlay : public engine::Component {
 public:
  using Action = engine::Action<>;

  void Fields(engine::Archive& a) override;

  PromtOverlay& Show(const std::string& message, int buttonCount);
  PromtOverlay& SetButtonTexts(const std::string& first, const std::string& second, const std::string& third);
  // Every earlier action is removed. An action does not close the prompt by itself.
  PromtOverlay& SetButtonActions(Action first, Action second, Action third);
  // Button 0 reads "Ok" and closes.
  PromtOverlay& SetOk();
  void Close();
  bool IsShown() const;
  const std::string& Message() const { return message; }

 private:
  void OnAwake() override;

  engine::Ref<engine::Label> Text;
  std::array<engine::Ref<engine::Button>, 3> Buttons;
  std::array<engine::Ref<engine::Label>, 3> ButtonTexts;
  std::array<Action, 3> actions;
  std::string message;
  bool shown = false;
};

}  // namespace Match3Editor
