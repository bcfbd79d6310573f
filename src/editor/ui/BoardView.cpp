/*
 * Draws the editor's board as pictures and labels and turns the mouse into edits of the board.
 * Rebuild makes the nodes for a board of a given size, and nothing else works until it has run.
 * After that, OnUpdate lets the current pointer kind edit the model and only raises `changed`.
 * OnLateUpdate then redraws everything through RefreshAll, so several edits in a frame cost one
 * redraw. The board itself belongs to the level manager's editor and is fetched anew by each
 * method that needs it.
 */
#include "editor/ui/BoardView.h"

#include "editor/model/EditorLevel.h"
#include "editor/ui/AutoSize.h"
#include "editor/ui/EditorLevelManager.h"
#include "editor/ui/ServiceLocator.h"
#include "editor/ui/SpawnPatternPanel.h"
#include "editor/ui/ToolManager.h"
#include "engine/Engine.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Match3Editor {

using namespace Match3;
using engine::Input;
using engine::MouseButton;
using engine::Vec2;

ENGINE_COMPONENT(BoardView);

namespace {

// An unknown name falls back to the default alpha sprite, so one missing picture does not stop a
// redraw.
std::shared_ptr<engine::Sprite> SpriteOf(const std::string& name) {
  if (auto sprite = engine::Assets::Find<engine::Sprite>(name)) return sprite;
  return engine::Assets::Find<engine::Sprite>(ToolData::DefaultAlphaSprite);
}

// Not touchable, so the pictures stay out of the pointer's way: SquareAt works out the square from
// coordinates, not from the picture hit.
engine::Ref<engine::Image> NewImage(const std::string& name, engine::Ref<engine::Node> parent) {
  const engine::Ref<engine::Node> node = engine::Node::Create(name, parent);
  node->Add<engine::RectTransform>();
  const engine::Ref<engine::Image> image = node->Add<engine::Image>();
  image->touchable = false;
  return image;
}

engine::Ref<engine::Label> NewLabel(const std::string& name, engine::Ref<engine::Node> parent, float size) {
  const engine::Ref<engine::Node> node = engine::Node::Create(name, parent);
  node->Add<engine::RectTransform>();
  const engine::Ref<engine::Label> label = node->Add<engine::Label>();
  label->SetFontSize(size);
  label->color = engine::Color(0.36f, 0.2f, 0.09f, 1);
  return label;
}

// Both anchors are the same point, so the rectangle keeps `size` whatever its parent's size is.
void Place(engine::RectTransform& rect, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(position);
  rect.SetSize(size);
}

}  // namespace

void BoardView::Fields(engine::Archive& a) {
  a("Viewport", viewport);
  a("Content", Content);
}

Board& BoardView::GetBoard() const { return ServiceLocator::Instance->EditorLevelManager->Editor().board; }

void BoardView::Rebuild() {
  // The three layers hold the nodes of the squares. The outline pictures and the coordinate labels
  // hang directly below Content, so they are destroyed one by one. All lists are emptied before
  // the new board is read, or they would keep references to destroyed nodes.
  for (const auto& layer : {grounds, pieces, texts}) {
    if (layer) layer->Destroy();
  }
  for (const auto& image : outline) image->node->Destroy();
  for (const auto& label : labels) label->node->Destroy();
  squares.clear();
  outline.clear();
  labels.clear();
  const Board& board = GetBoard();
  if (const engine::Ref<engine::Node> hint = node->Find("EmptyHint")) hint->SetActive(false);
  Content->SetSize(Vec2(board.Width(), board.Height()) * SquareSize);
  // The background pictures sit on the corners between squares, not on the squares, hence `<=`: a
  // board of 9 by 9 has 10 by 10 of them.
  for (int x = 0; x <= board.Width(); ++x) {
    for (int y = 0; y <= board.Height(); ++y) {
      const engine::Ref<engine::Image> cell =
          NewImage(fmt::format("Background {0},{1}", x, y), Content->node);
      Place(*cell->rect, {0, 0}, {0.5f, 0.5f}, Vec2(x, y) * SquareSize, Vec2(SquareSize));
      outline.push_back(cell);
    }
  }
  const auto layerNode = [&](const char* name) {
    const engine::Ref<engine::Node> layer = engine::Node::Create(name, Content->node);
    layer->Add<engine::RectTransform>()->SetAnchor(engine::Anchor::Stretch);
    return layer;
  };
  grounds = layerNode("Grounds");
  pieces = layerNode("Pieces");
  texts = layerNode("Texts");
  // A square has one node in each of the three layers, all at the same place, since a whole layer
  // is drawn before the next. Square 2,3 starts at 170,255.
  const auto squareNode = [&](const engine::Ref<engine::Node>& layer, int x, int y) {
    const engine::Ref<engine::Node> root = engine::Node::Create(fmt::format("Square {0},{1}", x, y), layer);
    Place(*root->Add<engine::RectTransform>(), {0, 0}, {0, 0}, Vec2(x, y) * SquareSize, Vec2(SquareSize));
    return root;
  };
  for (int x = 0; x < board.Width(); ++x) {
    for (int y = 0; y < board.Height(); ++y) {
      // The x loop is the outer one, which gives the index x * height + y that the other methods
      // count on. The reference is good only until the next emplace_back, so it must not outlive
      // this pass of the loop.
      SquareNodes& nodes = squares.emplace_back();
      nodes.root = squareNode(pieces, x, y);
      nodes.ground = NewImage("Ground", squareNode(grounds, x, y));
      Place(*nodes.ground->rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, Vec2(SquareSize - 4));
      // One picture for each layer is made up front. RefreshSquare fills them from the first on
      // and hides the rest, so it never has to make one.
      for (const Layer layer : AllLayers) {
        (void)layer;
        nodes.items.push_back(NewImage("Item", nodes.root));
      }
      for (int edge = 0; edge < 4; ++edge)
        nodes.walls.push_back(NewImage(fmt::format("Wall{}", edge), nodes.root));
      nodes.textRoot = squareNode(texts, x, y);
    }
  }
  // The whole grid in view, as far as the zoom allows, with room for the labels left of it and below it.
  const Vec2 room = viewport->Size() / ((Vec2(board.Width(), board.Height()) + 1.2f) * SquareSize);
  // For 10 squares in a view of 850 units, 850 / (11.2 * 85) gives 0.89. For 30 squares it would
  // be 0.32, which is raised to 0.4, and the rest is reached by dragging.
  const float fit = std::clamp(std::min(room.x, room.y), 0.4f, 1.f);
  Content->node->Get<AutoSize>()->SetScale(fit);
  // Half a square as it looks after zooming: 34 units at a zoom of 0.8.
  Content->SetAnchoredPosition(Vec2(SquareSize * fit / 2));
  changed = true;
}

// Brings the nodes of one square in line with the model. Nodes are reused, so whatever an earlier
// refresh switched on has to be switched off here if it no longer applies.
void BoardView::RefreshSquare(const Square& square, SquareNodes& nodes) {
  const bool shown = square.Items.IsShown() && square.IsBaseSquare();
  // The square kind's preview shows as the ground that the square would get.
  const Item* grid = square.Items.GetItem(Layer::Grid);
  // A previewed kind wins over the present state, but only for the ground: the items below still
  // follow `shown`, so a hole previewed as a square stays without items.
  const bool looksBase =
      grid && grid->IsPreviewing() ? grid->Sprite() != ToolData::DefaultAlphaSprite : shown;
  nodes.ground->SetSprite(SpriteOf(looksBase ? "editor/square" : "editor/hole"));
  std::vector<std::pair<int, const Item*>> ordered;
  for (const auto& [layer, item] : square.Items.GetItems())
    ordered.emplace_back(LayerExtansions::GetOrder(layer), item.get());
  // Sorted by the order alone, since the pictures are filled in this sequence and a later one has
  // to cover an earlier one.
  std::ranges::sort(ordered, {}, &std::pair<int, const Item*>::first);
  std::size_t slot = 0;
  std::vector<std::pair<std::string, float>> lines;  // the labels of the items, each with its item's alpha
  for (const auto& [order, item] : ordered) {
    // The Grid item is already shown as the ground, so it takes no picture.
    if (item->layer == Layer::Grid) continue;
    if (item->layer == Layer::Wall) {
      const auto& wall = static_cast<const WallItem&>(*item);
      // By edge: left, right, top, bottom. The first two are upright, 14 by 85, the other two lie
      // flat, 85 by 14.
      static constexpr Vec2 anchors[] = {{0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0.5f, 0}};
      for (int edge = 0; edge < 4; ++edge) {
        const bool on = shown && wall.ToolDataList[edge].ObstacleType != ObstacleType::None;
        nodes.walls[edge]->node->SetActive(on);
        if (!on) continue;
        nodes.walls[edge]->SetSprite(SpriteOf("board/wall"));
        nodes.walls[edge]->color.a = wall.GetImageAlpha();
        const Vec2 size = edge < 2 ? Vec2(14, SquareSize) : Vec2(SquareSize, 14);
        Place(*nodes.walls[edge]->rect, anchors[edge], {0.5f, 0.5f}, {0, 0}, size);
      }
      continue;
    }
    // Only items that need a picture move `slot` on, so the used pictures have no gaps. at()
    // throws if a square ever held more of them than there are layers.
    const engine::Ref<engine::Image>& image = nodes.items.at(slot++);
    const ToolData& tool = item->toolData;
    image->node->SetActive(shown);
    image->SetSprite(SpriteOf(item->Sprite()));
    image->color.a = item->GetImageAlpha();
    // The size counts in squares, and the anchor is the pivot too, so a larger item grows away
    // from it: a size of 2 anchored at 0,0 covers 158 units up and to the right.
    Place(*image->rect, tool.Anchor, tool.Anchor, {0, 0}, tool.Size * (SquareSize - 6));
    if (!item->text.empty()) lines.emplace_back(item->text, item->GetImageAlpha());
  }
  // Pictures left over from a refresh when the square held more items.
  for (; slot < nodes.items.size(); ++slot) nodes.items[slot]->node->SetActive(false);
  // The loop above sets the walls only when there is a wall item; without one, walls shown earlier
  // would stay.
  if (!square.Items.HasItem(Layer::Wall)) {
    for (const auto& wall : nodes.walls) wall->node->SetActive(false);
  }
  // Added last, so it stands above the items' labels, and at full strength, as no layer's alpha
  // applies to it.
  if (square.patternTextShown) lines.emplace_back(square.patternText, 1.f);
  if (!shown) lines.clear();
  // White with an outline, to read over any picture; a second label sits above the first.
  for (std::size_t i = nodes.texts.size(); i < lines.size(); ++i) {
    // Labels are made when a square first needs them and then kept, hidden while unused. Their
    // height follows from the index alone: the first at -24, the second at 6, the third at 36.
    const engine::Ref<engine::Label> label = NewLabel(fmt::format("Text{}", i), nodes.textRoot, 26);
    label->color = engine::Color(1, 1, 1, 1);
    label->outline = 3;
    label->outlineColor = engine::Color(0.36f, 0.2f, 0.09f, 1);
    Place(*label->rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -24 + 30 * float(i)}, {2 * SquareSize, 34});
    nodes.texts.push_back(label);
  }
  for (std::size_t i = 0; i < nodes.texts.size(); ++i) {
    const engine::Ref<engine::Label>& label = nodes.texts[i];
    label->node->SetActive(i < lines.size());
    if (i >= lines.size()) continue;
    label->SetText(lines[i].first);
    label->color.a = lines[i].second;
  }
}

// Reads the labels as last drawn, so an edit shows here only after the next RefreshAll. A place
// outside the board gives an empty list.
std::vector<std::pair<std::string, float>> BoardView::LabelsOf(int x, int y) const {
  std::vector<std::pair<std::string, float>> shown;
  const Board& board = GetBoard();
  if (!board.TryGetSquare(x, y)) return shown;
  for (const engine::Ref<engine::Label>& label : squares.at(std::size_t(x) * board.Height() + y).texts) {
    if (label->node->IsActive()) shown.emplace_back(label->Text(), label->color.a);
  }
  return shown;
}

void BoardView::RefreshAll() {
  Board& board = GetBoard();
  // Comes before the backgrounds and squares are read, so that the pictures show the board as this
  // call leaves it.
  board.LateRefresh();
  for (int x = 0; x <= board.Width(); ++x) {
    for (int y = 0; y <= board.Height(); ++y) {
      const SquareBackground& cell = board.GetBackground(x, y);
      // A column has one more corner than squares, so the two lists count differently: at height
      // 9, corner 2,3 is number 23 and square 2,3 is number 21. at() throws if the board changed
      // its size without a Rebuild.
      const engine::Ref<engine::Image>& image = outline.at(std::size_t(x) * (board.Height() + 1) + y);
      image->SetSprite(SpriteOf("editor/" + cell.sprite));
      image->node->localEuler.z = cell.rotation;
    }
  }
  for (const auto& square : board.Squares()) {
    RefreshSquare(*square, squares.at(std::size_t(square->x) * board.Height() + square->y));
  }
  SetAllMiniTexts();
  changed = false;
}

// Numbers the rows and columns in data coordinates, made anew at each refresh. Grid rows and
// columns before the offset have no data coordinate and get no label; with an offset of 1, grid
// row 1 would read 0.
void BoardView::SetAllMiniTexts() {
  const Board& board = GetBoard();
  for (const auto& label : labels) label->node->Destroy();
  labels.clear();
  for (int y = 0; y < board.Height(); ++y) {
    if (y - Board::offSetY < 0) continue;
    const auto label = NewLabel(fmt::format("Row {}", y), Content->node, 30);
    // Centred in the grid column just before the first data column.
    Place(*label->rect, {0, 0}, {0.5f, 0.5f}, Vec2(Board::offSetX - 0.5f, y + 0.5f) * SquareSize, {60, 40});
    label->SetText(std::to_string(y - Board::offSetY));
    labels.push_back(label);
  }
  for (int x = 0; x < board.Width(); ++x) {
    if (x - Board::offSetX < 0) continue;
    const auto label = NewLabel(fmt::format("Column {}", x), Content->node, 30);
    Place(*label->rect, {0, 0}, {0.5f, 0.5f}, Vec2(x + 0.5f, Board::offSetY - 0.5f) * SquareSize, {60, 40});
    label->SetText(std::to_string(x - Board::offSetX));
    labels.push_back(label);
  }
}

// Null when the point is outside the viewport, off the board, or on a square whose middle is out
// of view.
Square* BoardView::SquareAt(Vec2 screen) const {
  if (!viewport->ScreenRect().Contains(screen)) return nullptr;
  const Vec2 local = Content->ScreenToLocal(screen) - Content->LocalRect().min;
  // floor, not a plain cast: a point at -0.3 squares has to become -1, which is off the board,
  // while a cast would make it column 0.
  const int x = int(std::floor(local.x / SquareSize)), y = int(std::floor(local.y / SquareSize));
  Square* square = GetBoard().TryGetSquare(x, y);
  return square && IsInsideOfViewPort(*square) ? square : nullptr;
}

bool BoardView::IsInsideOfViewPort(const Square& square) const {
  const engine::Rect visible = viewport->ScreenRect();
  const Vec2 centre = ScreenCentreOf(square.x, square.y);
  return centre.x > visible.min.x && centre.x < visible.max.x && centre.y > visible.min.y &&
         centre.y < visible.max.y;
}

Vec2 BoardView::ScreenCentreOf(int x, int y) const {
  return Content->LocalToScreen(Content->LocalRect().min + (Vec2(x, y) + 0.5f) * SquareSize);
}

void BoardView::Paint(Square& square, bool left) {
  ToolManager& tools = *ServiceLocator::Instance->ToolManager;
  Board& board = GetBoard();
  const Vec2 local = (Content->ScreenToLocal(Input::MousePosition()) - Content->LocalRect().min) / SquareSize;
  // The pointer measured from the square's middle, in squares: at 2.9,3.5 over square 2,3 this is
  // 0.4,0, towards the right edge.
  const int edge = Square::GetClickedEdge(local - (Vec2(square.x, square.y) + 0.5f));
  const ToolData& tool = left ? tools.CurrentTool() : tools.CurrentRubber();
  // A tool for all layers skips the block check, and so does the rubber: only the left button's
  // tool for a single layer can be refused.
  if (tool.AllLayers) {
    square.UpdateAllLayerData(tool, edge);
  } else if (!left || board.ValidateBlockSquares(tool, square)) {
    square.UpdateLayerData(tool, tools.CurrentRubber(), edge);
  }
  changed = true;
}

void BoardView::OnUpdate() {
  if (squares.empty() || !ServiceLocator::Instance) return;
  ToolManager& tools = *ServiceLocator::Instance->ToolManager;
  const Vec2 mouse = Input::MousePosition();
  const engine::Ref<engine::Node> over = engine::Pointer::UiAt(mouse);
  // The UI element under the mouse has to belong to the viewport, so a click on a panel lying over
  // the grid does not reach the squares.
  const bool onGrid = over && over->IsWithin(*viewport->node);
  Square* square = onGrid ? SquareAt(mouse) : nullptr;
  const bool left = Input::IsHeld(MouseButton::Left), right = Input::IsHeld(MouseButton::Right);

  switch (tools.GetPointerType()) {
    case PointerType::Pen:
      // Held, not pressed, so a stroke goes on from square to square. With both buttons down the
      // left one counts.
      if (square && (left || right)) {
        Paint(*square, left);
        // Set after Paint, so the first square of a stroke is painted before this is raised. It is
        // lowered only when both buttons are up; leaving the grid with a button held does not end
        // the stroke.
        Square::_mouseDown = true;
      } else if (!left && !right) {
        Square::_mouseDown = false;
      }
      break;
    case PointerType::SpawnPattern:
      if (square && right && square->GetSpawnPattern()) {
        // The panel is closed while the square still has its pattern; only then is the pattern
        // destroyed.
        ServiceLocator::Instance->SquarePatternArea->Close(*square);
        square->DestroySpawnPattern();
        changed = true;
      } else if (square && Input::WasReleased(MouseButton::Left) &&
                 (square->IsSpawn() || square->IsIceCreamMachine())) {
        ServiceLocator::Instance->SquarePatternArea->Open(*square);
        changed = true;
      }
      break;
    case PointerType::Drag:
      if (onGrid && left) {
        // The mouse moves in pixels, the content in units: at 2 pixels a unit, 10 pixels move it
        // by 5. The lower bound below keeps a collapsed viewport from causing a division by zero.
        const float pixelsPerUnit = viewport->LocalToScreen({1, 0}).x - viewport->LocalToScreen({0, 0}).x;
        Content->SetAnchoredPosition(Content->AnchoredPosition() +
                                     Input::MouseDelta() / std::max(1e-3f, pixelsPerUnit));
      }
      break;
    case PointerType::Swap:
      if (square && left) {
        GetBoard().Swap(square);
        changed = true;
      }
      break;
    default:
      break;
  }
}

void BoardView::OnLateUpdate() {
  if (squares.empty()) return;
  Board& board = GetBoard();
  // Lets the model ask for a redraw by itself, without an edit through this view.
  if (board.GridDirty) changed = true;
  if (changed) RefreshAll();
  // Letting go of the left button ends a swap under any pointer kind, so the next one starts
  // without a square left from this one.
  if (Input::WasReleased(MouseButton::Left)) board.Swap(nullptr), board.ToSwap = nullptr;
}

}  // namespace Match3Editor
