#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/ui/Widget.h"

namespace engine {

// The base of the controls. It takes the touches on its rectangle, dips while it is pressed and turns grey
// while it is off. Both looks are applied in drawing, so they never fight a tween or a clip.
class Selectable : public TouchArea, public PressHandler {
 public:
  // Any control was clicked: for whoever plays its sound.
  static inline Event<Selectable&> onActivated;

  void Fields(Archive& a) override;
  void Style(Brush& brush, DrawList& list) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

  // Also false while a canvas group round it says so.
  bool IsInteractable() const;
  void SetInteractable(bool value) { interactable = value; }
  // What a click does. Nothing, unless it is active and interactable.
  void Click();

  std::string sound;
  float pressedScale = 0.93f;
  bool greysOut = true;

 protected:
  void OnDisable() override;
  virtual void OnClicked() {}
  bool Accepts(const PointerEvent& event) const;

 private:
  void SetPressed(bool pressed);

  bool interactable = true;
  bool isPressed = false;
  std::optional<double> pressChangeTime;
};

}  // namespace engine
