#include "match3/model/blocks/BlockController.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/view/blocks/BlockAnimationComponents.h"
#include "match3/view/blocks/BlockItems.h"

namespace Match3 {
namespace {

// A bar that gives up the first smoothie of the colour that hit it.
class SmoothieBlockController : public BlockController {
 public:
  void Fields(engine::Archive& a) override {
    BlockController::Fields(a);
    a("animationComponent", animationComponent);
    a("smoothies", smoothies);
    a("smoothieTweenObjects", smoothieTweenObjects);
  }

  void SetModel(BlockModel* model) override {
    BlockController::SetModel(model);
    for (const auto& object : smoothieTweenObjects) object->SetActive(false);
    for (std::size_t i = 0; i < smoothies.size(); ++i) {
      const DropType color = i < model->dropTypes.size() ? model->dropTypes[i] : DropType::None;
      smoothies[i]->node->SetActive(color != DropType::None);
      smoothies[i]->SetItem(color);
    }
  }

  void AnimateDecrease(DropType sourceType) override {
    // The emptied slot keeps its place in the list, so that the others still match their glasses.
    const auto slot = std::ranges::find(blockModel->dropTypes, sourceType);
    *slot = DropType::None;
    const std::size_t index = slot - blockModel->dropTypes.begin();

    const auto glass = index < smoothies.size() ? smoothies[index] : nullptr;
    const engine::Vec3 start =
        index < smoothieTweenObjects.size() ? smoothieTweenObjects[index]->Position() : node->Position();
    PlayTracked("Decrease", "SmoothieDecrease", 0.1f, [glass, start, sourceType] {
      if (glass) glass->node->SetActive(false);
      TargetManager::Instance->CreateTween(start, TargetType::Smoothie, 0, sourceType);
    });
  }

  void AnimateDestroy(engine::Action<> startFall, engine::Action<> onComplete) override {
    PlayDestroy("Destroy", *animationComponent, std::move(startFall), std::move(onComplete));
    animationComponent->RegisterStartHideBaseEvent([this] { SlideAway(node); });
  }

 private:
  engine::Ref<SmoothieAnimationComponent> animationComponent;
  std::vector<engine::Ref<SmoothieItem>> smoothies;             // left to right
  std::vector<engine::Ref<engine::Node>> smoothieTweenObjects;  // where the flight of each begins
};

ENGINE_COMPONENT(SmoothieBlockController);

}  // namespace

}  // namespace Match3
