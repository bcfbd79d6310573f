#include "editor/ui/SidePanels.h"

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
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Match3Editor {

using namespace Match3;

ENGINE_COMPONENT(PropertyPanels);
ENGINE_COMPONENT(MultiBoardPanelView);
ENGINE_COMPONENT(TutorialDataEnteryPanel);
ENGINE_COMPONENT(NewLevelPanel);

namespace {

EditorLevel& Editor() { return ServiceLocator::Instance->EditorLevelManager->Editor(); }

std::shared_ptr<engine::Sprite> SpriteOf(const std::string& name) {
  if (auto sprite = engine::Assets::Find<engine::Sprite>(name)) return sprite;
  return engine::Assets::Find<engine::Sprite>(ToolData::DefaultAlphaSprite);
}

// A picture for every kind of goal.
std::string TargetSprite(TargetType type) {
  using enum TargetType;
  switch (type) {
    case Color1:
    case Color2:
    case Color3:
    case Color4:
    case Color5:
    case Color6:
      return fmt::format("pieces/color{}", int(type));
    case CookieAnimal1:
    case AnyCookie:
      return "pieces/teacup";
    case Gnome:
      return "board/goal_gnome";
    case Bomb:
      return "pieces/bomb";
    case Firework:
      return "pieces/firework";
    case Rainbow:
      return "pieces/rainbow";
    case Plane:
      return "pieces/plane";
    case AnyPowerUp:
      return "pieces/bomb_and_firework";
    case Almond:
      return "pieces/almond";
    case Box:
      return "board/Box1";
    case Biscuit:
      return "board/Biscuit1";
    case Chain:
      return "board/Chain1";
    case Candle:
      return "board/Candle1";
    case Coconut:
      return "board/Coconut1";
    case IceCube:
      return "board/IceCube1";
    case Breadster:
      return "board/BreadsterSingle";
    case Cupcake:
      return "board/cupcake";
    case Honey:
      return "board/Honey1";
    case IceCream:
      return "board/IceCream1";
    case IceCreamSpecial:
      return "board/IceCreamSpecial1";
    case Jam:
      return "board/Jam1";
    case Carpet:
      return "board/carpet";
    case Smoothie:
      return "board/smoothie1";
    case Pie:
      return "board/pie1";
    case Bowl:
      return "board/Bowl1";
    case PopCorn:
      return "board/PopCorn1";
    default:
      return ToolData::DefaultAlphaSprite;
  }
}

TargetType Step(TargetType type, int step) {
  const std::vector<TargetType> values = engine::EnumValues<TargetType>();
  const auto at = std::ranges::find(values, type);
  const int index = at == values.end() ? 0 : int(at - values.begin());
  return values[(index + step + values.size()) % values.size()];
}

void DisableShortcuts(bool disabled) {
  if (ServiceLocator::Instance && ServiceLocator::Instance->ShortcutManager)
    ServiceLocator::Instance->ShortcutManager->SetEnabled(!disabled);
}

engine::Ref<engine::InputField> Field(const engine::Ref<engine::Node>& row, std::string_view name) {
  return row->FindDeep(name)->Get<engine::InputField>();
}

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
  LimitInput->onEndEdit.Subscribe(this, [this](const std::string& text) {
    Editor().targets.EndLimitEdit(text);
    LimitInput->SetTextSilently(std::to_string(Editor().targets.Limit));
  });
  BoosterActivationMoveInput->onEndEdit.Subscribe(this, [this](const std::string& text) {
    Editor().targets.EndBoosterMoveEdit(text);
    BoosterActivationMoveInput->SetTextSilently(std::to_string(Editor().targets.BoosterActivationMove));
  });
  const std::vector<engine::Ref<engine::Node>> rows = TargetRows->Children();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (const auto& [name, step] : {std::pair{"Previous", -1}, {"Next", 1}}) {
      rows[i]->FindDeep(name)->Get<engine::Button>()->onClick.Subscribe(this, [this, i, step] {
        TargetData& target = Editor().targets.rows.at(i);
        target.type = Step(target.type, step);
        ShowTarget(i);
      });
    }
    Field(rows[i], "Goal")->onValueChanged.Subscribe(this, [this, i](const std::string& text) {
      if (showing) return;
      Editor().targets.rows.at(i).goal = TargetArea::ReadGoal(text);
      ShowTarget(i);
    });
  }
  const std::vector<engine::Ref<engine::Node>> drops = DropSetRows->Children();
  for (std::size_t i = 0; i < drops.size(); ++i) {
    Field(drops[i], "Weight")->onValueChanged.Subscribe(this, [this, i](const std::string& text) {
      if (showing) return;
      Editor().dropSets.SetWeight(i, text);
      ShowShares();
    });
  }
  BackgroundDropdown->onValueChanged.Subscribe(this, [this](int index) {
    if (!showing) Editor().backgroundId = index;
    if (const engine::Ref<engine::Node> background = engine::Scenes::FindNode("EditorBackground"))
      background->Get<engine::Image>()->SetSprite(
          SpriteOf(fmt::format("Textures/Match3Backgrounds/bg{}", index)));
  });
  const std::vector<engine::Ref<engine::Node>> toggles = BoosterToggles->Children();
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    toggles[i]->GetInChildren<engine::Toggle>()->onValueChanged.Subscribe(this, [this, i](bool on) {
      if (!showing && i < Editor().disabledBoosters.Toggles.size())
        Editor().disabledBoosters.Toggles[i].second = on;
    });
  }
}

void PropertyPanels::ShowTarget(std::size_t row) {
  const TargetData& target = Editor().targets.rows.at(row);
  const engine::Ref<engine::Node> node = TargetRows->Child(int(row));
  showing = true;
  node->FindDeep("Icon")->Get<engine::Image>()->SetSprite(SpriteOf(TargetSprite(target.type)));
  node->FindDeep("Name")->Get<engine::Label>()->SetText(engine::EnumName(target.type));
  Field(node, "Goal")->SetTextSilently(std::to_string(target.goal));
  showing = false;
}

void PropertyPanels::ShowShares() {
  const std::vector<engine::Ref<engine::Node>> drops = DropSetRows->Children();
  const DropSets& sets = Editor().dropSets;
  for (std::size_t i = 0; i < drops.size() && i < sets._dropSets.size(); ++i) {
    const DropSets::Row& row = sets._dropSets[i];
    drops[i]->FindDeep("Share")->Get<engine::Label>()->SetText(fmt::format("{}%", row.share));
    const engine::Ref<engine::Image> icon = drops[i]->FindDeep("Icon")->Get<engine::Image>();
    icon->SetSprite(SpriteOf(fmt::format("pieces/color{}", int(row.dropType))));
    icon->color = row.lit ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1);
  }
}

void PropertyPanels::Show() {
  EditorLevel& editor = Editor();
  showing = true;
  LimitInput->SetTextSilently(std::to_string(editor.targets.Limit));
  BoosterActivationMoveInput->SetTextSilently(std::to_string(editor.targets.BoosterActivationMove));
  for (std::size_t i = 0; i < editor.targets.rows.size() && i < std::size_t(TargetRows->ChildCount()); ++i)
    ShowTarget(i);
  showing = true;
  const std::vector<engine::Ref<engine::Node>> drops = DropSetRows->Children();
  for (std::size_t i = 0; i < drops.size() && i < editor.dropSets._dropSets.size(); ++i)
    Field(drops[i], "Weight")->SetTextSilently(std::to_string(editor.dropSets._dropSets[i].weight));
  ShowShares();
  BackgroundDropdown->SetValue(editor.backgroundId);
  const std::vector<engine::Ref<engine::Node>> toggles = BoosterToggles->Children();
  for (std::size_t i = 0; i < toggles.size() && i < editor.disabledBoosters.Toggles.size(); ++i)
    toggles[i]->GetInChildren<engine::Toggle>()->SetOnSilently(editor.disabledBoosters.Toggles[i].second);
  showing = false;
}

// Board areas.

void MultiBoardPanelView::Fields(engine::Archive& a) {
  a("Rows", Rows);
  a("CloseButton", CloseButton);
}

void MultiBoardPanelView::OnAwake() {
  CloseButton->onClick.Subscribe(this, [this] { node->SetActive(false); });
  for (const engine::Ref<engine::Node>& row : Rows->Children()) {
    for (const char* name : {"StartX", "StartY", "EndX", "EndY"})
      Field(row, name)->onValueChanged.Subscribe(this, [this](const std::string&) { Read(); });
    for (const char* name : {"Enable", "Separated"})
      row->FindDeep(name)->Get<engine::Toggle>()->onValueChanged.Subscribe(this, [this](bool) { Read(); });
  }
  node->SetActive(false);
}

void MultiBoardPanelView::OnEnable() {
  DisableShortcuts(true);
  if (ServiceLocator::Instance) ServiceLocator::Instance->ToolManager->TurnOff();
}

void MultiBoardPanelView::OnDisable() {
  DisableShortcuts(false);
  if (ServiceLocator::Instance && ServiceLocator::Instance->ToolManager)
    ServiceLocator::Instance->ToolManager->TurnOn();
}

void MultiBoardPanelView::Read() {
  if (showing) return;
  std::vector<MultiBoardPanel::InputGroup>& groups = Editor().boardAreas.InputGroups;
  const std::vector<engine::Ref<engine::Node>> rows = Rows->Children();
  for (std::size_t i = 0; i < rows.size() && i < groups.size(); ++i) {
    groups[i].startX = Field(rows[i], "StartX")->Text();
    groups[i].startY = Field(rows[i], "StartY")->Text();
    groups[i].endX = Field(rows[i], "EndX")->Text();
    groups[i].endY = Field(rows[i], "EndY")->Text();
    groups[i].enabled = rows[i]->FindDeep("Enable")->Get<engine::Toggle>()->IsOn();
    groups[i].separated = rows[i]->FindDeep("Separated")->Get<engine::Toggle>()->IsOn();
  }
}

void MultiBoardPanelView::Show() {
  showing = true;
  const std::vector<MultiBoardPanel::InputGroup>& groups = Editor().boardAreas.InputGroups;
  const std::vector<engine::Ref<engine::Node>> rows = Rows->Children();
  for (std::size_t i = 0; i < rows.size() && i < groups.size(); ++i) {
    Field(rows[i], "StartX")->SetTextSilently(groups[i].startX);
    Field(rows[i], "StartY")->SetTextSilently(groups[i].startY);
    Field(rows[i], "EndX")->SetTextSilently(groups[i].endX);
    Field(rows[i], "EndY")->SetTextSilently(groups[i].endY);
    rows[i]->FindDeep("Enable")->Get<engine::Toggle>()->SetOnSilently(groups[i].enabled);
    rows[i]->FindDeep("Separated")->Get<engine::Toggle>()->SetOnSilently(groups[i].separated);
  }
  showing = false;
}

// Tutorials.

namespace {

const char* const singleNames[] = {"PrimaryX", "PrimaryY", "SecondaryX", "SecondaryY",
                                   "ArrowX",   "ArrowY",   "BubbleX",    "BubbleY"};

std::string Show(const std::optional<TutorialPositionData>& position, bool y) {
  // An absent position shows as two empty fields.
  return position ? std::to_string(y ? position->y : position->x) : "";
}

}  // namespace

void TutorialDataEnteryPanel::Fields(engine::Archive& a) {
  a("List", List);
  a("ItemTemplate", ItemTemplate);
  a("CloseButton", CloseButton);
  a("AddDataButton", AddDataButton);
  a("UpButton", UpButton);
  a("DownButton", DownButton);
  a("DestoryButton", DestoryButton);
  a("MaxLevelInputField", MaxLevelInputField);
  a("InputGroup", InputGroup);
  a("Dropdown", Dropdown);
  a("Key", Key);
  a("Positions", Positions);
  a("Singles", Singles);
  a("Angle", Angle);
  a("HighlightTargets", HighlightTargets);
  a("HighlightMoves", HighlightMoves);
}

void TutorialDataEnteryPanel::OnAwake() {
  ItemTemplate->node->SetActive(false);
  CloseButton->onClick.Subscribe(this, [this] { Close(); });
  AddDataButton->onClick.Subscribe(this, [this] { AddDataItem(); });
  UpButton->onClick.Subscribe(this, [this] {
    std::vector<TutorialData>& steps = Editor().tutorials;
    if (selected <= 0 || selected >= int(steps.size())) return;
    StoreSelected();
    std::swap(steps[selected], steps[selected - 1]);
    --selected;
    ShowList();
  });
  DownButton->onClick.Subscribe(this, [this] {
    std::vector<TutorialData>& steps = Editor().tutorials;
    if (selected < 0 || selected + 1 >= int(steps.size())) return;
    StoreSelected();
    std::swap(steps[selected], steps[selected + 1]);
    ++selected;
    ShowList();
  });
  DestoryButton->onClick.Subscribe(this, [this] {
    std::vector<TutorialData>& steps = Editor().tutorials;
    if (selected < 0 || selected >= int(steps.size())) return;
    steps.erase(steps.begin() + selected);
    Deselect();
    ShowList();
  });
  MaxLevelInputField->onValueChanged.Subscribe(
      this, [](const std::string& text) { Editor().tutorialMaxLevel = ReadInteger(text); });
  node->SetActive(false);
}

void TutorialDataEnteryPanel::OnEnable() {
  DisableShortcuts(true);
  if (ServiceLocator::Instance) ServiceLocator::Instance->ToolManager->TurnOff();
}

void TutorialDataEnteryPanel::OnDisable() {
  DisableShortcuts(false);
  if (ServiceLocator::Instance && ServiceLocator::Instance->ToolManager)
    ServiceLocator::Instance->ToolManager->TurnOn();
}

void TutorialDataEnteryPanel::Show() {
  MaxLevelInputField->SetTextSilently(std::to_string(Editor().tutorialMaxLevel));
  Deselect();
  ShowList();
}

void TutorialDataEnteryPanel::ShowList() {
  for (const engine::Ref<engine::Node>& child : List->Children()) {
    if (child != ItemTemplate->node) child->Destroy();
  }
  const std::vector<TutorialData>& steps = Editor().tutorials;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const engine::Ref<engine::Node> item =
        engine::Instantiate(engine::Ref<engine::Node>(ItemTemplate->node), List);
    item->name = fmt::format("Step{}", i + 1);
    item->SetActive(true);
    const std::string& key = steps[i].bubbleTranslationKey;
    item->GetInChildren<engine::Label>()->SetText(fmt::format(
        "{}{}. {}", int(i) == selected ? "> " : "", i + 1, key.empty() ? "New Tutorial Step" : key));
    item->Get<engine::Button>()->onClick.Subscribe(this, [this, i] { SetSelected(int(i)); });
  }
}

void TutorialDataEnteryPanel::AddDataItem() {
  TutorialData step;
  step.primaryPosition = step.secondaryPosition = step.arrowPosition = step.bubblePosition =
      TutorialPositionData{.x = 1, .y = 1};
  Editor().tutorials.push_back(step);
  SetSelected(int(Editor().tutorials.size()) - 1);
}

void TutorialDataEnteryPanel::StoreSelected() {
  std::vector<TutorialData>& steps = Editor().tutorials;
  if (selected < 0 || selected >= int(steps.size())) return;
  TutorialData& step = steps[selected];
  step.bubbleTranslationKey = Key->Text();
  step.tutorialType = TutorialType(Dropdown->Value());
  step.positions.clear();
  for (const std::string_view pair : engine::Split(Positions->Text())) {
    const auto comma = pair.find(',');
    if (comma == pair.npos) continue;
    step.positions.push_back({.x = ReadInteger(std::string(pair.substr(0, comma))),
                              .y = ReadInteger(std::string(pair.substr(comma + 1)))});
  }
  std::optional<TutorialPositionData>* singles[] = {&step.primaryPosition, &step.secondaryPosition,
                                                    &step.arrowPosition, &step.bubblePosition};
  for (int i = 0; i < 4; ++i) {
    *singles[i] = TutorialPositionData{.x = ReadInteger(Field(Singles, singleNames[2 * i])->Text()),
                                       .y = ReadInteger(Field(Singles, singleNames[2 * i + 1])->Text())};
  }
  step.arrowAngle = ReadInteger(Angle->Text());
  step.highlightTargets = HighlightTargets->IsOn();
  step.highlightMoves = HighlightMoves->IsOn();
}

void TutorialDataEnteryPanel::SetSelected(int index) {
  StoreSelected();
  selected = index;
  InputGroup->SetActive(true);
  ShowInputs();
  ShowList();
}

void TutorialDataEnteryPanel::ShowInputs() {
  const TutorialData& step = Editor().tutorials.at(selected);
  Key->SetTextSilently(step.bubbleTranslationKey);
  Dropdown->SetValueSilently(int(step.tutorialType));
  std::string positions;
  for (const TutorialPositionData& position : step.positions)
    positions += fmt::format("{}{},{}", positions.empty() ? "" : " ", position.x, position.y);
  Positions->SetTextSilently(positions);
  const std::optional<TutorialPositionData>* singles[] = {&step.primaryPosition, &step.secondaryPosition,
                                                          &step.arrowPosition, &step.bubblePosition};
  for (int i = 0; i < 4; ++i) {
    Field(Singles, singleNames[2 * i])->SetTextSilently(Match3Editor::Show(*singles[i], false));
    Field(Singles, singleNames[2 * i + 1])->SetTextSilently(Match3Editor::Show(*singles[i], true));
  }
  Angle->SetTextSilently(std::to_string(step.arrowAngle));
  HighlightTargets->SetOnSilently(step.highlightTargets);
  HighlightMoves->SetOnSilently(step.highlightMoves);
}

void TutorialDataEnteryPanel::Deselect() {
  selected = -1;
  InputGroup->SetActive(false);
}

void TutorialDataEnteryPanel::Close() {
  StoreSelected();
  node->SetActive(false);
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
  for (const auto& slider : {WidthSlider, HeightSlider})
    slider->node->Get<engine::Slider>()->onValueChanged.Subscribe(this, [this](float) { ShowSize(); });
  CreateButton->onClick.Subscribe(this, [this] {
    ServiceLocator::Instance->EditorLevelManager->New(
        int(WidthSlider->node->Get<engine::Slider>()->Value()),
        int(HeightSlider->node->Get<engine::Slider>()->Value()));
  });
  CancelButton->onClick.Subscribe(this, [this] { node->SetActive(false); });
  ShowSize();
  node->SetActive(false);
}

void NewLevelPanel::ShowSize() {
  ButtonText->SetText(fmt::format("Create{}x{}", int(WidthSlider->node->Get<engine::Slider>()->Value()),
                                  int(HeightSlider->node->Get<engine::Slider>()->Value())));
}

}  // namespace Match3Editor
