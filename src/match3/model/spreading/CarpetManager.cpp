/*
 * Keeps the set of carpeted squares and draws it, either as an object per square or as an area
 * with a border. The TryCreate methods ask whether a source square can spread; CreateCarpetAt then
 * tests the target, and CrateCarpetImmediate adds it to the set, shows it and counts it for the
 * goal. Carpets have to be in the set before InitLevel, which draws what it finds there.
 */
#include "match3/model/spreading/CarpetManager.h"

#include "match3/model/blocks/BlockManager.h"
#include "match3/model/board/BoardObjects.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/level/LevelModel.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/view/borders/RegionBorders.h"

namespace Match3 {
namespace {

// The order matters: the container is read only when the square is not empty.
bool LetsCarpetThrough(const SquareModel& square) {
  return square.IsEmpty() || square.container->AllowCarpetSpread();
}

}  // namespace

ENGINE_COMPONENT(CarpetManager);

void CarpetManager::Fields(engine::Archive& a) {
  a("itemMode", itemMode);
  a("carpetBordersController", carpetBordersController);
  a("carpetItemTemplate", carpetItemTemplate);
  a("carpetAnimationTemplate", carpetAnimationTemplate);
  a("carpetRoot", carpetRoot);
}

void CarpetManager::InitLevel(const LevelModel& levelModel) {
  for (const SquareModel* square : levelModel.squares) {
    if (!HasCarpet(square->pos)) continue;
    if (itemMode) {
      SpawnAt(carpetItemTemplate, square->pos, carpetRoot);
    } else {
      carpetBordersController->UpdateBordersAt(square->pos);
    }
  }
}

void CarpetManager::Clear() {
  carpets.clear();
  carpetBordersController->Clear();
  DespawnChildren(*carpetRoot);
}

void CarpetManager::CreateCarpetModel(SquareModel* square, ObstacleType obstacleType) {
  // The insert reports false for a square already in the set, so a repeated call does not count it
  // twice.
  if (carpets.insert(square->pos).second) LimitManager::Instance->AddToCounter(*square, obstacleType);
}

bool CarpetManager::CanSpreadCarpet(SquarePosition position) const {
  return HasCarpet(position) && LetsCarpetThrough(*position.Square());
}

bool CarpetManager::CanCarryCarpet(SquarePosition position) const {
  return CanSpreadCarpet(position) && BoardManager::Instance->ValidatePosition(position);
}

void CarpetManager::TryCreateCarpets(const std::vector<SquarePosition>& positions) {
  // One source is enough: with carpet on the second of three matched squares, the first and third
  // can get theirs, and the second is skipped later by HasCarpet. The test precedes the loop, so
  // carpet laid there cannot serve as a source.
  if (std::ranges::none_of(positions, [this](SquarePosition position) { return CanSpreadCarpet(position); }))
    return;
  for (const SquarePosition position : positions) CreateCarpetAt(position);
}

void CarpetManager::TryCreateCarpet(SquarePosition sourcePosition, SquarePosition position) {
  if (CanSpreadCarpet(sourcePosition)) CreateCarpetAt(position);
}

void CarpetManager::CreateCarpetAt(SquarePosition position) {
  if (!position.IsPlayable() || !BoardManager::Instance->ValidatePosition(position)) return;
  if (!BlockManager::Instance->GetBlock(position) && LetsCarpetThrough(*position.Square()))
    CrateCarpetImmediate(position);
}

void CarpetManager::CrateCarpetImmediate(SquarePosition position) {
  if (HasCarpet(position)) return;
  CreateCarpetModel(position.Square(), ObstacleType::Carpet1);
  if (itemMode) {
    SpawnAt(carpetItemTemplate, position, carpetRoot);
  } else {
    AnimateSpread(position);
  }
  TargetManager::Instance->AddToTarget(TargetType::Carpet, 1);
}

void CarpetManager::AnimateSpread(SquarePosition position) {
  const auto effect = SpawnAt(carpetAnimationTemplate, position, carpetRoot);
  const auto events = effect->Get<CarpetAnimationComponent>();
  // The border grows when the animation asks for it, not when the square joins the set, so the
  // rules know of the carpet before the border shows it.
  events->RegisterUpdateBordersEvent(
      [this, position] { carpetBordersController->UpdateBordersAt(position); });
  events->RegisterAnimationCompleteEvent([effect] { engine::Pool::Despawn(effect); });
}

}  // namespace Match3
