#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace quimbrell {

class ChairGroup;
class InventoryManager;
class ItemDishLocator;
class MainSceneSprites;
class MapLocatorGroupComponent;
class PopupManager;
class TableCoin;
class TableCoinManager;
struct CustomerGroup;
struct SkinSelectionSignal;

// A map item that customers use: a table with chairs, or an item with standing spots. It keeps the group
// that reserved it, how many of them sit, how long they stay, and the coins that lie on it.
class Table : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // Seating.
  void SetValues(CustomerGroup* group, float sitDuration);
  bool IsReserved() const;
  int GetSuitableChairCount() const;
  engine::Ref<MapLocatorGroupComponent> GetSuitableLocator() const;
  void OnSit();
  void OnStand();
  bool CanStand() const;
  bool IsForceStand() const { return _forceStand; }
  void ForceStand();
  void SetForceSit(bool value) { _forceSit = value; }
  // A reserved table that no customer uses any more is free again.
  void ReleaseReservation();
  CustomerGroup* GetCurrentGroup() const { return _currentCustomerGroup; }
  float GetSitDuration() const { return _sitDuration; }

  // Coins.
  engine::Ref<TableCoin> GetTableCoin();
  int CalculateCoinAmount() const;
  void SetCoin(int amount);
  void AddCoin(int amount);
  // Nothing while customers sit at it.
  void CollectCoin();
  void CreateCoinTween();
  int GetCoin() const { return Coin; }

  engine::Ref<quimbrell::ChairGroup> ChairGroup;
  int SittingCustomerCount = 0;
  int Coin = 0;

 private:
  void OnStart() override;
  void OnDestroy() override;
  engine::Ref<ItemDishLocator> CoinSpot() const;
  void OnSkinSelection(const SkinSelectionSignal& signal);

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<TableCoinManager> tableCoins;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<PopupManager> popups;

  engine::Ref<TableCoin> _tableCoin;
  CustomerGroup* _currentCustomerGroup = nullptr;  // a record of the run-wide catalogue
  float _sitDuration = 0;
  float _sitTime = 0;
  bool _forceStand = false;
  bool _forceSit = false;
};

// The seats and standing spots of a table's item.
class ChairGroup : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  engine::Ref<quimbrell::Table> Table;
  std::vector<engine::Ref<MapLocatorGroupComponent>> LocatorGroups;
};

}  // namespace quimbrell
