#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "match3/model/level/LevelData.h"

namespace engine {
class Button;
class Dropdown;
class Image;
class InputField;
class Label;
class Toggle;
}  // namespace engine

namespace Match3Editor {

class TutorialDataEnteryPanel;

// One extra square of a step: its two fields and a button that removes it.
class TutorialPositionDataItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetData(const Match3::TutorialPositionData& position);
  // What is not a whole number reads as 0.
  Match3::TutorialPositionData GetData() const;
  void DestroySelf();

 private:
  void OnAwake() override;

  engine::Ref<engine::InputField> InputX;
  engine::Ref<engine::InputField> InputY;
  engine::Ref<engine::Button> DeleteButton;
};

// The fields of the chosen step.
class TutorialDataInputGroup : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  // A single position that the step leaves out shows as two empty fields.
  void SetData(const Match3::TutorialData& data);
  // A new step from the fields: each number that is not a whole one reads as 0.
  Match3::TutorialData GetData() const;
  void SetPositons(const std::vector<Match3::TutorialPositionData>& positions);
  std::vector<Match3::TutorialPositionData> GetPosition() const;
  void AddPosition(std::optional<Match3::TutorialPositionData> position = std::nullopt);

 private:
  void OnAwake() override;

  engine::Ref<TutorialPositionDataItem> PositionTemplate;
  engine::Ref<engine::Node> PositionScrollBar;  // the position items, in order
  engine::Ref<engine::Dropdown> Dropdown;
  engine::Ref<engine::Button> AddPositionButton;
  engine::Ref<engine::InputField> Key;
  engine::Ref<engine::InputField> PrimaryX, PrimaryY, SecondaryX, SecondaryY, ArrowX, ArrowY, BubbleX,
      BubbleY;
  engine::Ref<engine::InputField> Angle;
  engine::Ref<engine::Toggle> HighlightTargets;
  engine::Ref<engine::Toggle> HighlightMoves;
};

// One step in the list, with the buttons that choose, move and remove it.
class TutorialDataItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetData(const Match3::TutorialData& data);
  const Match3::TutorialData& GetData() const { return Data; }
  void Select();
  void Deselect();
  void Up();
  void Down();
  void DestroySelf();
  // Its place in the list, from 1; 0 keeps the place it has.
  void ShowName(int place = 0);

  engine::Ref<TutorialDataEnteryPanel> Panel;

 private:
  void OnAwake() override;

  Match3::TutorialData Data;
  int number = 0;
  engine::Ref<engine::Label> Name;
  engine::Ref<engine::Button> SelectButton;
  engine::Ref<engine::Button> UpButton;
  engine::Ref<engine::Button> DownButton;
  engine::Ref<engine::Button> DestoryButton;
};

// The level's tutorial steps and the player level up to which they run. Edits of the chosen step reach it
// when another is chosen or the panel closes; while the panel shows, the tools and the editor's keys rest.
class TutorialDataEnteryPanel : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  // Fills the panel from the editor's level.
  void Show();
  void SetTutorialData(const std::vector<Match3::TutorialData>& data);
  std::vector<Match3::TutorialData> GetTutorialData() const;
  void SetTutorialMaxLevel(int level);
  int GetTutorialMaxLevel() const;
  void AddDataItem();
  void SetSelected(const engine::Ref<TutorialDataItem>& item);
  void Deselect();
  void Close();
  // The items changed order or number: the editor's level follows.
  void ItemsChanged();
  const engine::Ref<TutorialDataItem>& Selected() const { return selected; }
  // The steps still in the list, in order.
  std::vector<engine::Ref<TutorialDataItem>> Items() const;

 private:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void StoreSelected();

  engine::Ref<TutorialDataItem> ItemTemplate;
  engine::Ref<engine::Node> DataScrollRect;  // the items, in order
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Button> AddDataButton;
  engine::Ref<TutorialDataInputGroup> InputGroup;
  engine::Ref<engine::InputField> MaxLevelInputField;
  engine::Ref<TutorialDataItem> selected;
};

}  // namespace Match3Editor
