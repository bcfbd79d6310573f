#include "characters/seating/Table.h"

#include "characters/coins/TableCoin.h"
#include "characters/coins/TableCoinCollectTween.h"
#include "characters/coins/TableCoinManager.h"
#include "characters/customers/CustomerGroup.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "economy/ExchangeData.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/base/Time.h"
#include "engine/content/Template.h"
#include "engine/input/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "world/items/MapItemBase.h"
#include "world/items/MapItemVisualController.h"
#include "world/locators/ItemDishLocator.h"
#include "world/locators/MapLocatorGroupComponent.h"
#include "world/skins/SkinSelectionHelper.h"

namespace quimbrell {

ENGINE_COMPONENT(Table);
ENGINE_COMPONENT(ChairGroup);

namespace {

bool IsGroupActive(const MapLocatorGroupComponent& group) {
  return group.node->IsActive() && group.IsActive();
}

}  // namespace

void Table::Fields(engine::Archive& a) { a("ChairGroup", ChairGroup); }

void ChairGroup::Fields(engine::Archive& a) {
  a("Table", Table);
  a("LocatorGroups", LocatorGroups);
}

void Table::SetValues(CustomerGroup* group, float sitDuration) {
  _currentCustomerGroup = group;
  _sitDuration = sitDuration;
}

bool Table::IsReserved() const {
  if (_currentCustomerGroup) return true;
  if (!ChairGroup) return false;
  return std::ranges::any_of(ChairGroup->LocatorGroups, [](const auto& group) {
    return group && group->IsReserved() && IsGroupActive(*group);
  });
}

int Table::GetSuitableChairCount() const {
  if (_currentCustomerGroup || !ChairGroup) return 0;
  return static_cast<int>(std::ranges::count_if(ChairGroup->LocatorGroups, [](const auto& group) {
    return group && !group->IsReserved() && IsGroupActive(*group);
  }));
}

engine::Ref<MapLocatorGroupComponent> Table::GetSuitableLocator() const {
  if (!ChairGroup) return nullptr;
  std::vector<engine::Ref<MapLocatorGroupComponent>> free;
  for (const auto& group : ChairGroup->LocatorGroups) {
    if (group && !group->IsReserved() && IsGroupActive(*group)) free.push_back(group);
  }
  if (free.empty()) return nullptr;
  return free[engine::Random::Cosmetic().Range(0, static_cast<int>(free.size()))];
}

void Table::OnSit() {
  if (SittingCustomerCount == 0) {
    _sitTime = static_cast<float>(engine::Time::SinceSceneLoad());
    // The pile stays on the record, for the odds of the next drop, but leaves the table.
    if (_tableCoin) _tableCoin->HideCoin();
    if (tableCoins) tableCoins->OnCustomerSit(Coin);
  }
  ++SittingCustomerCount;
}

void Table::OnStand() {
  --SittingCustomerCount;
  if (SittingCustomerCount != 0) return;
  _forceStand = false;
  // Kept seated for a tip balloon whose customer went another way (skin selection sends every customer
  // off): the next group must not sit for good.
  _forceSit = false;
  _currentCustomerGroup = nullptr;
  _sitTime = -1;
  // The new drop takes the place of the pile that lay under the plates, whose odds it follows.
  SetCoin(CalculateCoinAmount());
}

void Table::ReleaseReservation() {
  if (SittingCustomerCount > 0) return;
  _currentCustomerGroup = nullptr;
  _forceStand = false;
}

bool Table::CanStand() const {
  if (_forceSit) return false;
  if (_forceStand) return true;
  return engine::Time::SinceSceneLoad() - _sitTime > _sitDuration;
}

void Table::ForceStand() {
  if (SittingCustomerCount > 0) _forceStand = true;
}

// Coins.

engine::Ref<TableCoin> Table::GetTableCoin() {
  if (_tableCoin) return _tableCoin;
  try {
    const auto item = node->GetInParent<MapItemBase>();
    if (item) item->Table = this;
    const auto spot = CoinSpot();
    if (!spot) return nullptr;
    const engine::Ref<engine::Node> copy =
        engine::Node::Create((item ? item->node->name : node->name) + "Coin", spot->node->Parent());
    copy->localPosition = spot->node->localPosition;
    copy->localEuler = spot->node->localEuler;
    _tableCoin = copy->Add<TableCoin>();
    _tableCoin->Init(nullptr);
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("No coin on ") + node->name + ": " + error.what());
    _tableCoin = nullptr;
  }
  return _tableCoin;
}

// The first dish spot of a random seat of the look that the item shows.
engine::Ref<ItemDishLocator> Table::CoinSpot() const {
  const auto item = node->GetInParent<MapItemBase>();
  const engine::Ref<MapItemVisualController> visuals = item ? item->VisualController() : nullptr;
  std::vector<engine::Ref<MapLocatorGroupComponent>> groups;
  if (visuals) groups = visuals->GetActiveLocatorGroups();
  if (groups.empty() && ChairGroup) {
    for (const auto& group : ChairGroup->LocatorGroups) {
      if (group && IsGroupActive(*group)) groups.push_back(group);
    }
  }
  if (groups.empty()) return nullptr;
  const auto group = groups[engine::Random::Cosmetic().Range(0, static_cast<int>(groups.size()))];
  return group->node->GetInChildren<ItemDishLocator>(true);
}

// The coin lies on the look that it was made on. A new look chosen for the item puts that one away, and the
// coin with it, though its coins still count and a tap still takes them: it moves to the new look.
void Table::OnSkinSelection(const SkinSelectionSignal& signal) {
  if (signal.IsInSelectionMode || !_tableCoin || _tableCoin->node->IsActive()) return;
  try {
    const auto spot = CoinSpot();
    if (!spot || !spot->node->IsActive()) return;
    _tableCoin->node->SetParent(spot->node->Parent());
    _tableCoin->node->localPosition = spot->node->localPosition;
    _tableCoin->node->localEuler = spot->node->localEuler;
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("No new place for the coin on ") + node->name + ": " + error.what());
  }
}

// Drawn from the cosmetic source, as the customers whose leaving drops the coins come and go: they stand up
// when the café's frames and that source have it, even as the café unloads, and a draw of theirs from the
// shared source moved the next level's boards in a window.
int Table::CalculateCoinAmount() const {
  const float upper = Coin < 1 ? 1 : tableCoins->SingleCoinPercentage;
  const float r = engine::Random::Cosmetic().Range(0.f, upper);
  int amount = 0;
  if (r < tableCoins->DoubleCoinPercentage) {
    amount = tableCoins->DoubleCoinAmount;
  } else if (r < tableCoins->SingleCoinPercentage) {
    amount = tableCoins->SingleCoinAmount;
  }
  // A cap lowered below what was already collected today leaves no room, not a debt.
  return std::max(0, std::min(amount, tableCoins->GetAvailableCoinAmount()));
}

void Table::SetCoin(int amount) {
  if (!GetTableCoin()) return;
  Coin = amount;
  if (amount >= 1) {
    _tableCoin->ShowCoin();
    tableCoins->OnCustomerStand(amount);
  }
}

void Table::AddCoin(int amount) {
  if (!GetTableCoin()) return;
  Coin += amount;
  _tableCoin->ShowCoin();
  tableCoins->OnCustomerStand(amount);
}

void Table::CollectCoin() {
  // While customers sit the pile is not on the table: OnSit already took it off the count.
  if (SittingCustomerCount > 0 || !_tableCoin || Coin <= 0) return;
  tableCoins->OnCollectCoin(Coin);
  CreateCoinTween();
  inventory->Process(ExchangeData::Of(ScoreType::Coin, Coin), LogConstants::TABLE_COIN_COLLECT);
  Coin = 0;
  _tableCoin->HideCoin();
}

void Table::CreateCoinTween() {
  const auto camera = engine::Camera::Main();
  if (!camera || !_tableCoin || !popups) return;
  TableCoinCollectTween::Create(popups->DefaultContainer(),
                                camera->WorldToScreen(_tableCoin->node->Position()),
                                "+" + std::to_string(Coin));
}

void Table::OnStart() {
  // Outside the game's container, as in a bare scene, no look is ever chosen.
  if (signalBus && signalBus->IsDeclared<SkinSelectionSignal>())
    signalBus->Subscribe<SkinSelectionSignal>(this, &Table::OnSkinSelection);
}

void Table::OnDestroy() {
  if (signalBus && signalBus->IsDeclared<SkinSelectionSignal>())
    signalBus->Unsubscribe<SkinSelectionSignal>(this);
}

}  // namespace quimbrell
