#pragma once

#include <string>

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class ConfirmationPopup;
class PopupManager;

// Tells the player that the game has to start over. The texts are translation keys.
struct RestartPrompt {
  // Whether the backend lets the game restart itself. Anything but "true" means no.
  static bool IsRestartEnabled(const NimbCore::NimbManager& nimb);

  // With a button that restarts.
  void Offer(PopupManager& popups) const;
  // The same where restarts are enabled; otherwise a message that cannot be dismissed.
  void Show(PopupManager& popups, const NimbCore::NimbManager& nimb) const;

  std::string title;
  std::string message;
  std::string acceptText;
  std::string source;  // for the log
};

}  // namespace quimbrell
