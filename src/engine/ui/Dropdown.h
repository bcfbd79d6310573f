#pragma once

#include "engine/ui/Selectable.h"

namespace engine {

class Button;
class Label;
struct Sprite;

// One of several texts, chosen from a list that opens on a click. An option may bring a picture, which its
// row shows in the item's child "Picture".
class Dropdown : public Selectable {
 public:
  void Fields(Archive& a) override;
  void OnFieldsChanged() override { ShowValue(); }

  const std::vector<std::string>& Options() const { return options; }
  // Keeps the index, within the new options. Pictures go with the options of the same index; a missing or
  // empty one shows none.
  void SetOptions(std::vector<std::string> newOptions, std::vector<std::shared_ptr<Sprite>> newPictures = {});
  const std::vector<std::shared_ptr<Sprite>>& Pictures() const { return pictures; }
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
  std::vector<std::shared_ptr<Sprite>> pictures;
  int value = 0;
  Ref<Label> caption;
  Ref<Node> list;    // active while it is open, and drawn over the other UI
  Ref<Button> item;  // within the list, with a label: copied for each option as "Option0", "Option1"…
  std::vector<Ref<Node>> rows;
};

}  // namespace engine
