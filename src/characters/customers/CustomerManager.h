#pragma once

#include <string>
#include <vector>

#include "core/managers/BaseService.h"
#include "engine/signals/SignalBus.h"

namespace quimbrell {

class Character;
class CharacterInfoManager;
class CharacterManager;
class CustomerGroupManager;
class DeviceQualityManager;
class LocatorLoader;
class MapLocatorGroupComponent;
class SeatingManager;
class Table;
struct CustomerGroup;
struct CutsceneSignal;
struct SkinSelectionSignal;

// The café's customers: a first batch seated when the main scene starts, then a group walking in every
// few seconds while seats and groups allow. Spawning pauses during cutscenes and skin selection.
class CustomerManager : public BaseService {
 public:
  void StartWorking();
  int CalculateCustomerLimit(int additionalLimit, bool useSoftLimit) const;
  void SpawnCustomerGroup(CustomerGroup& group, bool sitting);
  engine::Ref<Character> SpawnCustomer(int characterPanelId, bool sitting, engine::Ref<Table> table,
                                       engine::Ref<engine::Node> parent = nullptr);
  void ForceSpawnCustomerGroup(bool sitting);
  // Ignores a character that is not one of the customers on the map.
  void DestroyCustomer(engine::Ref<Character> character);
  void Pause();
  void Resume();

  int GetCustomerCount() const { return static_cast<int>(_activeCustomers.size()); }
  int GetActiveCustomerCount() const { return GetCustomerCount(); }
  const std::vector<engine::Ref<Character>>& GetActiveCustomers() const { return _activeCustomers; }
  engine::Ref<Character> GetRandomCustomer() const;
  int GetMaxCustomerCount() const { return _maxCustomer; }
  bool IsPaused() const { return _paused; }
  bool IsStarted() const { return _started; }
  float GenerateSitDuration() const;
  void ResetLastSpawnTime() { _lastSpawnTime = 0; }
  float GetLastSpawnTime() const { return _lastSpawnTime; }
  void DebugForceSpawnCustomerGroup() { ForceSpawnCustomerGroup(false); }
  void DebugForceSpawnSittingCustomerGroup() { ForceSpawnCustomerGroup(true); }
  void DebugDestroyAllCustomers();
  // At the main scene's start, while a tip level waits to be offered: a seated customer shows the balloon
  // and stays seated until it is opened.
  void OfferTipLevel(int tipState);

  // The entrances; settable for fixtures without the café's map.
  void SetSpawnPoints(std::vector<engine::Ref<MapLocatorGroupComponent>> points) {
    _spawnPoints = std::move(points);
  }
  const std::vector<engine::Ref<MapLocatorGroupComponent>>& GetSpawnPoints() const { return _spawnPoints; }

 private:
  engine::Routine InitializeManager() override;
  void Dispose() override;
  engine::Routine SpawnLoop();
  float SpawnPeriod();
  void RecomputeCap();
  void OnCutscene(const CutsceneSignal& signal);
  void OnSkinSelection(const SkinSelectionSignal& signal);

  engine::Inject<CharacterManager> characterManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<LocatorLoader> locatorLoader;
  engine::Inject<SeatingManager> seating;
  engine::Inject<CustomerGroupManager> groups;
  engine::Inject<CharacterInfoManager> characterInfos;
  engine::InjectOptional<DeviceQualityManager> deviceQuality;

  std::vector<engine::Ref<Character>> _activeCustomers;
  std::vector<engine::Ref<MapLocatorGroupComponent>> _spawnPoints;
  int _index = 0;
  bool _started = false;
  bool _paused = false;
  bool _spawnPeriodValid = false;
  float _lastSpawnTime = 0;
  float _spawnPeriod = 0;
  int _maxCustomer = 0;
  engine::Lifetime subscriptions;
};

}  // namespace quimbrell
