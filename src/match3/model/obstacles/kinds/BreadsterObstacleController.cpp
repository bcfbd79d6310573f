#include "engine/render/SpriteRenderer.h"
#include "match3/model/level/LevelLife.h"
#include "match3/model/obstacles/ObstacleController.h"
#include "match3/rules/goals/TargetManager.h"

namespace Match3 {
namespace {

// Every hit throws a slice of bread. Until the clip lets go of it, a commit holds its place in the goal.
class BreadsterObstacleController : public ObstacleController {
 public:
  void Fields(engine::Archive& a) override {
    ObstacleController::Fields(a);
    a("breadSprite", breadSprite);
  }

  void Events(engine::AnimationEvent& e) override {
    e("OnBreadRelease", [this] { OnBreadRelease(); });
  }

 private:
  void Animate(Callbacks callbacks) override {
    CancelCommit();
    lastCommitGuid = TargetManager::Instance->CommitTarget(TargetType::Breadster, 1);
    AnimateRaised(std::move(callbacks));
  }

  void OnBreadRelease() {
    CancelCommit();
    TargetManager::Instance->CreateTween(breadSprite->node->Position(), TargetType::Breadster);
  }

  void CancelCommit() {
    TargetManager::Instance->CancelCommit(std::exchange(lastCommitGuid, IdGenerator::Undefined));
  }

  engine::Ref<engine::SpriteRenderer> breadSprite;
  int lastCommitGuid = IdGenerator::Undefined;
};

ENGINE_COMPONENT(BreadsterObstacleController);

}  // namespace

}  // namespace Match3
