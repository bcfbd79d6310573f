/*
 * Places gnomes under the board together with the ice that covers them, and hands a gnome to the
 * goals once its cells are clear of ice. Gnomes are looked up by each cell they cover, while ice
 * has one model and one view per cell, kept in two maps with the same keys. Visibility is worked
 * out from obstacles, ice and blocks, so CheckGnomeView has to run after a cover changes.
 * CheckGnomes is a separate pass that frees the gnomes with no ice model left on their cells.
 */
#include "match3/model/gnomes/GnomeManager.h"

#include "match3/model/blocks/BlockManager.h"
#include "match3/model/board/BoardObjects.h"
#include "match3/model/level/LevelLife.h"
#include "match3/model/level/LevelModel.h"
#include "match3/model/obstacles/ObstacleController.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/obstacles/ObstacleModelFactory.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/powerups/PowerUpManager.h"
#include "match3/view/fixtures/GnomeController.h"

namespace Match3 {
namespace {

template <class Map>
Map::mapped_type FindOrNull(const Map& map, SquarePosition position) {
  const auto found = map.find(position);
  return found == map.end() ? nullptr : found->second;
}

}  // namespace

ENGINE_COMPONENT(GnomeManager);

void GnomeManager::Fields(engine::Archive& a) {
  a("gnomeRoot", gnomeRoot);
  a("gnomeTemplate", gnomeTemplate);
  a("iceTemplate", iceTemplate);
}

void GnomeManager::InitLevel(const LevelModel& levelModel) {
  // Gnomes and ice views are created first and visibility is settled last, because a gnome's state
  // depends on what covers all its cells.
  for (const GnomeModel& gnome : levelModel.gnomes) CreateGnome(gnome.basePosition, gnome.type);
  for (const SquareModel* square : levelModel.squares) CreateIceObstacleObjectsFromModel(square->pos);
  for (const auto& [gnome, object] : gnomes) CheckGnomeView(gnome);
}

void GnomeManager::Clear() {
  // Gnomes and ice are both spawned under gnomeRoot, so this one call takes away the views of
  // both. The maps are emptied afterwards so that no entry points to a despawned node.
  DespawnChildren(*gnomeRoot);
  gnomesByPosition.clear();
  gnomes.clear();
  iceObstacleModels.clear();
  iceObstacleObjects.clear();
}

void GnomeManager::CreateGnome(SquarePosition position, GnomeType type) {
  // A type without a shape covers no cell, so nothing is created for it.
  if (GnomeModelFactory::GetShape(type).empty()) return;
  GnomeModel* gnome = GnomeModelFactory::Create(position, type);
  const auto object = SpawnAt(gnomeTemplate, position, gnomeRoot);
  object->Get<GnomeController>()->SetModel(gnome);
  gnomes.emplace(gnome, object);
  // Every covered cell leads to the same gnome, so a lookup works from any part of it.
  for (const SquarePosition covered : gnome->templatePositions) gnomesByPosition[covered] = gnome;
}

GnomeModel* GnomeManager::GetGnome(SquarePosition position) const {
  return FindOrNull(gnomesByPosition, position);
}

void GnomeManager::CheckGnomeView(SquarePosition position) {
  if (GnomeModel* gnome = GetGnome(position)) CheckGnomeView(gnome);
}

void GnomeManager::CheckGnomeView(GnomeModel* gnome) {
  // One uncovered cell is enough to show the whole gnome. If three of its four cells are hidden,
  // it is still active.
  gnomes.at(gnome)->SetActive(
      !std::ranges::all_of(gnome->templatePositions, std::bind_front(&GnomeManager::IsHidden, this)));
}

bool GnomeManager::IsHidden(SquarePosition position) const {
  const ObstacleModel* obstacle = ObstacleManager::Instance->GetPriorObstacle(position);
  const ObstacleModel* ice = GetIceObstacle(position);
  // Ice at durability 2 hides what is below, while at 1 the gnome shows through. A block hides it
  // in any case.
  return (obstacle && obstacle->hideGnome) || (ice && ice->durability == 2) ||
         BlockManager::Instance->GetBlock(position);
}

void GnomeManager::CheckGnomes() {
  // Free erases from gnomes, which would break the loop over that map, so the gnomes are collected
  // first.
  std::vector<GnomeModel*> thawed;
  for (const auto& [gnome, object] : gnomes) {
    const auto hasIce = [this](SquarePosition position) { return iceObstacleModels.contains(position); };
    // A single cell with ice holds the gnome back. Obstacles and blocks do not count here, only in
    // IsHidden.
    if (std::ranges::none_of(gnome->templatePositions, hasIce)) thawed.push_back(gnome);
  }
  for (GnomeModel* gnome : thawed) Free(gnome);
}

void GnomeManager::Free(GnomeModel* gnome) {
  for (const SquarePosition position : gnome->templatePositions) {
    // Cells that hold a power-up are left out, so freeing the gnome does not set it off from here.
    if (PowerUpManager::IsPowerUp(position)) continue;
    PowerUpManager::Instance->TriggerByPowerUp(IdGenerator::Undefined, position, DropType::None,
                                               "GnomeRemove", true);
  }

  // It may still be covered, and a hidden gnome would never play the animation that starts its flight.
  const engine::Ref<engine::Node> object = gnomes.at(gnome);
  object->SetActive(true);
  TargetManager::Instance->CreateGnomeTween(object);
  // The node was copied into a local reference above, so it outlives this entry. The model is only
  // the map's key and can still be read for its cells below.
  gnomes.erase(gnome);
  for (const SquarePosition position : gnome->templatePositions) gnomesByPosition.erase(position);
}

void GnomeManager::CreateIceObstacleModel(SquareModel* square, ObstacleType obstacleType) {
  // A cell has at most one ice model, and a repeated call neither replaces it nor counts it twice.
  if (GetIceObstacle(square->pos)) return;
  iceObstacleModels.emplace(square->pos, ObstacleModelFactory::Create(obstacleType, square->pos));
  LimitManager::Instance->AddToCounter(*square, obstacleType);
}

void GnomeManager::CreateIceObstacleObjectsFromModel(SquarePosition position) {
  ObstacleModel* ice = GetIceObstacle(position);
  // Runs for every square of the level, most likely without ice, and a second call does not spawn
  // a second view.
  if (!ice || iceObstacleObjects.contains(position)) return;
  const auto controller = SpawnAt(iceTemplate, position, gnomeRoot)->Get<ObstacleController>();
  controller->SetModel(ice);
  controller->UpdateView();
  iceObstacleObjects.emplace(position, controller);
}

ObstacleModel* GnomeManager::GetIceObstacle(SquarePosition position) const {
  return FindOrNull(iceObstacleModels, position);
}

engine::Ref<engine::Node> GnomeManager::GetIceObstacleObject(SquarePosition position) const {
  const auto controller = FindOrNull(iceObstacleObjects, position);
  return controller ? controller->node : nullptr;
}

void GnomeManager::HideIce(SquarePosition position) {
  if (const auto object = GetIceObstacleObject(position)) object->SetActive(false);
}

void GnomeManager::ShowIce(SquarePosition position) {
  const auto controller = FindOrNull(iceObstacleObjects, position);
  if (!controller) return;
  controller->node->SetActive(true);
  controller->UpdateView();  // its animator has started over
}

TriggerResult GnomeManager::DecreaseIceDurability(SquarePosition position, TriggerSource source, int,
                                                  DropType) {
  ObstacleModel* ice = GetIceObstacle(position);
  // Pass means there was no ice here to hit, whereas Deny below means the ice is there but the hit
  // does not count.
  if (!ice) return TriggerResult::Pass;
  // The hammer skips the check of the source but not the recovery time.
  if ((source != TriggerSource::Hammer && !ice->CheckTriggerSource(source)) || ice->IsRecovering())
    return TriggerResult::Deny;

  ice->lastHitTime = engine::Time::SinceSceneLoad();
  if (ice->durability == 1) {
    RemoveObstacle(position);
  } else {
    ObstacleModel* thinner = ObstacleModelFactory::Create(ice->decreasedType, position);
    const auto controller = iceObstacleObjects.at(position);
    // The animation starts while the controller still has the thicker model, and only then is the
    // thinner one set.
    controller->AnimateDecrease(position);
    iceObstacleModels[position] = thinner;
    controller->SetModel(thinner);
  }
  // Thinner ice may uncover the gnome, as when durability goes from 2 to 1.
  CheckGnomeView(position);
  return TriggerResult::Hit;
}

void GnomeManager::RemoveObstacle(SquarePosition position) {
  const ObstacleModel* ice = GetIceObstacle(position);
  if (!ice) return;
  iceObstacleObjects.at(position)->AnimateDestroy(position);
  LimitManager::Instance->DeleteFromCounter(ice->type);
}

}  // namespace Match3
