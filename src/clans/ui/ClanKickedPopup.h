#pragma once

#include "core/popups/BasePopup.h"

namespace quimbrell {

class MessageManager;

// Tells the player that their club removed them. Its parameter, the club's kick notice or nothing, leaves
// the mailbox, so that the notice is told once; then a confirmation says it and this popup goes at once.
class ClanKickedPopup : public BasePopup {
 private:
  void OnStart() override;

  engine::Inject<MessageManager> messageManager;
};

}  // namespace quimbrell
