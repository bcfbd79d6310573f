/*
 * Keeps the board's square views by position together with the exit markers, and gives the board a
 * controller that forwards building, clearing and the collider switch to them.
 */
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "match3/model/board/SquarePosition.h"

namespace engine {
class Template;
struct Sprite;
}  // namespace engine

namespace Match3 {

class SquareView;

// Lays a square view under every playable square, and a marker on every exit point.
class BoardSquaresView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetSquares();
  void ClearSquareObjects();
  // Reaches only the views that exist at the time of the call; a view made later starts with its
  // collider off.
  void SetColliders(bool enable);
  void AnimateSquare(SquarePosition position);
  // Adds a marker at each call without looking for one already there; it stays until
  // ClearSquareObjects.
  void AnimateExitPoint(engine::Vec3 worldPosition);
  // The action runs inside a loop over the live map, so it must not build or clear squares. The
  // order of the views is unspecified.
  void ForEachSquareView(const std::function<void(SquareView&)>& action);

 private:
  void AddSquare(SquareModel& square);

  std::shared_ptr<engine::Template> squareTemplate;
  std::shared_ptr<engine::Template> exitPointAnimationTemplate;
  std::vector<std::shared_ptr<engine::Sprite>> tiles;  // they take turns, as on a chessboard
  engine::Ref<engine::Node> squareRoot;
  std::unordered_map<SquarePosition, engine::Ref<SquareView>> squareObjects;
  std::vector<engine::Ref<engine::Node>> exitPointAnimations;
};

class BoardSquaresController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetSquares() { boardSquaresView->SetSquares(); }
  void Clear() { boardSquaresView->ClearSquareObjects(); }
  void SetColliders(bool enable) { boardSquaresView->SetColliders(enable); }

  // The controller forwards no call for a single square; AnimateSquare is reached through this
  // reference.
  engine::Ref<BoardSquaresView> boardSquaresView;
};

}  // namespace Match3
