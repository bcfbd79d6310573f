#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {

struct FriendsPopupData : PopupData {
  std::string StartFrom = "InboxTab";  // or "FriendsTab"
};

// Holds the inbox and the friends' ranking, each a page of its own.
// TODO(story): the tasks popup holds these pages, and the HUD's gift button opens it on the inbox.
class FriendsPopup : public PopupOf<FriendsPopupData> {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;
  void Open(const std::string& page);

 private:
  void OnStart() override;

  engine::Inject<engine::SignalBus> signalBus;
  engine::Ref<engine::Button> CloseButton, InboxTabButton, FriendsTabButton;
  engine::Ref<engine::Node> InboxTab, FriendsTab;
};

}  // namespace quimbrell
