#pragma once

#include "engine/signals/Event.h"
#include "host/Service.h"

namespace host {

struct Ticket {
  std::string subject;
  std::string description;
  std::vector<std::string> attachmentTokens;
  std::map<std::string, std::string> customFields;
  std::string formId;
};

// The service that takes support tickets. The desktop has none, so there every request fails.
class SupportDesk : public Service<SupportDesk> {
 public:
  static std::unique_ptr<SupportDesk> MakeDesktopForm();

  virtual void ShowHelpCenter() = 0;
  virtual void ShowRequestList() = 0;

  // Answers with a token for the ticket, or with none on failure.
  virtual void UploadAttachment(const std::string& base64, const std::string& fileName,
                                const std::string& mimeType,
                                engine::Action<std::optional<std::string>> answer) = 0;
  virtual void CreateRequest(const Ticket& ticket, engine::Action<bool /*isSent*/> answer) = 0;
};

}  // namespace host
