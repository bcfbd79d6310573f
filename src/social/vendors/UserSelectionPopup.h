#pragma once

#include "core/popups/BasePopup.h"
#include "social/vendors/VendorController.h"

namespace engine {
class Label;
class Toggle;
}  // namespace engine

namespace quimbrell {

class LocalizedLabelUI;

struct UserSelectionPopupData : PopupData {
  VendorType vt{};
  SectionMap dataLocal;
  SectionMap dataRemote;
  SelectionPopUpTypes type{};
  engine::Action<bool> chooseFunction;  // true: this device's data
  engine::Action<> cancelFunction;
};

// Which progress to keep when a vendor's identity belongs to another account: this device's or the other's.
class UserSelectionPopup : public PopupOf<UserSelectionPopupData> {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;
  void OnChoose();
  void Show(const SectionMap& sections, engine::Ref<engine::Label> level, engine::Ref<engine::Label> coins);

  engine::Ref<engine::Button> ChooseButton, CloseButton;
  engine::Ref<engine::Label> LocalLevel, LocalCoin, RemoteLevel, RemoteCoin;
  engine::Ref<engine::Toggle> LocalToggle, RemoteToggle;
  engine::Ref<LocalizedLabelUI> title, description;
};

}  // namespace quimbrell
