#include "editor/ui/SelectionManager.h"

#include "editor/model/Board.h"
#include "editor/ui/BoardView.h"
#include "editor/ui/ServiceLocator.h"
#include "editor/ui/ToolManager.h"
#include "engine/Engine.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Match3Editor {

using engine::Input;
using engine::MouseButton;
using engine::Vec2;

ENGINE_COMPONENT(SelectionManager);

void SelectionManager::Fields(engine::Archive& a) { a("SelectionArea", SelectionArea); }

void SelectionManager::OnUpdate() {
  if (!ServiceLocator::Instance || !ServiceLocator::Instance->ToolManager) return;
  if (!board) board = node->Get<BoardView>();
  ToolManager& tools = *ServiceLocator::Instance->ToolManager;
  if (!board->HasGrid()) return;
  if (tools.GetPointerType() != PointerType::Rectangle) {
    // Another pointer chosen during a drag, by its key or by a panel that turns the tools off, ends the drag
    // with nothing painted. Left to go on, it kept its previews, whose Grid items make holes Base squares,
    // and the return to the rectangle applied it at once, with no drag at all.
    if (selecting) Cancel();
    return;
  }
  const bool left = Input::IsHeld(MouseButton::Left), right = Input::IsHeld(MouseButton::Right);
  const Vec2 mouse = Input::MousePosition();
  if (!selecting && (Input::WasPressed(MouseButton::Left) || Input::WasPressed(MouseButton::Right))) {
    const engine::Ref<engine::Node> over = engine::Pointer::UiAt(mouse);
    if (!over || !over->IsWithin(*board->Viewport()->node)) return;
    if (Input::WasPressed(MouseButton::Right)) MouseClick = 1;
    if (Input::WasPressed(MouseButton::Left)) MouseClick = 0;
    selecting = true;
    pressPoint = mouse;
    SelectionArea->node->SetActive(true);
  }
  if (!selecting) return;
  if (left && right) MouseClick = -1;
  SetRectangle(mouse);
  if (!left && !right) Apply();
}

void SelectionManager::SetRectangle(Vec2 mouse) {
  const engine::RectTransform& viewport = *board->Viewport();
  const engine::Rect screen{glm::min(pressPoint, mouse), glm::max(pressPoint, mouse)};
  const Vec2 min = viewport.ScreenToLocal(screen.min) - viewport.LocalRect().min;
  const Vec2 max = viewport.ScreenToLocal(screen.max) - viewport.LocalRect().min;
  SelectionArea->rect->SetAnchors({0, 0}, {0, 0});
  SelectionArea->rect->SetPivot({0, 0});
  SelectionArea->rect->SetAnchoredPosition(min);
  SelectionArea->rect->SetSize(max - min);

  // The squares in view whose rectangle overlaps the selection, kept in the order they came in.
  std::vector<Square*> inside;
  for (const auto& each : board->GetBoard().Squares()) {
    const Vec2 centre = board->ScreenCentreOf(each->x, each->y);
    const float half = (board->ScreenCentreOf(each->x + 1, each->y).x - centre.x) / 2;
    const bool overlaps = centre.x - half < screen.max.x && centre.x + half > screen.min.x &&
                          centre.y - half < screen.max.y && centre.y + half > screen.min.y;
    if (overlaps && board->IsInsideOfViewPort(*each)) inside.push_back(each.get());
  }
  ToolManager& tools = *ServiceLocator::Instance->ToolManager;
  const ToolData& preview = MouseClick == 1 ? tools.CurrentRubber() : tools.CurrentTool();
  // A tool of another layer chosen during the drag, by its group's key, previews on its own layer, and the
  // previews on the layer before are taken back first: taken back on the new layer they stayed.
  if (preview.TargetLayer != previewLayer) {
    for (Square* each : selected) TakeBack(*each);
    selected.clear();
    previewLayer = preview.TargetLayer;
  }
  std::vector<Square*> next;
  for (Square* each : selected) {
    if (std::ranges::find(inside, each) != inside.end()) {
      next.push_back(each);
    } else {
      TakeBack(*each);
    }
  }
  for (Square* each : inside) {
    if (std::ranges::find(next, each) != next.end()) continue;
    next.push_back(each);
    if (MouseClick >= 0) each->PrepareLayerData(preview);
  }
  // Once both buttons are held the drag changes nothing, so no square shows what it would get.
  if (MouseClick < 0) {
    for (Square* each : next) TakeBack(*each);
  }
  selected = std::move(next);
  board->MarkChanged();
}

void SelectionManager::Apply() {
  const std::vector<Square*> squares = selected;
  Cancel();
  if (squares.size() < 2 || MouseClick < 0) return;
  ToolManager& tools = *ServiceLocator::Instance->ToolManager;
  const ToolData& tool = MouseClick == 1 ? tools.CurrentRubber() : tools.CurrentTool();
  for (Square* each : squares) {
    if (tools.CurrentTool().AllLayers) {
      each->UpdateAllLayerData(tool, -1);
    } else if (MouseClick == 1 || board->GetBoard().ValidateBlockSquares(tool, *each)) {
      each->UpdateLayerData(tool, tools.CurrentRubber(), -1);
    }
  }
}

void SelectionManager::Cancel() {
  for (Square* each : selected) TakeBack(*each);
  selected.clear();
  selecting = false;
  SelectionArea->node->SetActive(false);
  board->MarkChanged();
}

void SelectionManager::TakeBack(Square& square) const {
  ToolData onLayer;
  onLayer.TargetLayer = previewLayer;
  square.CancelPrepareLayerData(onLayer);
}

}  // namespace Match3Editor
