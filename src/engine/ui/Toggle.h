#pragma once

#include "engine/ui/Selectable.h"

namespace engine {

class Toggle;

// At most one of the toggles below its node is on.
class ToggleGroup : public Component {
 public:
  void Fields(Archive& a) override { a("allowNone", allowNone); }

  std::vector<Ref<Toggle>> Toggles() const;
  Ref<Toggle> ActiveToggle() const;

  bool allowNone = false;  // whether a click may turn off the one that is on
};

class Toggle : public Selectable {
 public:
  void Fields(Archive& a) override;
  void OnFieldsChanged() override { ShowState(); }

  bool IsOn() const { return isOn; }
  void SetOn(bool on) { Set(on, true); }
  void SetOnSilently(bool on) { Set(on, false); }
  Ref<ToggleGroup> Group() const { return node->GetInParent<ToggleGroup>(); }

  Event<bool> onValueChanged;

 protected:
  void OnClicked() override;

 private:
  void Set(bool on, bool notify);
  void ShowState();

  bool isOn = false;  // "on" in content
  Ref<Node> whenOn;   // active only while it is on
  Ref<Node> whenOff;
};

}  // namespace engine
