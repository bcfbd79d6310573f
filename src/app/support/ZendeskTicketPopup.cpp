/*
 * Collects a support ticket, checks it and sends it through the host's support desk. Send looks
 * for a mistake first, then uploads the chosen picture, if there is one, and passes the token it
 * gets to CreateRequest; without a picture it goes there directly. Each outcome ends in
 * ShowResult, which closes the form. The picture itself is held by the shared PicturePicker, not
 * by the popup, so dropping it or closing the form must clear it there.
 */
#include "app/support/ZendeskTicketPopup.h"

#include "app/support/EmailAddress.h"
#include "app/support/ZendeskManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "data/store/JsonSupport.h"
#include "engine/Engine.h"
#include "engine/crypto/Crypto.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Ui.h"
#include "host/PicturePicker.h"
#include "host/SupportDesk.h"

namespace quimbrell {

using engine::Routine;
using host::PicturePicker;
using host::SupportDesk;

namespace {

constexpr char FixedSubject[] = "Quimbrell";

}  // namespace

ENGINE_COMPONENT(ZendeskTicketPopup);
ENGINE_COMPONENT(TicketResultPopup);

void ZendeskTicketPopup::Fields(engine::Archive& a) {
  a("Message", Message);
  a("NameInput", NameInput);
  a("EmailInput", EmailInput);
  a("DescriptionInput", DescriptionInput);
  a("Attachment", Attachment);
  a("AttachmentGroup", AttachmentGroup);
  a("SendForm", SendForm);
  a("UploadAttachmentButton", UploadAttachmentButton);
  a("AttachmentCancelButton", AttachmentCancelButton);
  a("CloseButton", CloseButton);
  a("TicketFormId", TicketFormId);
  a("hintColor", hintColor);
  a("mistakeColor", mistakeColor);
}

void ZendeskTicketPopup::OnStart() {
  // A name that is already stored is filled in and locked, and FindMistake then no longer asks for
  // one.
  if (engine::Preferences::HasKey(ZendeskManager::PlayerPrefZendeskName)) {
    NameInput->SetText(engine::Preferences::GetString(ZendeskManager::PlayerPrefZendeskName));
    NameInput->readOnly = true;
    NameInput->SetInteractable(false);
  }

  OnTap(UploadAttachmentButton, [this] {
    // Ends the wait of an earlier tap, so that two loops never poll the picker at once.
    picturePoll.Stop();
    picturePoll = Run(ChoosePicture());
  });
  OnTap(AttachmentCancelButton, &ZendeskTicketPopup::DropPicture);
  OnTap(SendForm, [this] { Run(Send()); });
  OnTap(CloseButton, &ZendeskTicketPopup::Close);
}

// The picker outlives this popup; without Forget, the picture could still be there for the next
// form.
void ZendeskTicketPopup::OnClose() {
  BasePopup::OnClose();
  PicturePicker::Get().Forget();
}

// The picker is polled every half second until it holds a picture. If the player picks none, the
// loop goes on until picturePoll is stopped or the routine's owner ends it.
Routine ZendeskTicketPopup::ChoosePicture() {
  PicturePicker::Get().LaunchGallery();
  while (!PicturePicker::Get().Picked()) co_await engine::Seconds(0.5);

  AttachmentGroup->SetActive(true);
  Attachment->SetSprite(engine::Sprite::FromImage(*PicturePicker::Get().Picked()));
}

void ZendeskTicketPopup::DropPicture() {
  PicturePicker::Get().Forget();
  AttachmentGroup->SetActive(false);
}

// Reports the first mistake in the order of the checks, so the player sees one at a time. A filled
// name with the address "ann" gives the format key, as there is no @.
const char* ZendeskTicketPopup::FindMistake() const {
  if (!NameInput->readOnly && NameInput->Text().empty()) return "ui.popup.helpcenter.ticket.fill.name";
  // Comes before the format check, which would also reject an empty address but with the less
  // fitting message.
  if (EmailInput->Text().empty()) return "ui.popup.helpcenter.ticket.fill.email";
  if (!IsEmailAddress(EmailInput->Text())) return "ui.popup.helpcenter.ticket.email.format";
  if (DescriptionInput->Text().empty()) return "ui.popup.helpcenter.ticket.fill.description";
  return nullptr;
}

Routine ZendeskTicketPopup::Send() {
  const char* mistake = FindMistake();
  Message->node->Get<engine::Label>()->color = mistake ? mistakeColor : hintColor;
  Message->SetLocalizationTextKey(mistake ? mistake : "ui.popup.helpcenter.ticket.sending");
  // Leaves before the buttons are disabled, so the player can correct the form and send again.
  if (mistake) co_return;

  // Disabled before the first wait; otherwise a second tap could start another Send during it.
  SendForm->SetInteractable(false);
  UploadAttachmentButton->SetInteractable(false);
  co_await engine::Seconds(0.1);

  // From here on the picture is settled: the poll may no longer change the form, and the upload
  // works on a local copy.
  picturePoll.Stop();
  const std::optional<std::string> picture = PicturePicker::Get().Picked();
  if (!picture) co_return CreateRequest({});

  // The ticket refers to its picture by token, so it can only be created once the upload has
  // answered. If no token comes, no ticket is created and the failure is shown.
  SupportDesk::Get().UploadAttachment(engine::crypto::ToBase64(*picture),
                                      JsonSupport::GetPersistentFilePath("attachment.jpg"), "image/jpg",
                                      engine::Guard(this, [this](std::optional<std::string> token) {
                                        if (token) return CreateRequest({*token});
                                        Run(ShowResult(false));
                                      }));
}

void ZendeskTicketPopup::CreateRequest(std::vector<std::string> attachments) {
  const host::Ticket ticket{.subject = FixedSubject,
                            .description = DescriptionInput->Text(),
                            .attachmentTokens = std::move(attachments),
                            .customFields = zendeskManager->GetCustomFields(),
                            .formId = TicketFormId};
  SupportDesk::Get().CreateRequest(ticket,
                                   engine::Guard(this, [this](bool isSent) { Run(ShowResult(isSent)); }));
}

Routine ZendeskTicketPopup::ShowResult(bool isSuccess) {
  // The answer may arrive after the player has closed the form; then no result is shown.
  if (IsClosing()) co_return;

  const auto result = popupManager->Show<TicketResultPopup>();
  result->Init(isSuccess);
  co_await engine::Seconds(1.5);
  // Checked again because the result popup may have gone during the wait.
  if (result) result->Close();
  // Closes the form after a failure too, so another try starts with a new form.
  Close();
}

void TicketResultPopup::Fields(engine::Archive& a) { a("Message", Message); }

void TicketResultPopup::Init(bool isSuccess) {
  Message->SetLocalizationTextKey(isSuccess ? "ui.popup.helpcenter.ticket.success"
                                            : "ui.popup.helpcenter.ticket.fail");
  // Only failures are logged here.
  if (!isSuccess) LogManager::LogAction(LogConstants::SETTINGS_ZENDESK_FAIL);
}

}  // namespace quimbrell
