#include "match3/model/obstacles/ObstacleController.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/spreading/JamManager.h"
#include "match3/view/borders/RegionBorders.h"

namespace Match3 {
namespace {

// Destroying any jam keeps the rest from spreading in this move.
class JamObstacleController : public ObstacleController {
  void Animate(Callbacks callbacks) override {
    callbacks.nearEnd = [position = obstacleModel->position, nearEnd = callbacks.nearEnd] {
      JamManager::Instance->Clear();
      ObstacleManager::Instance->jamBordersController->UpdateBordersAt(position);
      nearEnd();
    };
    AnimateTracked(std::move(callbacks));
    SpawnParticle({});
  }
};

ENGINE_COMPONENT(JamObstacleController);

}  // namespace

}  // namespace Match3
