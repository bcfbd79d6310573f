/*
 * Edits a level's tutorial as a list of steps, with a group of fields for the chosen step and a
 * nested list of its extra squares. Each list item holds its step's data; the fields are only a
 * view, read back by StoreSelected when another step is chosen or the panel closes. Adding,
 * moving, removing or storing a step ends in ItemsChanged, which numbers the items and writes the
 * whole list to the level. The order of the steps is the order of the nodes under the scroll area.
 * Removed items are hidden before they are destroyed, because the lists are read from active nodes
 * only.
 */
#include "editor/ui/TutorialPanels.h"

#include "editor/model/EditorLevel.h"
#include "editor/ui/EditorLevelManager.h"
#include "editor/ui/ServiceLocator.h"
#include "editor/ui/ShortcutManager.h"
#include "editor/ui/ToolManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace Match3Editor {

using namespace Match3;

ENGINE_COMPONENT(TutorialPositionDataItem);
ENGINE_COMPONENT(TutorialDataInputGroup);
ENGINE_COMPONENT(TutorialDataItem);
ENGINE_COMPONENT(TutorialDataEnteryPanel);

namespace {

constexpr char NewStepName[] = "New Tutorial Step";

// The tool manager counts its TurnOff calls, so each call with false needs one with true later.
// Services that are not there are passed over.
void SetTools(bool on) {
  if (!ServiceLocator::Instance) return;
  if (ServiceLocator::Instance->ShortcutManager) ServiceLocator::Instance->ShortcutManager->SetEnabled(on);
  if (ServiceLocator::Instance->ToolManager) {
    on ? ServiceLocator::Instance->ToolManager->TurnOn() : ServiceLocator::Instance->ToolManager->TurnOff();
  }
}

// Two fields of a single position: empty when the step leaves it out.
void ShowPosition(const std::optional<TutorialPositionData>& position, engine::InputField& x,
                  engine::InputField& y) {
  x.SetTextSilently(position ? std::to_string(position->x) : "");
  y.SetTextSilently(position ? std::to_string(position->y) : "");
}

TutorialPositionData ReadPosition(const engine::InputField& x, const engine::InputField& y) {
  return {.x = ReadInteger(x.Text()), .y = ReadInteger(y.Text())};
}

// Items still in the list: one that is being removed is already hidden.
template <class T>
std::vector<engine::Ref<T>> Shown(const engine::Ref<engine::Node>& content) {
  // Keeps the order of the children, which is the order of the steps or squares. A hidden template
  // is passed over like a removed item, and so is a child without the component.
  std::vector<engine::Ref<T>> shown;
  for (const engine::Ref<engine::Node>& child : content->Children()) {
    if (!child->IsActiveSelf()) continue;
    if (const engine::Ref<T> item = child->Get<T>()) shown.push_back(item);
  }
  return shown;
}

}  // namespace

// One extra square.

void TutorialPositionDataItem::Fields(engine::Archive& a) {
  a("InputX", InputX);
  a("InputY", InputY);
  a("DeleteButton", DeleteButton);
}

void TutorialPositionDataItem::OnAwake() {
  DeleteButton->onClick.Subscribe(this, [this] { DestroySelf(); });
}

void TutorialPositionDataItem::SetData(const TutorialPositionData& position) {
  // Filled silently, so that showing data does not count as a change by the user.
  InputX->SetTextSilently(std::to_string(position.x));
  InputY->SetTextSilently(std::to_string(position.y));
}

TutorialPositionData TutorialPositionDataItem::GetData() const { return ReadPosition(*InputX, *InputY); }

void TutorialPositionDataItem::DestroySelf() {
  // Hidden first, so that Shown leaves the row out at once, whenever the node itself goes.
  node->SetActive(false);
  node->Destroy();
}

// The chosen step's fields.

void TutorialDataInputGroup::Fields(engine::Archive& a) {
  a("PositionTemplate", PositionTemplate);
  a("PositionScrollBar", PositionScrollBar);
  a("Dropdown", Dropdown);
  a("AddPositionButton", AddPositionButton);
  a("Key", Key);
  a("PrimaryX", PrimaryX);
  a("PrimaryY", PrimaryY);
  a("SecondaryX", SecondaryX);
  a("SecondaryY", SecondaryY);
  a("ArrowX", ArrowX);
  a("ArrowY", ArrowY);
  a("BubbleX", BubbleX);
  a("BubbleY", BubbleY);
  a("Angle", Angle);
  a("HighlightTargets", HighlightTargets);
  a("HighlightMoves", HighlightMoves);
}

void TutorialDataInputGroup::OnAwake() {
  // Rows are copied from the template, which itself must not count as a square.
  PositionTemplate->node->SetActive(false);
  // One option per kind, in the order of their values, so that an option's index is the kind's value.
  std::vector<std::string> kinds;
  for (const TutorialType type : engine::EnumValues<TutorialType>()) kinds.push_back(engine::EnumName(type));
  Dropdown->SetOptions(std::move(kinds));
  AddPositionButton->onClick.Subscribe(this, [this] { AddPosition(); });
}

// The counterpart of GetData. All fields are set silently, and the rows of extra squares are
// replaced.
void TutorialDataInputGroup::SetData(const TutorialData& data) {
  Key->SetTextSilently(data.bubbleTranslationKey);
  ShowPosition(data.primaryPosition, *PrimaryX, *PrimaryY);
  ShowPosition(data.secondaryPosition, *SecondaryX, *SecondaryY);
  ShowPosition(data.arrowPosition, *ArrowX, *ArrowY);
  ShowPosition(data.bubblePosition, *BubbleX, *BubbleY);
  Angle->SetTextSilently(std::to_string(data.arrowAngle));
  HighlightTargets->SetOnSilently(data.highlightTargets);
  HighlightMoves->SetOnSilently(data.highlightMoves);
  const std::vector<TutorialType> kinds = engine::EnumValues<TutorialType>();
  // The place of the kind in the enum's values is the option's index: the third kind selects
  // option 2.
  Dropdown->SetValueSilently(int(std::ranges::find(kinds, data.tutorialType) - kinds.begin()));
  SetPositons(data.positions);
}

// Reads the fields as they stand now; nothing is stored until the panel's StoreSelected passes the
// result to an item.
TutorialData TutorialDataInputGroup::GetData() const {
  TutorialData data;
  data.bubbleTranslationKey = Key->Text();
  data.primaryPosition = ReadPosition(*PrimaryX, *PrimaryY);
  data.secondaryPosition = ReadPosition(*SecondaryX, *SecondaryY);
  data.arrowPosition = ReadPosition(*ArrowX, *ArrowY);
  data.bubblePosition = ReadPosition(*BubbleX, *BubbleY);
  data.arrowAngle = ReadInteger(Angle->Text());
  data.highlightTargets = HighlightTargets->IsOn();
  data.highlightMoves = HighlightMoves->IsOn();
  const std::vector<TutorialType> kinds = engine::EnumValues<TutorialType>();
  const int chosen = Dropdown->Value();
  // An index outside the list of kinds becomes None instead of reading past its end.
  data.tutorialType = chosen >= 0 && chosen < int(kinds.size()) ? kinds[chosen] : TutorialType::None;
  data.positions = GetPosition();
  return data;
}

void TutorialDataInputGroup::SetPositons(const std::vector<TutorialPositionData>& positions) {
  // Shown returns a list of its own, so removing rows does not disturb the loop. The old rows are
  // hidden by the time the new ones are numbered.
  for (const engine::Ref<TutorialPositionDataItem>& item : Shown<TutorialPositionDataItem>(PositionScrollBar))
    item->DestroySelf();
  for (const TutorialPositionData& position : positions) AddPosition(position);
}

std::vector<TutorialPositionData> TutorialDataInputGroup::GetPosition() const {
  std::vector<TutorialPositionData> positions;
  for (const engine::Ref<TutorialPositionDataItem>& item : Shown<TutorialPositionDataItem>(PositionScrollBar))
    positions.push_back(item->GetData());
  return positions;
}

void TutorialDataInputGroup::AddPosition(std::optional<TutorialPositionData> position) {
  const engine::Ref<engine::Node> copy =
      engine::Instantiate(engine::Ref<engine::Node>(PositionTemplate->node), PositionScrollBar);
  // Named before it is activated, so the count does not include the copy: with two rows shown it
  // becomes Position3.
  copy->name = fmt::format("Position{}", Shown<TutorialPositionDataItem>(PositionScrollBar).size() + 1);
  copy->SetActive(true);
  // An added one is empty, and reads as (0, 0).
  if (position) copy->Get<TutorialPositionDataItem>()->SetData(*position);
}

// One step in the list.

void TutorialDataItem::Fields(engine::Archive& a) {
  a("Name", Name);
  a("SelectButton", SelectButton);
  a("UpButton", UpButton);
  a("DownButton", DownButton);
  a("DestoryButton", DestoryButton);
}

void TutorialDataItem::OnAwake() {
  SelectButton->onClick.Subscribe(this, [this] { Select(); });
  UpButton->onClick.Subscribe(this, [this] { Up(); });
  DownButton->onClick.Subscribe(this, [this] { Down(); });
  DestoryButton->onClick.Subscribe(this, [this] { DestroySelf(); });
}

// Takes a copy of the step, and the label is written again because the key may have changed.
void TutorialDataItem::SetData(const TutorialData& data) {
  Data = data;
  ShowName();
}

void TutorialDataItem::ShowName(int place) {
  // Numbered as the steps run; the key is the designer's to read, not a text of the game.
  if (place > 0) number = place;
  Name->SetText(
      fmt::format("{}. {}", number,
                  Data.bubbleTranslationKey.empty() ? std::string(NewStepName) : Data.bubbleTranslationKey));
}

// Needs Panel, which the panel sets on each item right after copying the template.
void TutorialDataItem::Select() { Panel->SetSelected(this); }

// Only gives the name its plain colour back; which step is selected is the panel's to keep.
void TutorialDataItem::Deselect() { Name->color = engine::Color(0.196f, 0.196f, 0.196f, 1); }

void TutorialDataItem::Up() {
  // The template lies first in the list; a step does not move above it.
  const int first = Panel->Items().empty() ? 0 : Panel->Items().front()->node->SiblingIndex();
  // With the template at 0 and steps at 1, 2 and 3, the step at 3 moves to 2 and the one at 1
  // stays.
  if (node->SiblingIndex() <= first) return;
  node->SetSiblingIndex(node->SiblingIndex() - 1);
  // The node's place is the step's place, so the move takes effect in the level only once the list
  // is read again.
  Panel->ItemsChanged();
}

void TutorialDataItem::Down() {
  const auto items = Panel->Items();
  // The last shown step stays where it is.
  if (items.empty() || node->SiblingIndex() >= items.back()->node->SiblingIndex()) return;
  node->SetSiblingIndex(node->SiblingIndex() + 1);
  Panel->ItemsChanged();
}

void TutorialDataItem::DestroySelf() {
  // Hidden before ItemsChanged, so that the list written to the level no longer has this step.
  node->SetActive(false);
  node->Destroy();
  Panel->Deselect();
  Panel->ItemsChanged();
}

// The panel.

void TutorialDataEnteryPanel::Fields(engine::Archive& a) {
  a("ItemTemplate", ItemTemplate);
  a("DataScrollRect", DataScrollRect);
  a("CloseButton", CloseButton);
  a("AddDataButton", AddDataButton);
  a("InputGroup", InputGroup);
  a("MaxLevelInputField", MaxLevelInputField);
}

void TutorialDataEnteryPanel::OnAwake() {
  ItemTemplate->node->SetActive(false);
  CloseButton->onClick.Subscribe(this, [this] { Close(); });
  AddDataButton->onClick.Subscribe(this, [this] { AddDataItem(); });
  // The highest level goes to the level at each change, while a step's fields wait for
  // StoreSelected.
  MaxLevelInputField->onValueChanged.Subscribe(this, [this](const std::string&) {
    ServiceLocator::Instance->EditorLevelManager->Editor().tutorialMaxLevel = GetTutorialMaxLevel();
  });
  Deselect();
  // The panel starts closed.
  node->SetActive(false);
}

// Together with OnDisable this pairs the calls that the tool manager counts: keys and pointer rest
// exactly while the panel is enabled.
void TutorialDataEnteryPanel::OnEnable() { SetTools(false); }

void TutorialDataEnteryPanel::OnDisable() { SetTools(true); }

std::vector<engine::Ref<TutorialDataItem>> TutorialDataEnteryPanel::Items() const {
  return Shown<TutorialDataItem>(DataScrollRect);
}

// Loads the open level's steps and highest level into the panel. It does not activate the node
// itself.
void TutorialDataEnteryPanel::Show() {
  const EditorLevel& editor = ServiceLocator::Instance->EditorLevelManager->Editor();
  SetTutorialData(editor.tutorials);
  SetTutorialMaxLevel(editor.tutorialMaxLevel);
}

// Replaces the whole list. What stands in the fields of the step chosen before is not stored, and
// no step is chosen afterwards.
void TutorialDataEnteryPanel::SetTutorialData(const std::vector<TutorialData>& data) {
  for (const engine::Ref<TutorialDataItem>& item : Items()) {
    item->node->SetActive(false);
    item->node->Destroy();
  }
  for (const TutorialData& step : data) {
    const engine::Ref<engine::Node> copy =
        engine::Instantiate(engine::Ref<engine::Node>(ItemTemplate->node), DataScrollRect);
    copy->SetActive(true);
    const engine::Ref<TutorialDataItem> item = copy->Get<TutorialDataItem>();
    // Set before the item can be clicked, as its buttons all call the panel.
    item->Panel = this;
    item->SetData(step);
  }
  selected = nullptr;
  Deselect();
  // Has to wait until the loop is over: it assigns the level's tutorials, and Show passes that
  // very vector as data, so a call inside the loop would change the list being walked.
  ItemsChanged();
}

// Collects what the items hold. Text still standing in the fields is included only after
// StoreSelected.
std::vector<TutorialData> TutorialDataEnteryPanel::GetTutorialData() const {
  std::vector<TutorialData> data;
  for (const engine::Ref<TutorialDataItem>& item : Items()) data.push_back(item->GetData());
  return data;
}

void TutorialDataEnteryPanel::SetTutorialMaxLevel(int level) {
  MaxLevelInputField->SetTextSilently(std::to_string(level));
}

int TutorialDataEnteryPanel::GetTutorialMaxLevel() const { return ReadInteger(MaxLevelInputField->Text()); }

void TutorialDataEnteryPanel::AddDataItem() {
  TutorialData step;
  // A new step starts with all four positions at (1, 1), so that none of their fields is empty.
  step.primaryPosition = step.secondaryPosition = step.arrowPosition = step.bubblePosition =
      TutorialPositionData{.x = 1, .y = 1};
  const engine::Ref<engine::Node> copy =
      engine::Instantiate(engine::Ref<engine::Node>(ItemTemplate->node), DataScrollRect);
  copy->SetActive(true);
  const engine::Ref<TutorialDataItem> item = copy->Get<TutorialDataItem>();
  item->Panel = this;
  item->SetData(step);
  // First the new step gets its number and its place in the level, then SetSelected stores the
  // step edited before and opens this one.
  ItemsChanged();
  SetSelected(item);
}

void TutorialDataEnteryPanel::StoreSelected() {
  // Nothing to store when no step is chosen or the chosen one has been removed.
  if (!selected || !selected->node->IsActiveSelf()) return;
  selected->SetData(InputGroup->GetData());
  // The list shows the key just typed, and the level receives the step.
  ItemsChanged();
}

void TutorialDataEnteryPanel::SetSelected(const engine::Ref<TutorialDataItem>& item) {
  // Must run while selected is still the old step; after the change the old step's fields would be
  // written into the new one. Choosing the same step again stores it and shows it again.
  StoreSelected();
  for (const engine::Ref<TutorialDataItem>& each : Items()) each->Deselect();
  selected = item;
  InputGroup->node->SetActive(true);
  InputGroup->SetData(item->GetData());
  if (const engine::Ref<engine::Label> name = item->node->GetInChildren<engine::Label>())
    name->color = engine::Color(0, 0.55f, 0.75f, 1);
}

// Drops the selection without storing the fields, as a removed step needs; a caller that wants
// them kept calls StoreSelected first.
void TutorialDataEnteryPanel::Deselect() {
  selected = nullptr;
  InputGroup->node->SetActive(false);
}

void TutorialDataEnteryPanel::Close() {
  // Stored while the fields still show the step. Deactivating the node then gives the tools back
  // through OnDisable.
  StoreSelected();
  node->SetActive(false);
}

// Numbers the shown items from 1 and then writes the list. When the second of three steps is
// removed, the third becomes Step2 and its label starts with "2.".
void TutorialDataEnteryPanel::ItemsChanged() {
  const std::vector<engine::Ref<TutorialDataItem>> items = Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i]->node->name = fmt::format("Step{}", i + 1);
    items[i]->ShowName(int(i) + 1);
  }
  ServiceLocator::Instance->EditorLevelManager->Editor().tutorials = GetTutorialData();
}

}  // namespace Match3Editor
