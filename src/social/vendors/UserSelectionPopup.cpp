#include "social/vendors/UserSelectionPopup.h"

#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/ConfirmationPopup.h"
#include "core/popups/PopupManager.h"
#include "data/sections/PlayerSections.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace quimbrell {
namespace {

const std::string ConfirmStem = "ui.popup.confirmation.vendor.connection.";

std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

ENGINE_COMPONENT(UserSelectionPopup);

void UserSelectionPopup::Fields(engine::Archive& a) {
  a("ChooseButton", ChooseButton);
  a("CloseButton", CloseButton);
  a("LocalLevel", LocalLevel);
  a("LocalCoin", LocalCoin);
  a("RemoteLevel", RemoteLevel);
  a("RemoteCoin", RemoteCoin);
  a("LocalToggle", LocalToggle);
  a("RemoteToggle", RemoteToggle);
  a("title", title);
  a("description", description);
}

void UserSelectionPopup::OnStart() {
  const UserSelectionPopupData& request = Request();
  LocalToggle->SetOnSilently(false);
  RemoteToggle->SetOnSilently(false);
  ChooseButton->SetInteractable(false);
  LocalToggle->onValueChanged.Subscribe(this, [this](bool on) {
    if (on) RemoteToggle->SetOnSilently(false);
    ChooseButton->SetInteractable(on);
  });
  RemoteToggle->onValueChanged.Subscribe(this, [this](bool on) {
    if (on) LocalToggle->SetOnSilently(false);
    ChooseButton->SetInteractable(on);
  });
  OnTap(ChooseButton, &UserSelectionPopup::OnChoose);
  OnTap(CloseButton, [this] {
    engine::Action<> cancel = Request().cancelFunction;
    if (cancel) cancel();
    Close();
  });

  const std::string stem = "ui.popup.dataselection." + Lower(engine::EnumName(request.type));
  const Replacements vendor = {{"VendorType", "VendorType." + VendorCode(request.vt)}};
  title->SetLocalizationTextKey(stem + ".title", vendor);
  description->SetLocalizationTextKey(stem + ".description", vendor);
  Show(request.dataLocal, LocalLevel, LocalCoin);
  Show(request.dataRemote, RemoteLevel, RemoteCoin);
}

void UserSelectionPopup::Show(const SectionMap& sections, engine::Ref<engine::Label> level,
                              engine::Ref<engine::Label> coins) {
  const auto common = sections.contains(NimbCommonData::keyword)
                          ? std::dynamic_pointer_cast<NimbCommonData>(sections.at(NimbCommonData::keyword))
                          : nullptr;
  const auto inventory =
      sections.contains(NimbInventoryData::keyword)
          ? std::dynamic_pointer_cast<NimbInventoryData>(sections.at(NimbInventoryData::keyword))
          : nullptr;
  level->SetText(std::to_string(common ? common->Level : 0));
  // A map without coins shows none.
  int amount = 0;
  if (inventory) {
    const auto found = inventory->Score.find("1");
    if (found != inventory->Score.end()) amount = found->second;
  }
  coins->SetText(std::to_string(amount));
}

void UserSelectionPopup::OnChoose() {
  const bool isLocal = LocalToggle->IsOn();
  const SelectionPopUpTypes type = Request().type;
  std::string stem = ConfirmStem;
  if (type == SelectionPopUpTypes::Switch) {
    stem += isLocal ? "switch.choose.device" : "switch.choose.remote";
  } else if (type == SelectionPopUpTypes::Merge) {
    stem += isLocal ? "merge.choose.device" : "merge.choose.remote";
  } else {
    stem += isLocal ? "merge.choose.device" : "switch.choose.remote";
  }
  const bool hasDecline = !(type == SelectionPopUpTypes::Switch && isLocal);
  const engine::Ref<UserSelectionPopup> self = this;
  ConfirmationPopupData confirm{
      .Title = stem + ".title",
      .Message = stem + ".definition",
      .MessageReplacementList = {{"VendorType", "VendorType." + VendorCode(Request().vt)}},
      // The choice is reported before this popup closes.
      .AcceptCallback =
          [self, isLocal] {
            if (!self) return;
            const engine::Action<bool> choose = self->Request().chooseFunction;
            if (choose) choose(isLocal);
            if (self) self->Close();
          },
      .AcceptText = ConfirmStem + "choose.button.ok"};
  if (hasDecline) {
    confirm.DeclineCallback = [] {};
    confirm.DeclineText = ConfirmStem + "choose.button.no";
  }
  popupManager->Show<ConfirmationPopup>(std::move(confirm));
}

}  // namespace quimbrell
