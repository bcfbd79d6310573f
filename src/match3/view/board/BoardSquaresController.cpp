/*
 * Builds a view for each square of type Base, files it by position, and spawns a marker where the
 * square is an exit point. SetSquares fills the map, and the later calls work on what it holds.
 * Views are instantiated and destroyed, while markers come from a pool and go back to it.
 * SetSquares merely empties the map, so ClearSquareObjects has to run before a board is built
 * again.
 */
#include "match3/view/board/BoardSquaresController.h"

#include "tools/CheatManager.h"
#include "tools/DebugManager.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/input/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Pool.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/level/LevelModel.h"
#include "match3/view/squares/SquareView.h"

namespace Match3 {

ENGINE_COMPONENT(BoardSquaresView);
ENGINE_COMPONENT(BoardSquaresController);

void BoardSquaresView::Fields(engine::Archive& a) {
  a("squareTemplate", squareTemplate);
  a("exitPointAnimationTemplate", exitPointAnimationTemplate);
  a("tiles", tiles);
  a("squareRoot", squareRoot);
}

void BoardSquaresView::SetSquares() {
  squareObjects.clear();
  for (SquareModel* square : BoardManager::Instance->GetAllSquares()) {
    // Squares of other types get no view, so a lookup by position can come back empty.
    if (square->type == SquareType::Base) AddSquare(*square);
  }
}

void BoardSquaresView::AddSquare(SquareModel& square) {
  const engine::Vec3 centre = WorldPositionOf(square.pos);
  const auto view = engine::Instantiate<SquareView>(squareTemplate, squareRoot);
  view->node->SetPosition(centre);
  // With two tiles, squares (0,0) and (1,1) take the first and (1,0) the second. The list must not
  // be empty, as its size is the divisor.
  view->node->GetInChildren<engine::SpriteRenderer>()->sprite =
      tiles.at((square.pos.col + square.pos.row) % tiles.size());
  view->SetSquare(&square);
  view->boxCollider->SetEnabled(false);  // until a hammer is armed: it would keep taps from the board
  squareObjects[square.pos] = view;
  if (square.isExitPoint) AnimateExitPoint(centre);
  const DebugManager& debug = *DebugManager::Instance;
  view->BindDebug(&square, engine::Inject<quimbrell::CheatManager>()->CanCheat(),
                  debug.enableSquareDebug || debug.enablePlaneTargetDebug);
}

void BoardSquaresView::ClearSquareObjects() {
  // The map is emptied before the teardown starts, so a call that comes back in during it finds no
  // view that is half gone.
  for (const auto& [position, view] : std::exchange(squareObjects, {})) {
    view->Clear();
    view->node->DestroyNow();
  }
  for (const auto& marker : std::exchange(exitPointAnimations, {})) engine::Pool::Despawn(marker);
}

void BoardSquaresView::ForEachSquareView(const std::function<void(SquareView&)>& action) {
  for (const auto& [position, view] : squareObjects) action(*view);
}

void BoardSquaresView::SetColliders(bool enable) {
  for (const auto& [position, view] : squareObjects) view->boxCollider->SetEnabled(enable);
}

void BoardSquaresView::AnimateSquare(SquarePosition position) {
  const auto found = squareObjects.find(position);
  // A position without a view is passed over.
  if (found != squareObjects.end()) found->second->AnimateShine();
}

void BoardSquaresView::AnimateExitPoint(engine::Vec3 worldPosition) {
  const auto marker = engine::Pool::Of(exitPointAnimationTemplate)->Spawn(worldPosition, squareRoot);
  // A pooled marker may have been used before, so its clip is started at each spawn.
  marker->Get<engine::Animator>()->Play("Idle");
  exitPointAnimations.push_back(marker);
}

void BoardSquaresController::Fields(engine::Archive& a) { a("boardSquaresView", boardSquaresView); }

}  // namespace Match3
