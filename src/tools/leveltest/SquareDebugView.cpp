/*
 * Refreshes a square's debug overlay on each update from the flags of the debug manager. The state
 * marks and the plane score share one canvas, so each branch switches off what the other may have
 * left on. With both flags set the state marks win, and with neither the overlay is put away
 * through OnDisable. Squares of a type other than Base are passed over.
 */
#include "tools/leveltest/SquareDebugView.h"

#include "engine/Engine.h"
#include "engine/ui/Label.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/board/SquareModel.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/rules/powerups/PlaneConsumer.h"
#include "match3/rules/powerups/PowerUpManager.h"
#include "tools/DebugManager.h"

namespace Match3 {

ENGINE_COMPONENT(SquareDebugView);

void SquareDebugView::Fields(engine::Archive& a) {
  a("canvas", canvas);
  a("lockImage", lockImage);
  a("dropImage", dropImage);
  a("containerImage", containerImage);
  a("stabilityImage", stabilityImage);
  a("mergeLockImage", mergeLockImage);
  a("planeTargetScoreText", planeTargetScoreText);
}

// Moves the five state marks together; the canvas and the score text are switched by the callers.
void SquareDebugView::ShowState(bool shown) {
  for (const auto& image : {lockImage, dropImage, containerImage, stabilityImage, mergeLockImage})
    image->SetActive(shown);
}

void SquareDebugView::OnDisable() {
  ShowState(false);
  planeTargetScoreText->node->SetActive(false);
  canvas->SetActive(false);
}

void SquareDebugView::OnUpdate() {
  const DebugManager* debug = DebugManager::Instance.Get();
  if (!model || !debug || model->type != SquareType::Base) return;
  const SquarePosition at = model->pos;
  if (debug->enableSquareDebug) {
    canvas->SetActive(true);
    lockImage->SetActive(BoardManager::Instance->IsLocked(at));
    containerImage->SetActive(model->container != nullptr);
    dropImage->SetActive(model->container && model->container->HasDrop());
    // This mark is the inverse of its query: it shows while the square is not stable. The other
    // marks follow their queries directly.
    stabilityImage->SetActive(!GravityManager::Instance->IsStable(at));
    mergeLockImage->SetActive(PowerUpManager::Instance->HasMergeLock(at));
    planeTargetScoreText->node->SetActive(false);
  } else if (debug->enablePlaneTargetDebug) {
    canvas->SetActive(true);
    ShowState(false);
    planeTargetScoreText->node->SetActive(true);
    planeTargetScoreText->SetText(std::to_string(PlaneConsumer::GetTargetScoreForSquare(*model, false)));
  } else {
    // Called as a plain method here: the component itself stays enabled, so the next update can
    // bring the overlay back.
    OnDisable();
  }
}

}  // namespace Match3
