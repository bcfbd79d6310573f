#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class Image;
class InputField;
class Label;
}  // namespace engine

namespace quimbrell {

class LocalizedLabelUI;
class ZendeskManager;

// The form of a support ticket, with an optional picture. It closes after showing the outcome, good or bad.
class ZendeskTicketPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;

 private:
  void OnStart() override;

  engine::Routine ChoosePicture();
  void DropPicture();

  const char* FindMistake() const;  // as a translation key; null when all is well
  engine::Routine Send();
  void CreateRequest(std::vector<std::string> attachments);
  engine::Routine ShowResult(bool isSuccess);

  engine::Inject<ZendeskManager> zendeskManager;

  engine::Ref<LocalizedLabelUI> Message;
  engine::Ref<engine::InputField> NameInput;
  engine::Ref<engine::InputField> EmailInput;
  engine::Ref<engine::InputField> DescriptionInput;
  engine::Ref<engine::Image> Attachment;
  engine::Ref<engine::Node> AttachmentGroup;
  engine::Ref<engine::Button> SendForm;
  engine::Ref<engine::Button> UploadAttachmentButton;
  engine::Ref<engine::Button> AttachmentCancelButton;
  engine::Ref<engine::Button> CloseButton;
  std::string TicketFormId;
  engine::Color hintColor;
  engine::Color mistakeColor;

  engine::RoutineHandle picturePoll;
};

// Says whether the ticket was sent.
class TicketResultPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;

  void Init(bool isSuccess);

 private:
  engine::Ref<LocalizedLabelUI> Message;
};

}  // namespace quimbrell
