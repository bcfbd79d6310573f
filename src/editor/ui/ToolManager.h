#pragma once

#include <functional>
#include <vector>

#include "editor/model/ToolData.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class InputField;
class Label;
class RectTransform;
}  // namespace engine

namespace Match3Editor {

class LimitArea;
class Palette;
class PointerButton;
struct PaletteEntry;

// A run of palette buttons that one key goes through, and the key.
struct ToolButtonGroup {
  std::string name;
  char Key = 0;              // 0 when no key goes through it
  std::vector<int> Buttons;  // palette indices, in order

  int GetButton(int index) const { return Buttons.at(std::size_t(index)); }
  int Count() const { return int(Buttons.size()); }
};

// How the mouse acts on the grid.
ENGINE_ENUM(PointerType, None, Pen, Rectangle, SpawnPattern, Drag, Swap);

// Holds the current tool, its rubber and the pointer kind, and shows the palette they are chosen from:
// a button for every tool, in groups, the pointer buttons, the tool's tip and its spawn limits.
class ToolManager : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetCurrentTool(int paletteIndex);
  int CurrentToolIndex() const { return currentIndex; }
  const ToolData& CurrentTool() const { return currentTool; }
  const ToolData& CurrentRubber() const { return currentRubber; }
  ToolData& CurrentToolForEdit();
  // Changes the chosen tool's options, which painting then copies.
  void EditCurrentTool(const std::function<void(ToolData&)>& edit);

  void SetPointerType(PointerType type);
  PointerType GetPointerType() const { return pointerType; }
  // Nested calls are counted: the pointer comes back when the last one who turned it off is done.
  void TurnOff();
  void TurnOn();

  // The palette's groups, in the order of their first buttons.
  std::vector<ToolButtonGroup> Groups() const;
  const std::vector<engine::Ref<PointerButton>>& PointerButtons() const { return pointerButtons; }
  void ClickTool(int paletteIndex);

  // The tip of a palette button: its name, its count on the board and its limits.
  std::string TipText(int paletteIndex) const;
  // Shows the limits of the chosen tool's piece, when it has one.
  void RefreshLimitArea();

 private:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void BuildPalette();
  Palette& GetPalette() const;
  // The frame goes round the button, gliding there from the button it was round.
  void MoveFrame(const engine::Ref<engine::Image>& frame, const engine::Ref<engine::Node>& button);
  static constexpr float FrameSeconds = 0.25f;
  PaletteEntry& CurrentEntry() const;

  engine::Ref<engine::RectTransform> PaletteContent;
  engine::Ref<engine::Button> ToolButtonTemplate;
  engine::Ref<engine::Node> PointerRow;
  engine::Ref<PointerButton> DefaultButton;  // chosen when the editor opens
  engine::Ref<engine::Label> ToolNameText;
  engine::Ref<LimitArea> LimitArea;
  engine::Ref<engine::Node> OptionArea;      // the option editors, each shown while its tool is chosen
  engine::Ref<engine::Image> Border;         // around the chosen tool's button
  engine::Ref<engine::Image> PointerBorder;  // around the chosen pointer's button
  engine::Ref<engine::Node> SmoothieSlots;
  engine::Ref<engine::Node> ClothTarget;

  std::vector<engine::Ref<engine::Button>> toolButtons;
  std::vector<engine::Ref<PointerButton>> pointerButtons;
  ToolData currentTool;
  ToolData currentRubber;
  int currentIndex = 0;
  PointerType pointerType = PointerType::Pen;
  PointerType lastPointerType = PointerType::Pen;
  int turnedOff = 0;
  int hovered = -1;
};

}  // namespace Match3Editor
