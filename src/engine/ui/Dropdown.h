#pragma once

#include "engine/ui/Selectable.h"

namespace engine {

class Button;
class Label;

// One of several texts, chosen from a list that opens on a click.
class Dropdown : public Selectable {
 public:
  void Fields(Archive& a) override;
  void OnFieldsChanged() override { ShowValue(); }

  const std::vector<std::string>& Options() const { return options; }
  // Keeps the index, within the new options.
  void SetOptions(std::vector<std::string> newOptions);
  int Value() const { return value; }
  void SetValue(int index);
  void SetValueSilently(int index);
  // Empty without options.
  std::string SelectedText() const;

  Event<int> onValueChanged;

 protected:
  void OnAwake() override;
  void OnDisable() override;
  void OnClicked() override;

 private:
  void Open();
  void Close();
  void ShowValue();

  std::vector<std::string> options;
  int value = 0;
  Ref<Label> caption;
  Ref<Node> list;    // active while it is open, and drawn over the other UI
  Ref<Button> item;  // within the list, with a label: copied for each option as "Option0", "Option1"…
  std::vector<Ref<Node>> rows;
};

}  // namespace engine
