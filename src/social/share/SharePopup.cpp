/*
 * Asks the player to share a photo and opens the SharePhoto panel on a yes. The request's callback
 * runs once the matter is over: from OnClose after a no, or from the panel's own callback after a
 * yes. _isShareClicked keeps these two paths apart.
 */
#include "social/share/SharePopup.h"

#include "characters/catalogue/CharacterInfoManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "social/share/ShareController.h"
#include "social/share/SharePhoto.h"

namespace quimbrell {

ENGINE_COMPONENT(SharePopup);

void SharePopup::Fields(engine::Archive& a) {
  a("YesButton", YesButton);
  a("NoButton", NoButton);
  a("CharacterName", CharacterName);
  a("SharePanel", SharePanel);
}

engine::Ref<SharePhoto> SharePopup::OpenPanel(PopupManager& popups,
                                              const std::shared_ptr<engine::Template>& panel,
                                              std::string subjectKey, std::string textKey) {
  const auto photo = engine::Instantiate<SharePhoto>(panel, popups.DefaultCanvas());
  // The keys are set right after creation because the panel looks them up only when the player
  // shares.
  photo->SetShareKeys(std::move(subjectKey), std::move(textKey));
  return photo;
}

void SharePopup::OnStart() {
  // The manager is an optional injection, and the character may not be found; the label then keeps
  // the text it has.
  const CharacterInfo* rez =
      characterInfoManager ? characterInfoManager->GetCharacterByTemplateName("Rez") : nullptr;
  if (rez) CharacterName->SetLocalizationTextKey(rez->Name);
  OnTap(YesButton, &SharePopup::OnShare);
  OnTap(NoButton, &SharePopup::Close);
}

void SharePopup::OnShare() {
  // Must come before Close, or OnClose would run the callback while the panel is still to open.
  _isShareClicked = true;
  Close();
  const engine::Action<> callback = Data->Callback;
  const auto photo =
      OpenPanel(*popupManager, SharePanel, "share.photo.sharepopup.subject", "share.photo.sharepopup.text");
  // The lambda holds a copy of the callback and not the popup, which has closed by the time the
  // panel answers.
  photo->SetCallback([callback](bool isShared) {
    if (isShared) ShareController::MarkAsShared();
    if (callback) callback();
  });
}

void SharePopup::OnClose() {
  BasePopup::OnClose();
  if (!_isShareClicked && Data->Callback) Data->Callback();
}

}  // namespace quimbrell
