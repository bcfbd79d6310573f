/*
 * Plays the hits and taps on one honey obstacle, choosing particles, sound, square lock and almond
 * animation by the stage that Type() gives. Animate wraps the caller's callbacks, so that the
 * honey border is redrawn and the square unlocked before the caller hears of it, and hands them to
 * AnimateTracked. One flag, beeBuffer, carries over from one Animate to the next.
 */
#include "match3/model/board/BoardManager.h"
#include "match3/model/obstacles/ObstacleController.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/view/borders/RegionBorders.h"
#include "match3/view/common/Effects.h"
#include "match3/view/obstacles/ObstacleViews.h"
#include "match3/view/pieces/ContainerController.h"

namespace Match3 {
namespace {

using enum ObstacleType;

// Honey1 to Honey3 are honey itself; the stages above are a flower, with a bee on the last.
class HoneyObstacleController : public ObstacleController {
 public:
  void Fields(engine::Archive& a) override {
    ObstacleController::Fields(a);
    a("beeTemplate", beeTemplate);
  }

 private:
  // Cleared on enabling, so that an object used again does not release a bee for a hit in its
  // earlier use.
  void OnEnable() override { beeBuffer = false; }

  void Animate(Callbacks callbacks) override {
    const ObstacleType type = Type();
    const SquarePosition position = obstacleModel->position;
    const bool hasAlmond = position.Square()->Holds(DropType::Almond);
    if (type != Honey1 || !hasAlmond) SpawnParticle(StateName());
    // The exchange returns the flag left by the Animate before and stores the one for the next:
    // Honey6 sets it, and the following Animate spawns the bee, whatever its own stage.
    if (std::exchange(beeBuffer, type == Honey6)) ReleaseBee();

    callbacks.nearEnd = [position, nearEnd = callbacks.nearEnd] {
      ObstacleManager::Instance->honeyBordersController->UpdateBordersAt(position);
      nearEnd();
    };
    if (type != Honey1) {
      const std::string label = position.Label() + "HoneyAnimation " + StateName();
      BoardManager::Instance->LockSquare(position, label);
      // The old onComplete is copied into the closure before it is overwritten. Lock and unlock
      // need the same label, so that is copied too.
      callbacks.onComplete = [position, label, onComplete = callbacks.onComplete] {
        BoardManager::Instance->UnlockSquare(position, label);
        onComplete();
      };
    }
    AnimateTracked(std::move(callbacks));

    if (hasAlmond && type <= Honey2 && TargetManager::Instance->CanAdd(TargetType::Almond))
      Play(StateName("Almond"));
    PlaySound(type);
  }

  void ReleaseBee() { SpawnEffect(beeTemplate, node->Position()); }

  void PlaySound(ObstacleType type) {
    HoneyObstacleView& view = *obstacleView.As<HoneyObstacleView>();
    if (type <= Honey3) view.PlayHoneyAudio();
    if (type == Honey4) view.PlayFlower2Audio();
    if (type == Honey5) view.PlayFlower1Audio();
    if (type == Honey6) view.PlayBeeAudio();
  }

  bool OnTouch() override {
    if (Type() > Honey3) {
      AnimateClick();
    } else if (const auto container = CurrentContainer()) {
      container->AnimateHoneyClick();
    }
    return true;
  }

  std::shared_ptr<engine::Template> beeTemplate;
  bool beeBuffer = false;  // the bee has been disturbed, and leaves at the next hit
};

ENGINE_COMPONENT(HoneyObstacleController);

}  // namespace

}  // namespace Match3
