/*
 * Turns a tap on the apply button into a mailto link and hands it to the system. ApplyTester
 * gathers the player's ids and the configured address, MailAddress adds the device facts and
 * builds the link, and Escape keeps the text from breaking the link's syntax.
 */
#include "app/support/BecomeTesterPopup.h"

#include "backend/sdk/NimbManager.h"
#include "core/config/GameConfigurationManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "host/Device.h"
#include "host/Launcher.h"
#include "social/SocialApiManager.h"
#include "social/vendors/SocialApi.h"

namespace quimbrell {

ENGINE_COMPONENT(BecomeTesterPopup);

namespace {

// Form escaping, with spaces as %20.
std::string Escape(std::string_view text) {
  std::string escaped;
  // Unsigned, because std::isalnum is undefined for negative values, which the bytes of non-ASCII
  // text would be where char is signed.
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
      escaped += static_cast<char>(c);
    } else {
      // Works byte by byte, with two digits each: a line break becomes %0A, and é, two bytes in
      // UTF-8, becomes %C3%A9.
      escaped += fmt::format("%{:02X}", c);
    }
  }
  return escaped;
}

}  // namespace

void BecomeTesterPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("ApplyButton", ApplyButton);
}

void BecomeTesterPopup::OnStart() {
  OnTap(CloseButton, &BecomeTesterPopup::Close);
  OnTap(ApplyButton, &BecomeTesterPopup::ApplyTester);
}

std::string BecomeTesterPopup::MailAddress(const std::string& to, const std::string& playerId,
                                           const std::string& facebookId) {
  const host::DeviceFacts& device = host::Device::Get().Facts();
  const std::string body =
      fmt::format("I want to be a tester.\n\n---\nPlayerId: {}\nFacebookId: {}\nDevice: {}\nOs: {}\n",
                  playerId, facebookId, device.model, device.operatingSystem);
  // Only the subject and body are escaped, so that their spaces, line breaks and any & or # stay
  // inside their own field; the address goes in as given.
  return "mailto:" + to + "?subject=" + Escape("I want to be tester!") + "&body=" + Escape(body);
}

void BecomeTesterPopup::ApplyTester() {
  // A player without a Facebook id still gets a letter, with that line left blank.
  const std::string facebookId = _socialApiManager->getvendorId(VendorType::fb).value_or("");
  host::Launcher::Get().OpenUrl(
      MailAddress(configuration->GetStringConfiguration("TesterPopup.Address", "testers@quimbrell.invalid"),
                  nimbManager->GetNimbAppUID(), facebookId));
  Close();
}

}  // namespace quimbrell
