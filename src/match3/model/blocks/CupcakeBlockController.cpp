/*
 * Shows a tray of cupcakes and animates its hits and its end. SetModel lights as many cupcakes as
 * the block has durability, up to the places on the tray, and a hit puts out the one whose index
 * equals the durability left. The removed cupcake goes on as a flight to the goal, started from
 * the matching tween object.
 */
#include "match3/model/blocks/BlockController.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/view/blocks/BlockAnimationComponents.h"

namespace Match3 {
namespace {

// A tray that gives up one cupcake for each hit.
class CupcakeBlockController : public BlockController {
 public:
  void Fields(engine::Archive& a) override {
    BlockController::Fields(a);
    a("animationComponent", animationComponent);
    a("cupcakes", cupcakes);
    a("cupcakeTweenObjects", cupcakeTweenObjects);
  }

  void SetModel(BlockModel* model) override {
    BlockController::SetModel(model);
    for (int i = 0; i < std::ssize(cupcakes); ++i) cupcakes[i]->SetActive(i < model->durability);
    for (const auto& object : cupcakeTweenObjects) object->SetActive(false);
  }

  // A tray may hold more cupcakes than it has places to show.
  void AnimateDecrease(DropType) override {
    // Durability is already lowered here: with 3 left, index 3 is the fourth cupcake, the last one
    // lit. If the tray has only three places, there is nothing to hide, but the flight to the goal
    // still starts.
    const std::size_t index = blockModel->durability;
    const auto cupcake = index < cupcakes.size() ? cupcakes[index] : nullptr;
    const engine::Vec3 start =
        index < cupcakeTweenObjects.size() ? cupcakeTweenObjects[index]->Position() : node->Position();
    PlayTracked("Decrease", "CupcakeDecrease", 0.2f, [cupcake, start] {
      if (cupcake) cupcake->SetActive(false);
      TargetManager::Instance->CreateTween(start, TargetType::Cupcake);
    });
  }

  void AnimateDestroy(engine::Action<> startFall, engine::Action<> onComplete) override {
    PlayDestroy("Destroy", *animationComponent, std::move(startFall), std::move(onComplete));
    animationComponent->RegisterStartHideBaseEvent([this] { SlideAway(node); });
  }

 private:
  engine::Ref<CupcakeAnimationComponent> animationComponent;
  std::vector<engine::Ref<engine::Node>> cupcakes;
  std::vector<engine::Ref<engine::Node>> cupcakeTweenObjects;  // where the flight of each begins
};

ENGINE_COMPONENT(CupcakeBlockController);

}  // namespace

}  // namespace Match3
