/*
 * Lets number fields change the spawn limits and the options of palette tools. LimitArea is handed
 * a palette entry by the tool manager and writes its three fields into that entry's limits at each
 * change. A ToolOptionEdit passes the typed number to its subclass's Write, which changes the
 * matching palette entries, and then has the tool manager copy the current tool again. Both keep a
 * flag raised while they fill their own fields, so that filling is not taken for typing.
 */
#include "editor/ui/ToolOptionEdits.h"

#include "editor/model/EditorLevel.h"
#include "editor/ui/EditorLevelManager.h"
#include "editor/ui/ServiceLocator.h"
#include "editor/ui/ToolManager.h"
#include "engine/Engine.h"
#include "engine/ui/InputField.h"

namespace Match3Editor {

using namespace Match3;

ENGINE_COMPONENT(LimitArea);
ENGINE_COMPONENT(CupcakeAmountEdit);
ENGINE_COMPONENT(IceCreamMachineCountEdit);
ENGINE_COMPONENT(PortalIndexEdit);
ENGINE_COMPONENT(TableClothSizeEdit);

namespace {

// Spaces around the number are allowed: " 12 " gives 12, while an empty text or a word gives the
// fallback.
int ReadOr(const std::string& text, int fallback) {
  return engine::ParseNumber<int>(engine::Trim(text)).value_or(fallback);
}

ToolManager& Tools() { return *ServiceLocator::Instance->ToolManager; }

bool IsPortal(const ToolData& tool) {
  return tool.MetaType == EditorMetaType::PortalIn || tool.MetaType == EditorMetaType::PortalOut;
}

}  // namespace

// Spawn limits.

void LimitArea::Fields(engine::Archive& a) {
  a("LevelLimit", LevelLimit);
  a("BoardLimit", BoardLimit);
  a("ImmediateProbability", ImmediateProbability);
}

void LimitArea::OnAwake() {
  // A change in one field saves all three.
  for (const engine::Ref<engine::InputField>& field : {LevelLimit, BoardLimit, ImmediateProbability})
    field->onValueChanged.Subscribe(this, [this](const std::string&) { SaveData(); });
}

void LimitArea::SetToolButton(PaletteEntry* button) {
  // Raised before the first SetText, which unlike SetTextSilently can set off SaveData: toolButton
  // is still the previous entry here, and the zeros would overwrite its limits.
  doNotSave = true;
  node->SetActive(true);
  for (const engine::Ref<engine::InputField>& field : {LevelLimit, BoardLimit, ImmediateProbability})
    field->SetText("0");
  toolButton = button;
  // The obstacle is asked first, and SaveData chooses in the same order, so that the numbers go
  // back to the record they came from. A null button, or a tool with neither, hides the area.
  const LimitItemData* limit = !button                                           ? nullptr
                               : button->tool.ObstacleType != ObstacleType::None ? &button->ObstacleLimit
                               : button->tool.DropType != DropType::None
                                   ? static_cast<const LimitItemData*>(&button->DropLimit)
                                   : nullptr;
  if (!limit) {
    node->SetActive(false);
    doNotSave = false;
    return;
  }
  // Still under the flag: a save after this first field would write the "0" standing in LevelLimit
  // into the record before the next line reads it, and a level limit of 5 would be lost.
  BoardLimit->SetText(std::to_string(limit->boardLimit));
  LevelLimit->SetText(std::to_string(limit->levelLimit));
  ImmediateProbability->SetText(std::to_string(limit->immediateProbability));
  doNotSave = false;
}

void LimitArea::SaveData() {
  if (doNotSave || !toolButton) return;
  engine::Log::Info("Save");
  LimitItemData* limit = toolButton->tool.ObstacleType != ObstacleType::None
                             ? static_cast<LimitItemData*>(&toolButton->ObstacleLimit)
                         : toolButton->tool.DropType != DropType::None ? &toolButton->DropLimit
                                                                       : nullptr;
  if (!limit) return;
  // A field that holds no whole number counts as 0.
  limit->boardLimit = ReadOr(BoardLimit->Text(), 0);
  limit->levelLimit = ReadOr(LevelLimit->Text(), 0);
  limit->immediateProbability = ReadOr(ImmediateProbability->Text(), 0);
}

// Tool options.

void ToolOptionEdit::Fields(engine::Archive& a) { a("InputField", InputField); }

void ToolOptionEdit::OnAwake() {
  InputField->onValueChanged.Subscribe(this, [this](const std::string& text) {
    if (showing) return;
    Write(engine::ParseNumber<int>(engine::Trim(text)));
    // Write has changed the palette entries, not the tool manager's copies. The empty edit makes
    // it take the current tool and its rubber anew.
    Tools().EditCurrentTool([](ToolData&) {});
  });
}

void ToolOptionEdit::Show() {
  // Reads the tool manager's copy, so the current tool must be set before the editors are shown.
  const ToolData& tool = Tools().CurrentTool();
  showing = true;
  InputField->SetTextSilently(std::to_string(Read(tool)));
  showing = false;
}

void ToolOptionEdit::TakeAltDigits() {
  const bool alt = engine::Input::IsHeld(engine::Key::Alt);
  if (!alt || !IsFor(Tools().CurrentTool())) return;
  // Digits go upwards and each one held replaces the last: with 3 and 7 held the field ends at 7.
  // The comparison keeps a single held digit from being written again on each update. SetText is
  // not silent, so the number goes through Write as if typed.
  for (char digit = '0'; digit <= '9'; ++digit) {
    if (engine::Input::IsHeld(engine::KeyFor(digit)) && InputField->Text() != std::string(1, digit))
      InputField->SetText(std::string(1, digit));
  }
}

// Changes each entry that matches, not just the chosen one, and leaves the tool manager's copies
// alone.
void ToolOptionEdit::EditEntries(const std::function<bool(const ToolData&)>& which,
                                 const std::function<void(ToolData&)>& edit) {
  for (PaletteEntry& entry : ServiceLocator::Instance->EditorLevelManager->Editor().palette.entries) {
    if (which(entry.tool)) edit(entry.tool);
  }
}

bool CupcakeAmountEdit::IsFor(const ToolData& tool) const {
  return tool.BlockType == BlockType::CupcakeBlock;
}

int CupcakeAmountEdit::Read(const ToolData& tool) const { return tool.BlockAmount; }

void CupcakeAmountEdit::Write(std::optional<int> value) {
  EditEntries([this](const ToolData& tool) { return IsFor(tool); },
              [value](ToolData& tool) { tool.BlockAmount = value.value_or(8); });
}

void IceCreamMachineCountEdit::Fields(engine::Archive& a) {
  // The base reads the input field, which its OnAwake and Show need.
  ToolOptionEdit::Fields(a);
  a("NormalIceCream", NormalIceCream);
}

bool IceCreamMachineCountEdit::IsFor(const ToolData& tool) const {
  return tool.BlockType == BlockType::IceCreamMachineBlock;
}

// One editor handles one of the two counts; NormalIceCream says which, here and in Write.
int IceCreamMachineCountEdit::Read(const ToolData& tool) const {
  return NormalIceCream ? tool.BlockAmount : tool.BlockAmount2;
}

void IceCreamMachineCountEdit::Write(std::optional<int> value) {
  EditEntries([this](const ToolData& tool) { return IsFor(tool); },
              [this, value](ToolData& tool) {
                (NormalIceCream ? tool.BlockAmount : tool.BlockAmount2) = value.value_or(0);
              });
}

bool PortalIndexEdit::IsFor(const ToolData& tool) const { return IsPortal(tool); }

int PortalIndexEdit::Read(const ToolData& tool) const { return tool.PortalIndex; }

void PortalIndexEdit::Write(std::optional<int> value) {
  // Both ends share the index, so that a pair painted one after the other belongs together.
  EditEntries(IsPortal, [value](ToolData& tool) { tool.PortalIndex = value.value_or(0); });
}

void TableClothSizeEdit::Fields(engine::Archive& a) {
  ToolOptionEdit::Fields(a);
  a("Vertical", Vertical);
}

bool TableClothSizeEdit::IsFor(const ToolData& tool) const {
  return tool.BlockType == BlockType::TableClothBlock;
}

// The size is kept in floats, and the field shows whole numbers.
int TableClothSizeEdit::Read(const ToolData& tool) const { return int(Vertical ? tool.Size.y : tool.Size.x); }

// Only one side changes: with Vertical set, typing 3 makes Size.y 3 and leaves Size.x.
void TableClothSizeEdit::Write(std::optional<int> value) {
  EditEntries(
      [this](const ToolData& tool) { return IsFor(tool); },
      [this, value](ToolData& tool) { (Vertical ? tool.Size.y : tool.Size.x) = float(value.value_or(2)); });
}

}  // namespace Match3Editor
