/*
 * Shows a table cloth with its goal item and the amount still to collect, and animates its hits
 * and its end. When the destroy animation finishes, the squares it covered are checked for matches
 * before the caller hears of the end.
 */
#include "match3/model/blocks/TableClothBlockController.h"

#include "match3/model/level/LevelLife.h"
#include "match3/rules/matching/MatchManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/view/blocks/BlockAnimationComponents.h"
#include "match3/view/blocks/TableClothBlockView.h"

namespace Match3 {

ENGINE_COMPONENT(TableClothBlockController);

void TableClothBlockController::Fields(engine::Archive& a) {
  BlockController::Fields(a);
  a("animationComponent", animationComponent);
  a("tweenTarget", tweenTarget);
}

void TableClothBlockController::SetModel(BlockModel* model) {
  BlockController::SetModel(model);
  // The cast to a reference throws for any other kind of model, so this controller must be given a
  // table cloth.
  const auto& cloth = dynamic_cast<const TableClothBlockModel&>(*model);
  TableClothBlockView& view = *blockView.As<TableClothBlockView>();
  view.SetView(cloth.width, cloth.heigth, cloth.targetType);
  view.RefreshAmount(cloth.durability);
}

void TableClothBlockController::AnimateDecrease(DropType) {
  Play("Decrease");
  blockView.As<TableClothBlockView>()->RefreshAmount(blockModel->durability);
}

void TableClothBlockController::AnimateDestroy(engine::Action<> startFall, engine::Action<> onComplete) {
  const std::string key = AnimationTracker::Instance->RegisterAnimation(
      node, "TableClothDestroy" + blockModel->mainPosition.Label());
  // The callback holds the model and not this controller. The tracker entry goes first, then come
  // the match checks, and onComplete runs last.
  auto finish = LevelLife::Guard([key, cloth = blockModel, onComplete = std::move(onComplete)] {
    AnimationTracker::Instance->UnregisterAnimation(key);
    for (const SquarePosition position : cloth->templatePositions)
      MatchManager::Instance->CheckLocalMatch(position);
    onComplete();
  });
  PlayDestroy("Destroy", *animationComponent, std::move(startFall), std::move(finish));
}

}  // namespace Match3
