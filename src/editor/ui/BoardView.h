#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace Match3Editor {

class Board;
class Square;
struct ToolData;

// Shows the editor's grid and lets the mouse paint it, by the pointer kind of the tool manager: the pen,
// a rectangle, spawn patterns, dragging and swapping. Squares are 85 units wide.
class BoardView : public engine::Component {
 public:
  static constexpr float SquareSize = 85;

  void Fields(engine::Archive& a) override;

  // Builds every picture anew, after the grid was made or changed as a whole.
  void Rebuild();
  void MarkChanged() { changed = true; }
  bool HasGrid() const { return !squares.empty(); }
  // The grid square under a screen point, if it is in view.
  Square* SquareAt(engine::Vec2 screen) const;
  engine::Vec2 ScreenCentreOf(int x, int y) const;
  // Only a square whose middle is inside the visible area reacts to the mouse.
  bool IsInsideOfViewPort(const Square& square) const;
  const engine::Ref<engine::RectTransform>& Viewport() const { return viewport; }
  Board& GetBoard() const;
  // The labels that the square shows now, bottom first, each with how strongly it shows.
  std::vector<std::pair<std::string, float>> LabelsOf(int x, int y) const;

 private:
  struct SquareNodes {
    engine::Ref<engine::Node> root;
    engine::Ref<engine::Image> ground;
    std::vector<engine::Ref<engine::Image>> items;  // one a layer, in drawing order
    std::vector<engine::Ref<engine::Image>> walls;
    engine::Ref<engine::Node> textRoot;
    std::vector<engine::Ref<engine::Label>> texts;  // one an item that has a label, made when first needed
  };

  void OnUpdate() override;
  void OnLateUpdate() override;
  void Paint(Square& square, bool left);
  void RefreshSquare(const Square& square, SquareNodes& nodes);
  void RefreshAll();
  // The data coordinates, left of the first data column and below the first data row.
  void SetAllMiniTexts();

  engine::Ref<engine::RectTransform> viewport;
  engine::Ref<engine::RectTransform> Content;

  std::vector<SquareNodes> squares;  // by the square's place in the grid, x * height + y
  engine::Ref<engine::Node> grounds, pieces,
      texts;  // drawn in this order, so that a block covers its neighbours
  std::vector<engine::Ref<engine::Image>> outline;
  std::vector<engine::Ref<engine::Label>> labels;
  bool changed = false;
};

}  // namespace Match3Editor
