#pragma once

#include <memory>

#include "data/logs/LogCommonCodes.h"

namespace NimbCore {
class NimbMessageInfo;
struct NimbClanSystemMessage;
}  // namespace NimbCore

namespace quimbrell {

class ActiveClanCounter;
class ClanData;

// What the club managers announce on the signal bus. All are declared by the club installer.

// The player is in a club: created (CLAN_CREATE), joined, or accepted (CLAN_JOIN).
struct ClanJoinSignal {
  std::shared_ptr<ClanData> clanData;
  JoxLogReason reason = JoxLogReason::CLAN_JOIN;
};

// The player has left the club, or was removed from it: then the mailbox message that said so.
struct ClanLeaveSignal {
  std::shared_ptr<NimbCore::NimbMessageInfo> kickMessage;
  bool IsKick() const { return kickMessage != nullptr; }
};

// The club's details were changed.
struct ClanUpdateSignal {
  std::shared_ptr<ClanData> clanData;
};

// A club system message was handled while someone listened to the club manager.
struct ClanMemberUpdateSignal {
  std::shared_ptr<NimbCore::NimbClanSystemMessage> message;
};

// The club's message box has changed.
struct ClanMessageArrivedSignal {};

struct ClanHelpCreateSignal {
  std::shared_ptr<quimbrell::ActiveClanCounter> ActiveClanCounter;
};
struct ClanHelpUpdateSignal {
  std::shared_ptr<quimbrell::ActiveClanCounter> ActiveClanCounter;
};
struct ClanHelpDeletedSignal {
  std::shared_ptr<quimbrell::ActiveClanCounter> ActiveClanCounter;
};

}  // namespace quimbrell
