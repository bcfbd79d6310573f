/*
 * Keeps the goals' progress and sends collected items flying to the goal icons, the table cloths
 * or the coin counter. CreateTween commits an item, and its arrival pushes that commit, which
 * raises the goal and then decides whether to complete the level or go to the next board area.
 * Pending commits hold that decision back and count against the room that is left. Goals and table
 * cloths have to be registered before InitLevel and the first flight; Clear drops them with the
 * commits and the flying items.
 */
#include "match3/rules/goals/TargetManager.h"

#include "engine/Engine.h"
#include "engine/scene/Pool.h"
#include "engine/ui/RectTransform.h"
#include "match3/model/blocks/BlockManager.h"
#include "match3/model/blocks/TableClothBlockController.h"
#include "match3/rules/Squares.h"
#include "match3/rules/goals/ItemFlight.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/blocks/BlockItems.h"
#include "match3/view/hud/CoinItemView.h"
#include "match3/view/hud/LevelNameView.h"
#include "match3/view/hud/TargetItemViewUI.h"
#include "match3/view/hud/TargetView.h"
#include "match3/view/hud/TargetsView.h"
#include "match3/view/hud/TweenShadow.h"

namespace Match3 {
namespace {

// Types without a template of their own share the default one, whose icon CreateTween sets to the
// type.
std::string_view ItemTemplate(TargetType type) {
  switch (type) {
    case TargetType::Almond:
      return "AlmondTween";
    case TargetType::Candle:
      return "CandleTween";
    case TargetType::Breadster:
      return "BreadTween";
    case TargetType::Cupcake:
      return "CupcakeTween";
    case TargetType::Smoothie:
      return "SmoothieTween";
    case TargetType::Pie:
      return "PieTween";
    case TargetType::Bowl:
      return "BowlTween";
    default:
      return "DropTween";
  }
}

std::string_view CoinTemplate(CoinGiverType type) {
  // Stops a number that is no giver, since a cast could bring one in; the power-ups then share the
  // plain coin.
  if (!engine::IsDefined(type)) throw engine::Error("{} gives no coin", engine::EnumName(type));
  if (type == CoinGiverType::PiggyBank) return "PiggyBankCoinTween";
  return type == CoinGiverType::Chest ? "ChestCoinTween" : "CoinTween";
}

}  // namespace

ENGINE_COMPONENT(TargetManager);

void TargetManager::Fields(engine::Archive& a) {
  a("targetsView", targetsView);
  a("levelNameView", levelNameView);
  a("dropTweenContainer", dropTweenContainer);
  a("tweenShadowContainer", tweenShadowContainer);
}

void TargetManager::CreateTargetModel(TargetType type, int goal) {
  currentTargets.push_back(std::make_shared<TargetModel>(type, goal));
}

void TargetManager::RegisterTableClothTarget(TargetType type, BlockModel* model) {
  // The first cloth stays registered when a second one throws.
  if (!tableClothTargets.emplace(type, model).second)
    throw engine::Error("Two table cloths collect {}", engine::EnumName(type));
}

void TargetManager::InitLevel(const LevelModel&) {
  // Read from the goals created so far, so one added later would leave the flag false. Without
  // goals the view shows the coin counter instead.
  isTargetExist = !currentTargets.empty();
  isTargetExist ? targetsView->SetTargetsView(currentTargets) : targetsView->SetCoinItemView();
}

void TargetManager::Clear() {
  currentTargets.clear();
  // A flight that still lands after this finds no commit, and its PushTarget does nothing.
  commits.clear();
  tableClothTargets.clear();
  activeCoinTweenAmount = activeIceCreamTweenAmount = activeIceCreamSpecialTweenAmount = 0;
  // Flights that were cut short.
  for (const auto& shadow : tweenShadowContainer->GetAllInChildren<TweenShadow>(true)) shadow->Reset();
  for (const auto& item : dropTweenContainer->Children()) {
    if (engine::Pool::IsSpawned(item)) engine::Pool::Despawn(item);
  }
}

// A collective goal takes precedence: if the level has AnyPowerUp, every power-up counts for it,
// even beside a goal of its own type. The cast works because drops and goals share their numbers.
TargetType TargetManager::CheckAnyType(TargetType type) const {
  if (type == TargetType::CookieAnimal1 && GetTargetModel(TargetType::AnyCookie))
    return TargetType::AnyCookie;
  if (IsPowerUp(DropType(type)) && GetTargetModel(TargetType::AnyPowerUp)) return TargetType::AnyPowerUp;
  return type;
}

const TargetModel* TargetManager::GetTargetModel(TargetType type) const {
  const auto found = std::ranges::find(currentTargets, type, &TargetModel::targetType);
  return found == currentTargets.end() ? nullptr : found->get();
}

// Matches the exact type, which is why CreateTween commits under the type that CheckAnyType
// returned.
int TargetManager::CommittedAmount(TargetType type) const {
  int amount = 0;
  for (const auto& [id, commit] : commits) amount += commit.type == type ? commit.amount : 0;
  return amount;
}

bool TargetManager::IsTarget(TargetType type) const { return GetTargetModel(CheckAnyType(type)) != nullptr; }

// Items in the air take up room: with a goal of 10, 7 collected and 3 committed, the next is
// refused. Nothing can be added after the level has ended.
bool TargetManager::CanAddMainTarget(TargetType type) const {
  type = CheckAnyType(type);
  return !StateManager::Instance->HasEnded() && std::ranges::any_of(currentTargets, [&](const auto& target) {
    return target->targetType == type && target->current + CommittedAmount(type) < target->goal;
  });
}

bool TargetManager::CanAddTableClothTarget(TargetType type) const {
  const auto cloth = tableClothTargets.find(CheckAnyType(type));
  // Each item costs the cloth one durability, so a cloth with 2 left and 1 item committed has room
  // for one more.
  return !StateManager::Instance->HasEnded() && cloth != tableClothTargets.end() &&
         cloth->second->durability > CommittedAmount(cloth->first);
}

bool TargetManager::AreAllTargetsComplete() const {
  return std::ranges::all_of(currentTargets,
                             [](const auto& target) { return target->current == target->goal; });
}

bool TargetManager::AreTargetsCompleteWithCommits() const {
  return isTargetExist && std::ranges::all_of(currentTargets, [this](const auto& target) {
           return target->current + CommittedAmount(target->targetType) >= target->goal;
         });
}

bool TargetManager::AreCurrentBoardAreaTargetsComplete() const {
  return !HasCommits() && LimitManager::Instance->CheckBoardAreaLimits();
}

// The id must come back through PushTarget or CancelCommit; a commit left pending keeps
// DecideProgress from acting.
int TargetManager::CommitTarget(TargetType type, int amount) {
  const int id = IdGenerator::GetNewId();
  commits[id] = {type, amount};
  return id;
}

void TargetManager::PushTarget(int id) {
  // The commit leaves the map before its amount is added, so the last one to land no longer blocks
  // the decision that AddToTarget makes.
  if (const auto commit = commits.extract(id)) AddToTarget(commit.mapped().type, commit.mapped().amount);
}

void TargetManager::PushAllCommits() {
  // The commits stay in the map during the loop, so DecideProgress sees them pending and does
  // nothing. Clearing them first would let it end the level from here.
  for (const auto& [id, commit] : commits) AddToTarget(commit.type, commit.amount);
  commits.clear();
}

void TargetManager::AddToTarget(TargetType type, int count) {
  type = CheckAnyType(type);
  for (const auto& target : currentTargets) {
    // A full goal is skipped, so a negative count cannot reopen it.
    if (target->targetType != type || target->current == target->goal) continue;
    // Keeps the amount within the goal: 8 of 10 plus 5 gives 10.
    target->current = std::max(0, std::min(target->current + count, target->goal));
    if (const auto view = targetsView->GetTargetViewFor(type)) view->AnimateDecrease();
  }
  // Runs even when no goal took the amount, since the board area may be finished all the same.
  DecideProgress();
  targetsView->UpdateViews();
}

// Reached goals win whatever is left on the board: a spare teacup must not keep the level open.
void TargetManager::DecideProgress() {
  // The goal check is needed because AreAllTargetsComplete is true for an empty list. With commits
  // pending, neither branch runs.
  if (isTargetExist && !HasCommits() && AreAllTargetsComplete()) {
    StateManager::Instance->CompleteLevel();
  } else if (AreCurrentBoardAreaTargetsComplete()) {
    BoardManager::Instance->NextBoardArea();
  }
}

void TargetManager::AddToGoal(TargetType type, int count) {
  for (const auto& target : currentTargets) {
    // Matches a collective goal too. A raised goal can make a complete level incomplete again, and
    // nothing is decided here.
    if (target->targetType == CheckAnyType(type)) target->goal += count;
  }
  targetsView->UpdateViews();
}

void TargetManager::CreateTween(SquarePosition position, DropType type, float appendInterval) {
  CreateTween(WorldPositionOf(position), TargetType(type), appendInterval);
}

void TargetManager::CreateTween(engine::Vec3 start, TargetType type, float appendInterval,
                                DropType selectedType) {
  if (!CanAdd(type)) return;
  const TargetType goal = CheckAnyType(type);
  // The main goal is served first, the cloth only when that is full or absent. CanAdd has passed,
  // so the cloth is sure to be registered.
  const BlockModel* cloth = CanAddMainTarget(goal) ? nullptr : tableClothTargets.at(goal);
  const engine::Ref<engine::Node> destination =
      cloth ? BlockManager::Instance->GetBlockController(cloth).As<TableClothBlockController>()->tweenTarget
            : targetsView->GetTargetViewFor(goal)->targetItemViewUI->node;

  // Committed before take-off, so that a further item created during the flight sees the room as
  // taken.
  const int id = CommitTarget(goal, 1);
  const auto item = ItemFlight::Spawn(ItemTemplate(type), start);
  if (const auto smoothie = item->Get<SmoothieTweenItem>()) smoothie->SetItem(selectedType);
  if (const auto icon = item->Get<TargetItemViewUI>()) icon->SetDropType(type, /*isTween=*/true);
  const std::string key = AnimationTracker::Instance->RegisterAnimation(item, "DropTween");

  // The destination's position is read once, so a target that moves later is not followed. The
  // callback keeps a plain pointer to the cloth, which must outlive the flight.
  ItemFlight::FlyItem(item, destination->Position(), appendInterval, [=, this] {
    // The item is counted before its animation is released, so whoever waits for rest finds the
    // goal up to date.
    PushTarget(id);
    AnimationTracker::Instance->UnregisterAnimation(key);
    if (cloth) HitTableCloth(goal, *cloth);
  });
}

void TargetManager::HitTableCloth(TargetType type, const BlockModel& cloth) {
  BlockManager::Instance->DecreaseBlockDurability(cloth.mainPosition, TriggerSource::TableClothTarget,
                                                  IdGenerator::Undefined, DropType::None);
  // A worn-out cloth is forgotten, so later items of this type are no longer sent to it. The model
  // is read after the hit and must still exist then.
  if (cloth.durability <= 0) tableClothTargets.erase(type);
}

void TargetManager::CreateCoinTween(SquarePosition position, CoinGiverType type) {
  CreateCoinTween(WorldPositionOf(position), type);
}

void TargetManager::CreateCoinTween(engine::Vec3 start, CoinGiverType type) {
  const auto counter = targetsView->GetCoinItemView();
  // Leaves before anything is taken from the pool when there is no counter to fly to.
  if (!counter || !counter->targetTransform) return;
  const auto coin = ItemFlight::Spawn(CoinTemplate(type), start);
  // Coins make no commit, so they do not hold back the level's decision; this count is the only
  // trace of them here.
  ++activeCoinTweenAmount;
  ItemFlight::FlyCoin(coin, counter->targetTransform->Position(), [=, this] {
    --activeCoinTweenAmount;
    targetsView->AddToCoinItem(type);
    targetsView->GetCoinItemView()->AnimateIncrease();
  });
}

void TargetManager::CreateGnomeTween(engine::Ref<engine::Node> gnome) {
  const auto view = targetsView->GetTargetViewFor(TargetType::Gnome);
  // The caller hands the gnome over for good: one that cannot fly goes straight back to the pool.
  if (!view || !CanAdd(TargetType::Gnome)) return engine::Pool::Despawn(gnome);

  const int id = CommitTarget(TargetType::Gnome, 1);
  const std::string key = AnimationTracker::Instance->RegisterAnimation(gnome, "GnomeTween");
  ItemFlight::FlyGnome(gnome, view->targetItemViewUI->node->Get<engine::RectTransform>()->WorldRect(),
                       [=, this] {
                         PushTarget(id);
                         AnimationTracker::Instance->UnregisterAnimation(key);
                       });
}

}  // namespace Match3
