#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/managers/BaseManager.h"
#include "engine/content/Asset.h"

namespace quimbrell {

// Customers who come, sit at one table and leave together. Records of the catalogue "CustomerGroups".
struct CustomerGroup {
  void Fields(engine::Archive& a);

  bool IsAvailable() const { return BusyCharacterCount == 0; }
  void OnCustomerSpawned(int characterId);
  void OnCustomerDestroyed(int characterId);

  int Id = 0;
  std::string Name;
  bool EventOnly = false;
  std::vector<int> Customers;  // character ids
  int BusyCharacterCount = 0;  // how many of them are on the map; not content
};

class CustomerGroupCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;

  std::vector<CustomerGroup> CustomerGroups;
};

// Holds the catalogue for the whole run.
class CustomerGroupDataManager : public BaseManager {
 public:
  static constexpr char CollectionPath[] = "CustomerGroups";
  const std::shared_ptr<CustomerGroupCollection>& GetCollection() const { return customerGroupCollection; }

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;

  std::shared_ptr<CustomerGroupCollection> customerGroupCollection;
};

// Which groups can come now, by size. One a main scene; a new one starts every group as free.
class CustomerGroupManager : public BaseManager {
 public:
  int GetMaxAvailableCustomerGroup() const;
  std::vector<CustomerGroup*> GetAvailabeGroupsFor(int sizeLimit) const;
  CustomerGroup* GetAvailabeRandomGroupFor(int sizeLimit) const;  // null when none fits
  void OnCustomerSpawned(int characterId);
  void OnCustomerDestroyed(int characterId);

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  std::vector<CustomerGroup>& Groups() const;

  engine::Inject<CustomerGroupDataManager> data;
  std::vector<int> _busyCharacters;
};

}  // namespace quimbrell
