#pragma once

#include "engine/base/Ref.h"
#include "host/Launcher.h"

namespace host {

class ChannelCard;

// Links open in the browser. Sharing puts the text on the clipboard and opens the file in its viewer; text
// alone has nothing to open, so a card tells the player where it went. A run on the stepped clock has nobody
// in front of it, and opens nothing.
class DesktopLauncher : public Launcher {
 public:
  // Addresses come from the backend, so anything but a web or mail link is refused.
  void OpenUrl(const std::string& url) override;
  void Share(const SharedItem& item) override;

 private:
  engine::Ref<ChannelCard> shared;
};

}  // namespace host
