#pragma once

#include <vector>

#include "engine/ui/Dropdown.h"
#include "match3/model/level/LevelData.h"

namespace engine {
class Image;
class InputField;
}  // namespace engine

namespace Match3Editor {

// One option of a goal list: the goal's name and its picture.
struct TargetSpriteData {
  std::string text;
  std::string sprite;
  Match3::TargetType Type = Match3::TargetType::None;
};

// The goals that have a picture, one option each in the order of the goal kinds. A kind whose picture is
// missing is logged and left out.
std::vector<TargetSpriteData> TargetSprites();

// A drop-down list whose options show pictures too, and which tells of every click on it once its own
// handling is done.
class ExtendedDropdown : public engine::Dropdown {
 public:
  void SetPictures(std::vector<std::string> sprites);
  engine::Event<> onPointerClick;

 protected:
  void OnClicked() override;

 private:
  std::vector<std::string> pictures;
};

// One goal row: its kind, chosen from the pictures, and its amount, 0 to 999. While the list is open the
// editor's keys rest, until the mouse is pressed again.
class TargetDropdown : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetData(Match3::TargetData* data);
  Match3::TargetData GetData() const { return TargetData ? *TargetData : Match3::TargetData(); }
  void Refresh();

 protected:
  virtual void OnTypeChosen(Match3::TargetType) {}
  virtual void OnGoalChanged(int) {}
  Match3::TargetData* TargetData = nullptr;  // the panel's record that the row shows and edits

 private:
  void OnAwake() override;
  void OnUpdate() override;

  engine::Ref<ExtendedDropdown> Dropdown;
  engine::Ref<engine::InputField> InputField;
  engine::Ref<engine::Image> Icon;
  std::vector<TargetSpriteData> Sprites;
  bool watchingList = false;
  bool refreshing = false;
};

// The goal under a table cloth: as a goal row, and the chosen kind and amount go to the table-cloth tool.
class TableClothTargetDropdown : public TargetDropdown {
 public:
  void Show();

 private:
  void OnTypeChosen(Match3::TargetType type) override;
  void OnGoalChanged(int goal) override;

  Match3::TargetData data;
};

}  // namespace Match3Editor
