#pragma once

namespace NimbCore {

class NimbManager;

class StoreHelper {
 public:
  // Opens the game's page in the store, whose address is an app setting.
  static void OpenStoreLink(const NimbManager& nimbManager);
};

}  // namespace NimbCore
