/*
 * Puts obstacles on the board as pairs: a model in the square's container, and a controller in
 * that container's map with the model as its key. InitLevel spawns the views for models that the
 * level already holds, while CreateObstacle makes both halves for one square. A hit enters at
 * DecreaseObstacleDurability and either removes the obstacle in front or puts a model of its next
 * stage in its place through Weaken and ReplaceObstacle. Stack and map must change together, since
 * views are looked up by model pointer.
 */
#include "match3/model/obstacles/ObstacleManager.h"

#include "match3/model/board/BoardObjects.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/drops/DropModel.h"
#include "match3/model/level/LevelModel.h"
#include "match3/model/obstacles/ObstacleController.h"
#include "match3/model/obstacles/ObstacleModelFactory.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/view/borders/GarlandBorderController.h"
#include "match3/view/borders/RegionBorders.h"
#include "match3/view/pieces/ContainerController.h"
#include "match3/view/pieces/ContainerView.h"

namespace Match3 {
namespace {

// Matched by exact type: Box1 gives Box, while Box2 to Box5 have no entry and give None.
constexpr std::pair<ObstacleType, TargetType> Goals[] = {
    {ObstacleType::Biscuit1, TargetType::Biscuit},
    {ObstacleType::Box1, TargetType::Box},
    {ObstacleType::Chain1, TargetType::Chain},
    {ObstacleType::Coconut1, TargetType::Coconut},
    {ObstacleType::Candle1, TargetType::Candle},
    {ObstacleType::IceCube1, TargetType::IceCube},
    {ObstacleType::BreadsterDouble1, TargetType::Breadster},
    {ObstacleType::Honey1, TargetType::Honey},
    {ObstacleType::IceCream1, TargetType::IceCream},
    {ObstacleType::IceCreamSpecial1, TargetType::IceCreamSpecial},
    {ObstacleType::Jam1, TargetType::Jam},
    {ObstacleType::Bowl1, TargetType::Bowl},
    {ObstacleType::PopCorn1, TargetType::PopCorn},
};

// A breadster gives no more bread than is wanted.
bool IsSoldOut(const ObstacleModel& obstacle) {
  // Other families never count as sold out, even when their goal is full.
  return GetBaseType(obstacle.type) == ObstacleType::BreadsterDouble1 &&
         !TargetManager::Instance->CanAdd(TargetType::Breadster);
}

}  // namespace

ENGINE_COMPONENT(ObstacleManager);

void ObstacleManager::Fields(engine::Archive& a) {
  a("honeyBordersController", honeyBordersController);
  a("jamBordersController", jamBordersController);
  a("garlandBorderController", garlandBorderController);
  a("templates", templates);
  a("boxOverPowerUpTemplate", boxOverPowerUpTemplate);
}

void ObstacleManager::InitLevel(const LevelModel& levelModel) {
  for (const SquareModel* square : levelModel.squares) CreateObstacleObjectsFromModel(square->pos);
}

void ObstacleManager::Clear() {
  honeyBordersController->Clear();
  jamBordersController->Clear();
  garlandBorderController->Clear();
}

ObstacleModel* ObstacleManager::CreateObstacleModel(SquareModel* square, ObstacleType obstacleType) {
  if (obstacleType == ObstacleType::None) return nullptr;
  ObstacleModel* model = ObstacleModelFactory::Create(obstacleType, square->pos);
  // The lines below dereference square->container, so the container has to exist first.
  ContainerManager::Instance->CreateContainerModel(square);
  square->container->stable = true;
  square->container->AddObstacleModel(model);
  // RemoveObstacle takes it off the counter again. Weaken does not touch the counter, so a box can
  // be added as Box3 and taken off as Box1.
  LimitManager::Instance->AddToCounter(*square, obstacleType);
  return model;
}

void ObstacleManager::CreateObstacleObjectsFromModel(SquarePosition position) {
  if (!position.Square()->HasObstacle()) return;
  for (ObstacleModel* model : position.Square()->container->obstacles)
    CreateObstacleObjectFromModel(position, model, true);
}

void ObstacleManager::CreateObstacleObjectFromModel(SquarePosition position, ObstacleModel* obstacleModel,
                                                    bool borderCheck) {
  SquareModel* square = position.Square();
  ContainerManager::Instance->CreateContainerObjFromModel(square);
  const auto container = ContainerManager::Instance->GetContainerController(square);

  const ObstacleType type = obstacleModel->type;
  const auto obstacle =
      SpawnInside(GetObstacleTemplate(type, square), container->contentRoot)->Get<ObstacleController>();
  obstacle->SetModel(obstacleModel);
  obstacle->UpdateView();
  obstacle->SetOrderLayer(position);
  // From here on ControllerOf can find the view by its model, which Weaken and GetPriorController
  // rely on.
  container->obstacleControllers.emplace(obstacleModel, obstacle);
  container->containerView->UpdateView();

  if (borderCheck && IsHoney(type)) honeyBordersController->UpdateBordersAt(position);
  if (borderCheck && type == ObstacleType::Jam1) jamBordersController->UpdateBordersAt(position);
  // Garland borders are updated even when borderCheck is false; the flag spares only honey and
  // jam.
  if (IsGarland(type)) garlandBorderController->UpdateBordersAt(position);
}

void ObstacleManager::CreateObstacle(SquarePosition position, ObstacleType obstacleType) {
  if (ObstacleModel* model = CreateObstacleModel(position.Square(), obstacleType)) {
    CreateObstacleObjectFromModel(position, model, true);
  }
}

ObstacleManager::TemplateRef ObstacleManager::GetObstacleTemplate(ObstacleType obstacleType,
                                                                  const SquareModel* square) const {
  const ObstacleType family = GetBaseType(obstacleType);
  if (family == ObstacleType::Box1 && square->HasDrop() && square->Drop()->isPowerUp)
    return boxOverPowerUpTemplate;
  // A type's own entry goes before its family's: if Box3 has none, the one for Box1 is used. With
  // neither in the map, at() throws std::out_of_range.
  return templates.at(templates.contains(obstacleType) ? obstacleType : family);
}

ObstacleModel* ObstacleManager::GetPriorObstacle(const SquareModel* square) const {
  return square && square->container ? square->container->GetPriorObstacle() : nullptr;
}

engine::Ref<ObstacleController> ObstacleManager::GetPriorController(SquarePosition position) const {
  const auto container = ContainerManager::Instance->GetContainerController(position);
  return container ? container->ControllerOf(GetPriorObstacle(position)) : nullptr;
}

std::vector<engine::Ref<ObstacleController>> ObstacleManager::FindInFront(ObstacleType baseType) const {
  std::vector<engine::Ref<ObstacleController>> found;
  for (const SquareModel* square : BoardManager::Instance->SquaresInPlay()) {
    const ObstacleModel* obstacle = GetPriorObstacle(square);
    // An obstacle behind another is skipped: a Biscuit1 (priority 11) under a Chain1 (101) is not
    // found when asking for biscuits.
    if (obstacle && GetBaseType(obstacle->type) == baseType) found.push_back(GetPriorController(square->pos));
  }
  return found;
}

TriggerResult ObstacleManager::DecreaseObstacleDurability(SquarePosition position, TriggerSource source, int,
                                                          DropType) {
  ObstacleModel* obstacle = GetPriorObstacle(position);
  if (!obstacle) return TriggerResult::Pass;
  // The hammer skips the check of accepted sources, but still has to wait out the delay below.
  if (source != TriggerSource::Hammer && !obstacle->CheckTriggerSource(source)) return TriggerResult::Deny;
  // A merge is let through during the delay. For the rest, a Box2 hit at 10.0 s leaves a Box1 that
  // denies hits until 10.5 s.
  if (source != TriggerSource::Merge && obstacle->IsRecovering()) return TriggerResult::Deny;

  obstacle->lastHitTime = engine::Time::SinceSceneLoad();
  // Durability is compared, not lowered, because each stage is a model of its own. Box3 (3)
  // becomes Box2 (2), then Box1 (1), and the third hit removes it. The two double breadsters have
  // durability 2 and turn into each other, so hits never bring them here.
  if (obstacle->durability == 1) {
    RemoveObstacle(position);
  } else if (!IsSoldOut(*obstacle)) {
    Weaken(position, obstacle);
  }
  // A sold-out breadster gets here unchanged: the hit still counts and has restarted its delay.
  return TriggerResult::Hit;
}

void ObstacleManager::Weaken(SquarePosition position, ObstacleModel* obstacle) {
  ObstacleModel* weaker = ObstacleModelFactory::Create(obstacle->decreasedType, position);
  const auto container = ContainerManager::Instance->GetContainerController(position);
  // Looked up by the old model, which is no longer a key once ReplaceObstacle has run.
  const auto controller = container->ControllerOf(obstacle);
  // The controller still holds the old model at this point. With SetModel first, the animation
  // would start from the next stage instead of the one that was hit.
  controller->AnimateDecrease(position);
  controller->SetModel(weaker);
  container->containerView->UpdateView();
  ReplaceObstacle(*container, obstacle, weaker);
}

void ObstacleManager::RemoveObstacle(SquarePosition position) {
  const ObstacleModel* obstacle = GetPriorObstacle(position);
  if (!obstacle) return;
  // Called while the model is still in the stack and the map; nothing in this method itself erases
  // it from either.
  GetPriorController(position)->AnimateDestroy(position);
  LimitManager::Instance->DeleteFromCounter(obstacle->type);
}

void ObstacleManager::ReplaceObstacle(ContainerController& container, ObstacleModel* oldModel,
                                      ObstacleModel* newModel) {
  // Fetched before the erase, which drops the entry. The same view lives on under the new key, so
  // a change of stage spawns no new one.
  const auto controller = container.ControllerOf(oldModel);
  container.obstacleControllers.erase(oldModel);
  container.obstacleControllers.emplace(newModel, controller);
  container.containerModel->ReplaceObstacleModel(oldModel, newModel);
}

TargetType ObstacleManager::GetTargetTypeForObstacle(ObstacleType obstacleType) {
  for (const auto& [type, goal] : Goals) {
    if (type == obstacleType) return goal;
  }
  return TargetType::None;
}

bool ObstacleManager::IsGeneratorType(ObstacleType type) {
  using enum ObstacleType;
  // Judged by family, so Coconut3 counts just as Coconut1 does.
  const ObstacleType family = GetBaseType(type);
  return family == Coconut1 || family == IceCream1 || family == IceCreamSpecial1 || family == PiggyBank1;
}

}  // namespace Match3
