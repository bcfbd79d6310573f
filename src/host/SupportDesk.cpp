/*
 * Refuses every support action with the same warning. Calls that carry an answer still get one, so
 * a caller that waits for it can go on.
 */
#include "host/SupportDesk.h"

#include "engine/base/Log.h"

namespace host {

namespace {

class DesktopSupportDesk : public SupportDesk {
  static void Decline() { engine::Log::Warning("There is no support service on the desktop."); }

  void ShowHelpCenter() override { Decline(); }
  void ShowRequestList() override { Decline(); }

  void UploadAttachment(const std::string&, const std::string&, const std::string&,
                        engine::Action<std::optional<std::string>> answer) override {
    Decline();
    // The answer comes before this method returns, so callers must have their state ready
    // beforehand.
    answer(std::nullopt);
  }

  void CreateRequest(const Ticket&, engine::Action<bool> answer) override {
    Decline();
    answer(false);
  }
};

}  // namespace

std::unique_ptr<SupportDesk> SupportDesk::MakeDesktopForm() { return std::make_unique<DesktopSupportDesk>(); }

}  // namespace host
