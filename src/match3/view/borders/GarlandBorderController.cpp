/*
 * Keeps one link node for each pair of adjoining squares that both show a garland. UpdateBordersAt
 * checks a square against its four neighbours and makes or destroys links to match the obstacles
 * of that moment, so it has to be called after a garland comes or goes. The controller passes
 * calls on and gathers the links of one square.
 */
#include "match3/view/borders/GarlandBorderController.h"

#include "engine/Engine.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/obstacles/ObstacleModel.h"

namespace Match3 {
namespace {

bool ShowsGarland(SquarePosition position) {
  const ObstacleModel* prior = ObstacleManager::Instance->GetPriorObstacle(position);
  // A garland counts only while it is the square's prior obstacle; a square with none gives false.
  return prior && ObstacleManager::IsGarland(prior->type);
}

}  // namespace

ENGINE_COMPONENT(GarlandBorderView);
ENGINE_COMPONENT(GarlandBorderController);

void GarlandBorderView::Fields(engine::Archive& a) {
  a("borderTemplate", borderTemplate);
  a("borderRoot", borderRoot);
}

void GarlandBorderView::UpdateBordersAt(SquarePosition position) {
  for (const SquarePosition offset : SquarePosition::FourNeighbours) UpdateLink(position, position + offset);
}

void GarlandBorderView::UpdateLink(SquarePosition a, SquarePosition b) {
  // Hashes 12 and 7 give {7, 12} from either side, so both squares reach the same link.
  const Edge edge = std::minmax(a.hash, b.hash);
  if (!ShowsGarland(a) || !ShowsGarland(b)) {
    // Takes the entry out of the map and hands over its node in one step; a pair without a link is
    // left alone.
    if (const auto stored = borders.extract(edge)) stored.mapped()->DestroyNow();
    return;
  }
  // Updating both squares of a pair, or one of them twice, must not string a second link.
  if (borders.contains(edge)) return;

  const auto link = borders[edge] = engine::Instantiate(borderTemplate, borderRoot);
  // Between (2,3) and (3,3) the link stands at the midpoint of their centres and is turned by 90
  // degrees, as the columns differ. Squares in one column keep the template's upright stance.
  link->SetPosition((WorldPositionOf(a) + WorldPositionOf(b)) / 2.f);
  link->localEuler = {0, 0, a.col != b.col ? 90 : 0};
}

void GarlandBorderView::ClearBorders() {
  for (const auto& [edge, link] : std::exchange(borders, {})) link->DestroyNow();
}

engine::Ref<engine::Node> GarlandBorderView::LinkBetween(SquarePosition a, SquarePosition b) const {
  const auto found = borders.find(std::minmax(a.hash, b.hash));
  return found == borders.end() ? nullptr : found->second;
}

void GarlandBorderController::Fields(engine::Archive& a) { a("garlandBorderView", garlandBorderView); }

std::vector<engine::Ref<engine::Node>> GarlandBorderController::GetBordersFor(SquarePosition position) const {
  std::vector<engine::Ref<engine::Node>> links;
  for (const SquarePosition offset : SquarePosition::FourNeighbours) {
    // Missing links are skipped, so the list holds none to four, and an index does not tell the
    // direction.
    if (const auto link = garlandBorderView->LinkBetween(position, position + offset)) links.push_back(link);
  }
  return links;
}

}  // namespace Match3
