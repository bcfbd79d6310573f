/*
 * Builds one button per palette entry and keeps the chosen entry's index together with copies of
 * its tool and rubber. A click runs through ClickTool to SetCurrentTool, which takes the copies,
 * moves the frame and has RefreshLimitArea show what belongs to that tool. The palette entries
 * belong to the open level and are the master: an edit changes the entry first and is then copied
 * back. OnAwake gathers the pointer buttons and OnStart builds the palette, so the level manager
 * must be reachable through the service locator by then. The tip is written anew on each update.
 */
#include "editor/ui/ToolManager.h"

#include "editor/model/DataMaps.h"
#include "editor/model/EditorLevel.h"
#include "editor/ui/BoardView.h"
#include "editor/ui/EditorLevelManager.h"
#include "editor/ui/PointerButton.h"
#include "editor/ui/ServiceLocator.h"
#include "editor/ui/ShortcutManager.h"
#include "editor/ui/SmoothieButton.h"
#include "editor/ui/SpawnPatternPanel.h"
#include "editor/ui/TargetDropdown.h"
#include "editor/ui/ToolOptionEdits.h"
#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Match3Editor {

using namespace Match3;

ENGINE_COMPONENT(ToolManager);

namespace {

// A name that finds no sprite gets the default one, so that an entry without a picture of its own
// still has something to show.
std::shared_ptr<engine::Sprite> SpriteOf(const std::string& name) {
  if (auto sprite = engine::Assets::Find<engine::Sprite>(name)) return sprite;
  return engine::Assets::Find<engine::Sprite>(ToolData::DefaultAlphaSprite);
}

}  // namespace

void ToolManager::Fields(engine::Archive& a) {
  a("PaletteContent", PaletteContent);
  a("ToolButtonTemplate", ToolButtonTemplate);
  a("PointerRow", PointerRow);
  a("DefaultButton", DefaultButton);
  a("ToolNameText", ToolNameText);
  a("LimitArea", LimitArea);
  a("OptionArea", OptionArea);
  a("Border", Border);
  a("PointerBorder", PointerBorder);
  a("SmoothieSlots", SmoothieSlots);
  a("ClothTarget", ClothTarget);
}

// Looked up at each call and returned by reference, so a write through it changes the open level's
// own palette.
Palette& ToolManager::GetPalette() const {
  return ServiceLocator::Instance->EditorLevelManager->Editor().palette;
}

// Throws when the index lies outside the palette, through at().
PaletteEntry& ToolManager::CurrentEntry() const { return GetPalette().entries.at(currentIndex); }

void ToolManager::OnAwake() {
  engine::Time::SetTargetFrameRate(60);
  // The template only serves to be copied; BuildPalette activates the copies.
  ToolButtonTemplate->node->SetActive(false);
  pointerButtons = PointerRow->GetAllInChildren<PointerButton>();
}

void ToolManager::OnStart() {
  // The buttons come before SetCurrentTool(0), which puts the frame round the first of them.
  BuildPalette();
  DefaultButton->Click();
  SetCurrentTool(0);
}

void ToolManager::BuildPalette() {
  const Palette& palette = GetPalette();
  const std::vector<ToolButtonGroup> groups = Groups();
  for (std::size_t i = 0; i < palette.entries.size(); ++i) {
    const engine::Ref<engine::Node> copy =
        engine::Instantiate(engine::Ref<engine::Node>(ToolButtonTemplate->node), PaletteContent->node);
    copy->name = palette.entries[i].tool.Name;
    copy->SetActive(true);
    const engine::Ref<engine::Image> icon = copy->FindDeep("Icon")->Get<engine::Image>();
    icon->SetSprite(SpriteOf(palette.entries[i].tool.Sprite));
    // The first button of a group shows the key that goes through the group.
    const auto group = std::ranges::find(groups, palette.entries[i].group, &ToolButtonGroup::name);
    // The search always finds a group, since Groups() made one for each name in this same palette.
    // With entries of groups A, A, B the lists are {0, 1} and {2}, so buttons 0 and 2 can carry a
    // key.
    if (group->Key != 0 && group->GetButton(0) == int(i)) {
      const engine::Ref<engine::Node> label = copy->Find("Key");
      label->Get<engine::Label>()->SetText(std::string(1, char(std::toupper(group->Key))));
      label->SetActive(true);
    }
    const engine::Ref<engine::Button> button = copy->Get<engine::Button>();
    button->onClick.Subscribe(this, [this, i] { ClickTool(int(i)); });
    // Pushed in palette order: toolButtons[i] belongs to entries[i], which the frame and the tip
    // rely on.
    toolButtons.push_back(button);
  }
}

// Chooses the tool and also tells the shortcut manager where in its group it stands, which
// SetCurrentTool alone does not. In a group with the buttons {4, 5, 6}, index 5 is told as
// position 1.
void ToolManager::ClickTool(int paletteIndex) {
  SetCurrentTool(paletteIndex);
  const PaletteEntry& entry = GetPalette().entries.at(paletteIndex);
  const std::vector<ToolButtonGroup> groups = Groups();
  const std::vector<int>& members = std::ranges::find(groups, entry.group, &ToolButtonGroup::name)->Buttons;
  const auto position = std::ranges::find(members, paletteIndex) - members.begin();
  if (ServiceLocator::Instance->ShortcutManager)
    ServiceLocator::Instance->ShortcutManager->SetGroupAndIndex(entry.group, int(position));
}

void ToolManager::SetCurrentTool(int paletteIndex) {
  currentIndex = paletteIndex;
  currentTool = GetPalette().entries.at(paletteIndex).tool;
  currentRubber = currentTool.GetRubber();
  // The size check lets a tool be set while the palette has no button for it yet; the frame then
  // stays put.
  if (paletteIndex < int(toolButtons.size())) MoveFrame(Border, toolButtons[paletteIndex]->node);
  // Comes last, because the option editors shown from here read CurrentTool(), which has to be the
  // new tool by then.
  RefreshLimitArea();
}

// Gives the palette's tool, not the copy: a change made here reaches CurrentTool() only with the
// next EditCurrentTool or SetCurrentTool.
ToolData& ToolManager::CurrentToolForEdit() { return CurrentEntry().tool; }

// The rubber is derived from the tool, so both copies are taken anew after the edit. An edit that
// does nothing is of use too: it picks up changes already made to the entry.
void ToolManager::EditCurrentTool(const std::function<void(ToolData&)>& edit) {
  edit(CurrentEntry().tool);
  currentTool = CurrentEntry().tool;
  currentRubber = currentTool.GetRubber();
}

void ToolManager::RefreshLimitArea() {
  PaletteEntry& entry = CurrentEntry();
  LimitArea->SetToolButton(&entry);
  const ToolData& tool = entry.tool;
  bool anyOption = false;
  // Editors hidden for an earlier tool have to be found again here, hence the true argument.
  for (const engine::Ref<ToolOptionEdit>& edit : OptionArea->GetAllInChildren<ToolOptionEdit>(true)) {
    const bool shown = edit->IsFor(tool);
    edit->node->SetActive(shown);
    if (shown) edit->Show();
    anyOption = anyOption || shown;
  }
  OptionArea->SetActive(anyOption);
  const bool smoothie = tool.BlockType == BlockType::SmoothieBlock;
  SmoothieSlots->SetActive(smoothie);
  if (smoothie) {
    for (const engine::Ref<SmoothieButton>& slot : SmoothieSlots->GetAllInChildren<SmoothieButton>())
      slot->Show();
  }
  const bool cloth = tool.BlockType == BlockType::TableClothBlock;
  ClothTarget->SetActive(cloth);
  if (cloth) ClothTarget->Get<TableClothTargetDropdown>()->Show();
}

// Leaving the spawn pattern also hides its area. A type that no pointer button has leaves the
// frame where it is.
void ToolManager::SetPointerType(PointerType type) {
  pointerType = type;
  if (type != PointerType::SpawnPattern && ServiceLocator::Instance &&
      ServiceLocator::Instance->SquarePatternArea)
    ServiceLocator::Instance->SquarePatternArea->HideAll();
  const auto button = std::ranges::find_if(
      pointerButtons, [&](const engine::Ref<PointerButton>& each) { return each->Type() == type; });
  if (button != pointerButtons.end()) MoveFrame(PointerBorder, (*button)->node);
}

void ToolManager::MoveFrame(const engine::Ref<engine::Image>& frame,
                            const engine::Ref<engine::Node>& button) {
  // A frame that was inactive, or that already sits on this button, is put in place without
  // gliding.
  const bool shown = frame->node->IsActiveSelf() && frame->node->Parent() != button;
  // Read before the new parent and anchors move the frame; the glide starts from here.
  const engine::Vec3 from = frame->node->Position();
  frame->node->SetParent(button);
  frame->rect->SetAnchor(engine::Anchor::Stretch);
  // Negative insets let the frame reach 6 units beyond the button on each side.
  frame->rect->SetInset({-6, -6, -6, -6});
  frame->node->SetActive(true);
  if (!shown) return;
  // From where it was to the button, in a quarter of a second.
  frame->node->SetPosition(from);
  // The goal is the button's position at this moment. Once the glide ends, the anchored position
  // is set to zero, which ties the frame to its button again.
  engine::tween::Move(frame->node, button->Position(), FrameSeconds).SetUnscaled().OnComplete(frame, [frame] {
    frame->rect->SetAnchoredPosition({0, 0});
  });  // even if the list scrolled
}

// Only the first call saves the pointer kind; a nested one would save None over it. The frame
// stays round the button meanwhile.
void ToolManager::TurnOff() {
  if (turnedOff++ > 0) return;
  lastPointerType = pointerType;
  pointerType = PointerType::None;
}

// After two TurnOff calls the first TurnOn only lowers the count from 2 to 1, and the second
// restores the pointer. A call without a TurnOff before it does nothing.
void ToolManager::TurnOn() {
  if (turnedOff == 0 || --turnedOff > 0) return;
  SetPointerType(lastPointerType);
}

// Worked out from the palette at each call. Entries of a group need not be neighbours: names A, B,
// A give A {0, 2} and B {1}.
std::vector<ToolButtonGroup> ToolManager::Groups() const {
  std::vector<ToolButtonGroup> groups;
  const auto& entries = GetPalette().entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto group = std::ranges::find(groups, entries[i].group, &ToolButtonGroup::name);
    if (group == groups.end()) {
      const auto key = ShortcutManager::GroupKeys().find(entries[i].group);
      // The iterator is taken from insert, because growing the vector can invalidate the earlier
      // one.
      group = groups.insert(
          groups.end(),
          {.name = entries[i].group, .Key = key == ShortcutManager::GroupKeys().end() ? '\0' : key->second});
    }
    group->Buttons.push_back(int(i));
  }
  return groups;
}

std::string ToolManager::TipText(int paletteIndex) const {
  const PaletteEntry& entry = GetPalette().entries.at(paletteIndex);
  const ToolData& tool = entry.tool;
  const Board& board = ServiceLocator::Instance->EditorLevelManager->Editor().board;
  std::string text = tool.Name;
  // A new level's squares are empty: nothing falls in until they have drops and spawners.
  if (paletteIndex == 0) text += "\nPaint drops and spawners before Play.";
  // A block tool's tip ends inside this branch, so it has no limit lines. Block kinds not listed
  // show the name alone.
  if (tool.BlockType != BlockType::None) {
    switch (tool.BlockType) {
      case BlockType::PieBlock:
        text += fmt::format("\nTotal Count: {}", board.GetPieCount());
        break;
      case BlockType::SmoothieBlock:
        text += fmt::format("\nCount: {}", board.GetSmoothieCount());
        break;
      case BlockType::CupcakeBlock:
        text += fmt::format("\nCount: {}", board.GetCupcakeCount());
        break;
      case BlockType::TableClothBlock:
        text += fmt::format("\nCount: {}", board.GetTableClothCount());
        break;
      case BlockType::IceCreamMachineBlock:
        // Two counts: normal ice cream first, special second, each adding what lies on the board
        // to what the machines hold.
        text += fmt::format("\nCount: {}", board.obstacleCounts.GetCount(ObstacleType::IceCream1) +
                                               board.GetIceCreamMachineCount(true));
        text += fmt::format("\nCount: {}", board.obstacleCounts.GetCount(ObstacleType::IceCreamSpecial1) +
                                               board.GetIceCreamMachineCount(false));
        break;
      default:
        break;
    }
    return text;
  }
  using enum ObstacleType;
  const ObstacleType obstacle = tool.ObstacleType;
  if (obstacle == IceCream1 || obstacle == IceCream2) {
    text += fmt::format("\nCount: {}",
                        board.obstacleCounts.GetCount(obstacle) + board.GetIceCreamMachineCount(true));
  } else if (obstacle == IceCreamSpecial1 || obstacle == IceCreamSpecial2) {
    text += fmt::format("\nCount: {}",
                        board.obstacleCounts.GetCount(obstacle) + board.GetIceCreamMachineCount(false));
  } else if (obstacle == Carpet1) {
    // Counted the other way round: 64 base squares and a Carpet1 count of 20 show 44.
    text += fmt::format("\nCount: {}", board.GetBaseSquareCount() - board.obstacleCounts.GetCount(Carpet1));
  } else if (obstacle != None) {
    text += fmt::format("\nCount: {}", board.obstacleCounts.GetCount(obstacle));
  } else if (tool.DropType != DropType::None) {
    text += fmt::format("\nCount: {}", board.dropCounts.GetCount(tool.DropType));
  } else if (tool.TargetLayer == Layer::Grid && tool.GnomeType == GnomeType::None) {
    text += fmt::format("\nCount: {}", board.GetBaseSquareCount());
  }
  // An obstacle's limits go before a drop's, as in LimitArea, and limits still at their default
  // are left out.
  const LimitItemData* limit =
      obstacle != None && !entry.ObstacleLimit.IsDefault() ? &entry.ObstacleLimit
      : obstacle == None && tool.DropType != DropType::None && !entry.DropLimit.IsDefault()
          ? static_cast<const LimitItemData*>(&entry.DropLimit)
          : nullptr;
  if (limit) {
    text += fmt::format("\nLevelLimit: {}\nBoardLimit: {}\nImmediateProbability:{}", limit->levelLimit,
                        limit->boardLimit, limit->immediateProbability);
  }
  if (tool.GnomeType != GnomeType::None) text += fmt::format("\nTotal Count: {}", board.GetGnomeCount());
  return text;
}

void ToolManager::OnUpdate() {
  // The tip follows the palette button under the mouse.
  int over = -1;
  if (const engine::Ref<engine::Node> hit = engine::Pointer::UiAt(engine::Input::MousePosition())) {
    for (std::size_t i = 0; i < toolButtons.size(); ++i) {
      // The mouse may hit a child of the button, such as its icon, so the test is for lying within
      // the button.
      if (hit->IsWithin(*toolButtons[i]->node)) over = int(i);
    }
  }
  hovered = over;
  // Built again on each update, so the counts follow the board while it is painted. With no button
  // under the mouse the chosen tool's tip shows.
  ToolNameText->SetText(over >= 0 ? TipText(over) : TipText(currentIndex));
}

}  // namespace Match3Editor
