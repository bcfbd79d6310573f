#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "match3/model/board/SquarePosition.h"

namespace engine {
class Template;
}

namespace Match3 {

// Strings neighbouring garlands together.
class GarlandBorderView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void UpdateBordersAt(SquarePosition position);
  void ClearBorders();
  // Empty when there is none.
  engine::Ref<engine::Node> LinkBetween(SquarePosition a, SquarePosition b) const;

 private:
  using Edge = std::pair<int, int>;  // two squares' hashes, the smaller first

  void UpdateLink(SquarePosition a, SquarePosition b);

  std::shared_ptr<engine::Template> borderTemplate;  // upright
  engine::Ref<engine::Node> borderRoot;
  std::map<Edge, engine::Ref<engine::Node>> borders;
};

class GarlandBorderController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void UpdateBordersAt(SquarePosition position) { garlandBorderView->UpdateBordersAt(position); }
  void Clear() { garlandBorderView->ClearBorders(); }
  // The links to the square's four neighbours, in their order.
  std::vector<engine::Ref<engine::Node>> GetBordersFor(SquarePosition position) const;

 private:
  engine::Ref<GarlandBorderView> garlandBorderView;
};

}  // namespace Match3
