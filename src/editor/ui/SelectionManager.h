#pragma once

#include <vector>

#include "editor/model/Layer.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace Match3Editor {

class BoardView;
class Square;

// The rectangle pointer: a drag with the left button paints the squares it covers with the current tool, one
// with the right button with the rubber; the squares show what they will get while the drag lasts. Fewer than
// two squares, or both buttons held, change nothing.
class SelectionManager : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // 0 when the left button began the drag, 1 the right, -1 when both are held.
  int MouseClick = 0;

 private:
  void OnUpdate() override;
  void SetRectangle(engine::Vec2 mouse);
  void Apply();
  // Takes the previews back and ends the drag, changing nothing.
  void Cancel();
  // The square's preview, on the layer that this drag previews.
  void TakeBack(Square& square) const;

  engine::Ref<engine::Image> SelectionArea;
  engine::Ref<BoardView> board;
  bool selecting = false;
  engine::Vec2 pressPoint{0};
  std::vector<Square*> selected;     // in the order they came in
  Layer previewLayer = Layer::Grid;  // where their previews are
};

}  // namespace Match3Editor
