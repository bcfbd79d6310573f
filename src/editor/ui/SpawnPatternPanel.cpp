/*
 * Edits the spawn pattern of the square it was opened for. Open remembers the square and makes
 * sure it has a pattern, Show copies the pattern into the controls, and the handlers from OnAwake
 * write changes back. Painting is done by polling the mouse in OnUpdate. The square pointer is the
 * shared state: while it is null, the handlers, Show and OnUpdate do nothing.
 */
#include "editor/ui/SpawnPatternPanel.h"

#include "editor/model/Board.h"
#include "editor/ui/BoardView.h"
#include "editor/ui/ServiceLocator.h"
#include "editor/ui/ToolManager.h"
#include "engine/Engine.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace Match3Editor {

ENGINE_COMPONENT(SpawnPatternPanel);

namespace {

// A pattern slot takes a drop or an obstacle, nothing else.
bool IsToolValid(const ToolData& tool) {
  return tool.DropType != Match3::DropType::None || tool.ObstacleType != Match3::ObstacleType::None;
}

std::shared_ptr<engine::Sprite> SpriteOf(const std::string& name) {
  if (auto sprite = engine::Assets::Find<engine::Sprite>(name)) return sprite;
  return engine::Assets::Find<engine::Sprite>(ToolData::DefaultAlphaSprite);
}

}  // namespace

void SpawnPatternPanel::Fields(engine::Archive& a) {
  a("Text", Text);
  a("Dropdown", Dropdown);
  a("ImmediateToggle", ImmediateToggle);
  a("GeneratorToggle", GeneratorToggle);
  a("CopyButton", CopyButton);
  a("PasteButton", PasteButton);
  a("Slots", Slots);
}

void SpawnPatternPanel::OnAwake() {
  // Shared by the three controls: whichever one changes, all three values are written to the
  // pattern. The lambda holds only this, so the copies in the handlers act on whichever square is
  // open when they run.
  const auto changed = [this] {
    // The showing test keeps Show from writing half-filled controls back into the pattern.
    if (!square || !square->GetSpawnPattern() || showing) return;
    SpawnPattern& pattern = *square->GetSpawnPattern();
    pattern.type = Match3::SpawnPatternType(Dropdown->Value());
    pattern.immediate = ImmediateToggle->IsOn();
    pattern.generator = GeneratorToggle->IsOn();
    square->RefreshPatternText();
    ServiceLocator::Instance->Board->MarkChanged();
  };
  Dropdown->onValueChanged.Subscribe(this, [changed](int) { changed(); });
  ImmediateToggle->onValueChanged.Subscribe(this, [changed](bool) { changed(); });
  GeneratorToggle->onValueChanged.Subscribe(this, [changed](bool) { changed(); });
  CopyButton->onClick.Subscribe(this, [this] {
    if (square && square->GetSpawnPattern()) square->GetSpawnPattern()->Copy();
  });
  PasteButton->onClick.Subscribe(this, [this] {
    if (!square || !square->GetSpawnPattern()) return;
    square->GetSpawnPattern()->Paste();
    // Pasting changes the pattern behind the controls, so they are filled again.
    Show();
  });
  node->SetActive(false);
}

// The pattern is created before anything else, as the next lines use it without a test. The panel
// keeps a plain pointer and does not own the square, which must stay alive until Close or HideAll.
void SpawnPatternPanel::Open(Square& target) {
  target.InstantinateSpawnPatternIfNull();
  square = &target;
  target.GetSpawnPattern()->shown = true;
  node->SetActive(true);
  Show();
}

// Compares addresses, so closing a square other than the open one changes nothing.
void SpawnPatternPanel::Close(const Square& target) {
  if (square == &target) HideAll();
}

void SpawnPatternPanel::HideAll() {
  // The flag has to be cleared while the pointer is still set.
  if (square && square->GetSpawnPattern()) square->GetSpawnPattern()->shown = false;
  square = nullptr;
  node->SetActive(false);
}

void SpawnPatternPanel::Show() {
  if (!square || !square->GetSpawnPattern()) return;
  const SpawnPattern& pattern = *square->GetSpawnPattern();
  showing = true;
  Text->SetText(fmt::format("Pattern {}", pattern.title));
  Dropdown->SetValueSilently(int(pattern.type));
  ImmediateToggle->SetOnSilently(pattern.immediate);
  GeneratorToggle->SetOnSilently(pattern.generator);
  const std::vector<engine::Ref<engine::Node>> slots = Slots->Children();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const bool used = i < pattern._squareList.size();
    // The slot nodes are a fixed set in the scene; those beyond the pattern's length are hidden.
    slots[i]->SetActive(used);
    if (!used) continue;
    const PatternSquare& slot = pattern._squareList[i];
    slots[i]->Find("Drop")->Get<engine::Image>()->SetSprite(SpriteOf(slot.DropItem->Sprite()));
    slots[i]->Find("Obstacle")->Get<engine::Image>()->SetSprite(SpriteOf(slot.ObstacleItem->Sprite()));
  }
  showing = false;
}

void SpawnPatternPanel::OnUpdate() {
  if (!square || !square->GetSpawnPattern()) return;
  // Asks whether a button is held, not just pressed, so dragging paints the slots it crosses.
  const bool left = engine::Input::IsHeld(engine::MouseButton::Left);
  const bool right = engine::Input::IsHeld(engine::MouseButton::Right);
  if (!left && !right) return;
  const engine::Ref<engine::Node> over = engine::Pointer::UiAt(engine::Input::MousePosition());
  if (!over) return;
  const std::vector<engine::Ref<engine::Node>> slots = Slots->Children();
  SpawnPattern& pattern = *square->GetSpawnPattern();
  for (std::size_t i = 0; i < slots.size() && i < pattern._squareList.size(); ++i) {
    // The node under the mouse may be a picture inside the slot, hence the test for being within
    // it.
    if (!over->IsWithin(*slots[i])) continue;
    const ToolManager& tools = *ServiceLocator::Instance->ToolManager;
    const ToolData& tool = tools.CurrentTool();
    // Only the left button needs a tool that fits; the right one goes on with any tool.
    if (left && !IsToolValid(tool)) return;
    // The last argument is true for the left button, also when both are held, and false for the
    // right alone.
    pattern._squareList[i].Paint(tool, tools.CurrentRubber(), left);
    square->RefreshPatternText();
    Show();
    return;
  }
}

}  // namespace Match3Editor
