/*
 * Connects the side panels' controls with the level being edited. A panel's Show copies the level
 * into the controls, and handlers attached in OnAwake copy edits back. Rows are matched to the
 * level's lists by position, except boosters, which are matched by type. The showing flag
 * separates the two directions: while it is set, the guarded handlers leave the level alone. The
 * panel for a new level keeps no data of its own and hands its two slider values to the level
 * manager.
 */
#include "editor/ui/SidePanels.h"

#include "editor/model/EditorLevel.h"
#include "editor/ui/EditorLevelManager.h"
#include "editor/ui/ServiceLocator.h"
#include "editor/ui/TargetDropdown.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Match3Editor {

using namespace Match3;

ENGINE_COMPONENT(DropSetMenu);
ENGINE_COMPONENT(DisabledBoosterToggle);
ENGINE_COMPONENT(MultiBoardPanelInputGroup);
ENGINE_COMPONENT(PropertyPanels);
ENGINE_COMPONENT(MultiBoardPanelView);
ENGINE_COMPONENT(NewLevelPanel);

namespace {

// Looked up at each call and not stored, so a handler works on the level that the manager holds
// when the handler runs.
EditorLevel& Editor() { return ServiceLocator::Instance->EditorLevelManager->Editor(); }

// A missing picture falls back to the default one.
std::shared_ptr<engine::Sprite> SpriteOf(const std::string& name) {
  if (auto sprite = engine::Assets::Find<engine::Sprite>(name)) return sprite;
  return engine::Assets::Find<engine::Sprite>(ToolData::DefaultAlphaSprite);
}

// The option's index is the picture's number: option 3 shows "Textures/Match3Backgrounds/bg3".
std::string BackgroundPicture(int index) { return fmt::format("Textures/Match3Backgrounds/bg{}", index); }

}  // namespace

// Goals, weights, background and boosters.

void PropertyPanels::Fields(engine::Archive& a) {
  a("LimitInput", LimitInput);
  a("BoosterActivationMoveInput", BoosterActivationMoveInput);
  a("TargetRows", TargetRows);
  a("DropSetRows", DropSetRows);
  a("BackgroundDropdown", BackgroundDropdown);
  a("BoosterToggles", BoosterToggles);
}

void PropertyPanels::OnAwake() {
  // The level reads the typed text first, then the box is rewritten from the stored limit, so it
  // shows what was kept and not what was typed. The booster move below works the same way.
  LimitInput->onEndEdit.Subscribe(this, [this](const std::string& text) {
    Editor().targets.EndLimitEdit(text);
    LimitInput->SetTextSilently(std::to_string(Editor().targets.Limit));
  });
  BoosterActivationMoveInput->onEndEdit.Subscribe(this, [this](const std::string& text) {
    Editor().targets.EndBoosterMoveEdit(text);
    BoosterActivationMoveInput->SetTextSilently(std::to_string(Editor().targets.BoosterActivationMove));
  });
  const std::vector<engine::Ref<DropSetMenu>> drops = DropSetRows->GetAllInChildren<DropSetMenu>(true);
  for (std::size_t i = 0; i < drops.size(); ++i) {
    // The handler keeps the row's index, which ties the row to the drop set at the same place: the
    // third row edits _dropSets[2]. Changing the order of the rows in the scene changes which
    // weight each one edits.
    drops[i]->onWeightChanged.Subscribe(this, [this, i, row = drops[i]] {
      // Rows beyond the level's drop sets have nothing to write to.
      if (showing || i >= Editor().dropSets._dropSets.size()) return;
      Editor().dropSets.SetWeight(i, std::to_string(row->GetValue()));
      // One weight changes the other colours' shares too, so the rows are all refreshed.
      ShowShares();
    });
  }
  std::vector<std::string> backgrounds;
  for (std::size_t i = 0; i < BackgroundDropdown->Options().size(); ++i)
    backgrounds.push_back(BackgroundPicture(int(i)));
  BackgroundDropdown->SetPictures(std::move(backgrounds));
  BackgroundDropdown->onValueChanged.Subscribe(this, [this](int index) {
    // While the panel is being filled only the picture changes, as the index has just come from
    // the level.
    if (!showing) Editor().backgroundId = index;
    if (const engine::Ref<engine::Node> background = engine::Scenes::FindNode("EditorBackground"))
      background->Get<engine::Image>()->SetSprite(SpriteOf(BackgroundPicture(index)));
  });
  for (const engine::Ref<DisabledBoosterToggle>& toggle :
       BoosterToggles->GetAllInChildren<DisabledBoosterToggle>(true)) {
    toggle->Toggle->onValueChanged.Subscribe(this, [this, toggle](bool on) {
      if (showing) return;
      // The binding is a reference, so assigning to allowed changes the level's own entry.
      for (auto& [type, allowed] : Editor().disabledBoosters.Toggles) {
        if (type == toggle->GetBoosterType()) allowed = on;
      }
    });
  }
}

void PropertyPanels::ShowShares() {
  const std::vector<engine::Ref<DropSetMenu>> drops = DropSetRows->GetAllInChildren<DropSetMenu>(true);
  const DropSets& sets = Editor().dropSets;
  for (std::size_t i = 0; i < drops.size() && i < sets._dropSets.size(); ++i)
    drops[i]->SetRealText(sets._dropSets[i].share);
}

void PropertyPanels::Show() {
  EditorLevel& editor = Editor();
  // Must be set before the first control is filled and cleared after the last, or a change event
  // raised in between would write back into the level.
  showing = true;
  LimitInput->SetTextSilently(std::to_string(editor.targets.Limit));
  BoosterActivationMoveInput->SetTextSilently(std::to_string(editor.targets.BoosterActivationMove));
  const std::vector<engine::Ref<TargetDropdown>> targets = TargetRows->GetAllInChildren<TargetDropdown>(true);
  // Each row gets a pointer into the level's own list and edits the goal in place. Show has to run
  // again when that list is replaced or resized, since the old pointers would dangle. Rows past
  // the end get null and then ignore edits.
  for (std::size_t i = 0; i < targets.size(); ++i)
    targets[i]->SetData(i < editor.targets.rows.size() ? &editor.targets.rows[i] : nullptr);
  const std::vector<engine::Ref<DropSetMenu>> drops = DropSetRows->GetAllInChildren<DropSetMenu>(true);
  for (std::size_t i = 0; i < drops.size() && i < editor.dropSets._dropSets.size(); ++i)
    drops[i]->SetValues(editor.dropSets._dropSets[i].dropType, float(editor.dropSets._dropSets[i].weight));
  ShowShares();
  // Not a silent setter, unlike those above: the background's change handler is what puts the
  // picture on the scene.
  BackgroundDropdown->SetValue(editor.backgroundId);
  for (const engine::Ref<DisabledBoosterToggle>& toggle :
       BoosterToggles->GetAllInChildren<DisabledBoosterToggle>(true)) {
    for (const auto& [type, allowed] : editor.disabledBoosters.Toggles) {
      if (type == toggle->GetBoosterType()) toggle->SetValue(allowed);
    }
  }
  showing = false;
}

// A colour's weight.

void DropSetMenu::Fields(engine::Archive& a) {
  a("Input", Input);
  a("RealText", RealText);
  a("Image", Image);
}

void DropSetMenu::OnAwake() {
  Input->onValueChanged.Subscribe(this, [this](const std::string& text) {
    // The box is corrected while typing: "150" becomes "100". The silent write keeps this handler
    // from calling itself, and it comes before the event because listeners read the weight back
    // from the box through GetValue.
    Input->SetTextSilently(std::to_string(std::clamp(ReadInteger(text), 0, 100)));
    onWeightChanged.FireProtected();
  });
}

// Fills the row without raising onWeightChanged. The weight loses any fraction: 12.7 is shown as
// 12.
void DropSetMenu::SetValues(Match3::DropType dropType, float weight) {
  DropType = dropType;
  Input->SetTextSilently(std::to_string(int(weight)));
  Image->SetSprite(SpriteOf(fmt::format("pieces/color{}", int(dropType))));
}

int DropSetMenu::GetValue() const {
  // Spaces around the number are cut first, so " 40 " reads as 40.
  if (const auto value = engine::ParseNumber<int>(engine::Trim(Input->Text()))) return *value;
  engine::Log::Error(fmt::format("Drop value parse failed. Default value is {}", 0));
  return 0;
}

void DropSetMenu::SetRealText(int share) {
  RealText->SetText(fmt::format("{}%", share));
  Image->color = share != 0 ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1);
}

// A booster that the level allows.

void DisabledBoosterToggle::Fields(engine::Archive& a) { a("Toggle", Toggle); }

void DisabledBoosterToggle::OnAwake() {
  // The node's name has to spell a BoosterType value. With any other name the type is None, so
  // renaming the node breaks its link to the level's entry.
  BoosterType = engine::ParseEnum<Match3::BoosterType>(node->name).value_or(Match3::BoosterType::None);
  // A toggle set in the scene data wins; the search among the children is the fallback.
  if (!Toggle) Toggle = node->GetInChildren<engine::Toggle>();
}

void DisabledBoosterToggle::SetValue(bool on) { Toggle->SetOnSilently(on); }

bool DisabledBoosterToggle::GetValue() const { return Toggle->IsOn(); }

// One board area.

void MultiBoardPanelInputGroup::Fields(engine::Archive& a) {
  a("EnableToggle", EnableToggle);
  a("SeperatedToggle", SeperatedToggle);
  a("StartX", StartX);
  a("StartY", StartY);
  a("EndX", EndX);
  a("EndY", EndY);
}

// The silent setters keep the panel from reading the rows back while they are only partly filled.
void MultiBoardPanelInputGroup::SetData(const MultiBoardPanel::InputGroup& group) {
  StartX->SetTextSilently(group.startX);
  StartY->SetTextSilently(group.startY);
  EndX->SetTextSilently(group.endX);
  EndY->SetTextSilently(group.endY);
  EnableToggle->SetOnSilently(group.enabled);
  SeperatedToggle->SetOnSilently(group.separated);
}

// The corners are passed on as text, with no check or conversion here.
void MultiBoardPanelInputGroup::GetData(MultiBoardPanel::InputGroup& group) const {
  group.startX = StartX->Text();
  group.startY = StartY->Text();
  group.endX = EndX->Text();
  group.endY = EndY->Text();
  group.enabled = EnableToggle->IsOn();
  group.separated = SeperatedToggle->IsOn();
}

// Board areas.

void MultiBoardPanelView::Fields(engine::Archive& a) {
  a("Rows", Rows);
  a("CloseButton", CloseButton);
}

void MultiBoardPanelView::OnAwake() {
  CloseButton->onClick.Subscribe(this, [this] { node->SetActive(false); });
  for (const engine::Ref<MultiBoardPanelInputGroup>& row :
       Rows->GetAllInChildren<MultiBoardPanelInputGroup>(true)) {
    // A change in one field makes Read copy all the rows, so the handlers need not know which row
    // they belong to.
    for (const auto& field : {row->StartX, row->StartY, row->EndX, row->EndY})
      field->onValueChanged.Subscribe(this, [this](const std::string&) { Read(); });
    for (const auto& toggle : {row->EnableToggle, row->SeperatedToggle})
      toggle->onValueChanged.Subscribe(this, [this](bool) { Read(); });
  }
  // The panel hides itself once its handlers are attached.
  node->SetActive(false);
}

void MultiBoardPanelView::Read() {
  // A read in the middle of Show would copy rows still holding old values over the level's areas.
  if (showing) return;
  std::vector<MultiBoardPanel::InputGroup>& groups = Editor().boardAreas.InputGroups;
  const std::vector<engine::Ref<MultiBoardPanelInputGroup>> rows =
      Rows->GetAllInChildren<MultiBoardPanelInputGroup>(true);
  // Stops at the shorter list: an area without a row keeps its values, and a row without an area
  // is not read.
  for (std::size_t i = 0; i < rows.size() && i < groups.size(); ++i) rows[i]->GetData(groups[i]);
}

void MultiBoardPanelView::Show() {
  showing = true;
  const std::vector<MultiBoardPanel::InputGroup>& groups = Editor().boardAreas.InputGroups;
  const std::vector<engine::Ref<MultiBoardPanelInputGroup>> rows =
      Rows->GetAllInChildren<MultiBoardPanelInputGroup>(true);
  for (std::size_t i = 0; i < rows.size() && i < groups.size(); ++i) rows[i]->SetData(groups[i]);
  showing = false;
}

// A new level.

void NewLevelPanel::Fields(engine::Archive& a) {
  a("WidthSlider", WidthSlider);
  a("HeightSlider", HeightSlider);
  a("CreateButton", CreateButton);
  a("CancelButton", CancelButton);
  a("ButtonText", ButtonText);
}

void NewLevelPanel::OnAwake() {
  // The slider fields are plain components, so the slider itself is fetched from the node each
  // time.
  for (const auto& slider : {WidthSlider, HeightSlider})
    slider->node->Get<engine::Slider>()->onValueChanged.Subscribe(this, [this](float) { ShowSize(); });
  CreateButton->onClick.Subscribe(this, [this] {
    // The conversion to int cuts the fraction, 8.9 to 8. ShowSize converts in the same way, so the
    // size on the button is the size that is created.
    ServiceLocator::Instance->EditorLevelManager->New(
        int(WidthSlider->node->Get<engine::Slider>()->Value()),
        int(HeightSlider->node->Get<engine::Slider>()->Value()));
  });
  CancelButton->onClick.Subscribe(this, [this] { node->SetActive(false); });
  ShowSize();
  node->SetActive(false);
}

void NewLevelPanel::ShowSize() {
  // Sliders at 8 and 9 give "Create8x9".
  ButtonText->SetText(fmt::format("Create{}x{}", int(WidthSlider->node->Get<engine::Slider>()->Value()),
                                  int(HeightSlider->node->Get<engine::Slider>()->Value())));
}

}  // namespace Match3Editor
