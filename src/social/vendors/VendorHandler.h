#pragma once

#include "social/vendors/VendorController.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class GameConfigurationManager;
class InventoryManager;
class MockScoreManager;
class PopupManager;

// The player's side of a connection: the loading indicator, the result popups, the choice of data, the
// first-connect reward and the switch to another account.
class VendorHandler : public engine::Object, public IVendorHandler {
 public:
  void endLoading() override;
  void ShowSelectionPopUp(VendorType vendor, SectionMap local, SectionMap remote, SelectionPopUpTypes type,
                          engine::Action<bool> choose, engine::Action<> cancel) override;
  using IVendorHandler::ShowInfo;
  void ShowInfo(ConnectionResult result, engine::Action<> action) override;
  void giveReward(VendorType vendor) override;
  void reload(const std::string& anonymousUserId) override;
  void startLoading(VendorType vendor) override;
  void setOnComplete(engine::Action<> action) override { onComplete = std::move(action); }
  void cleanUpClient(ClientPtr client) override;

  // An app setting read as a boolean: "True" or "False" in any case; any other text gives the fallback.
  static bool ReadBoolSetting(const NimbCore::NimbManager& nimbManager, const std::string& key,
                              bool fallback);

 private:
  void Confirm(const std::string& stem, engine::Action<> accept = {});

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<SocialApiManager> socialApiManager;
  engine::Inject<PopupManager> popupManager;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<MockScoreManager> scoreManager;

  engine::Action<> onComplete;
  VendorType vendor{};
};

}  // namespace quimbrell
