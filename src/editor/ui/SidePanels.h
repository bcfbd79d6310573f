#pragma once

#include <vector>

#include "editor/model/Panels.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Dropdown;
class Image;
class InputField;
class Label;
class Toggle;
}  // namespace engine

namespace Match3Editor {

class ExtendedDropdown;

// One colour's row of the drop set: its weight, 0 to 100, and its share of all weights in percent, with
// its marker dark while the share is 0.
class DropSetMenu : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetValues(Match3::DropType dropType, float weight);
  // What is not a whole number is logged and counts as 0.
  int GetValue() const;
  Match3::DropType GetDropType() const { return DropType; }
  void SetRealText(int share);

  engine::Event<> onWeightChanged;  // the panel then works out the shares again

 private:
  void OnAwake() override;

  engine::Ref<engine::InputField> Input;
  engine::Ref<engine::Label> RealText;
  engine::Ref<engine::Image> Image;
  Match3::DropType DropType = Match3::DropType::None;
};

// On: the booster may be used in the level. Its booster is its node's name.
class DisabledBoosterToggle : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetValue(bool on);
  bool GetValue() const;
  Match3::BoosterType GetBoosterType() const { return BoosterType; }

  engine::Ref<engine::Toggle> Toggle;

 private:
  void OnAwake() override;

  Match3::BoosterType BoosterType = Match3::BoosterType::None;
};

// One board area's row: on or off, separated or not, and its corners as typed.
class MultiBoardPanelInputGroup : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetData(const MultiBoardPanel::InputGroup& group);
  void GetData(MultiBoardPanel::InputGroup& group) const;

  engine::Ref<engine::Toggle> EnableToggle;
  engine::Ref<engine::Toggle> SeperatedToggle;
  engine::Ref<engine::InputField> StartX;
  engine::Ref<engine::InputField> StartY;
  engine::Ref<engine::InputField> EndX;
  engine::Ref<engine::InputField> EndY;
};

// The move limit, the booster move, the goals, the colours' weights, the background and the boosters that
// the level allows: shown from the level, and written back as they are edited.
class PropertyPanels : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Show();

 private:
  void OnAwake() override;
  void ShowShares();

  engine::Ref<engine::InputField> LimitInput;
  engine::Ref<engine::InputField> BoosterActivationMoveInput;
  engine::Ref<engine::Node> TargetRows;
  engine::Ref<engine::Node> DropSetRows;
  engine::Ref<ExtendedDropdown> BackgroundDropdown;  // each option with its picture
  engine::Ref<engine::Node> BoosterToggles;
  bool showing = false;
};

// The board areas of a multi-board level.
class MultiBoardPanelView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Show();

 private:
  void OnAwake() override;
  void Read();

  engine::Ref<engine::Node> Rows;
  engine::Ref<engine::Button> CloseButton;
  bool showing = false;
};

// Creates an empty level of the size of its two sliders.
class NewLevelPanel : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnAwake() override;
  void ShowSize();

  engine::Ref<engine::Component> WidthSlider;
  engine::Ref<engine::Component> HeightSlider;
  engine::Ref<engine::Button> CreateButton;
  engine::Ref<engine::Button> CancelButton;
  engine::Ref<engine::Label> ButtonText;
};

}  // namespace Match3Editor
