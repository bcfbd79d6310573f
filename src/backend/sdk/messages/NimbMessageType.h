#pragma once

#include <string_view>

#include "engine/records/Archive.h"

namespace NimbCore {

// The names travel on the wire, and the numbers are stored.
ENGINE_ENUM(NimbMessageType, FriendRequestMessage, GiftMessage, RequestAcceptedMessage, InboxMessage,
            PaymentMessage, Session, OrderUpdateMessage, SupportMessage, StatusMessage, ClanSystemMessage,
            ClanChatMessage, ClanRewardMessage, CounterServiceMessage, ClanHelpNotificationMessage,
            GiftRequestMessage, NewspaperMessage, PaymentSupportMessage);

struct NimbMessageTypeHelper {
  // From an exact name, a number, or the payment service's own words. Throws std::invalid_argument.
  static NimbMessageType GetNimbMessageType(std::string_view text);
};

// What a message carries. The payload of a type is the record named "Nimb" and the type's name.
struct NimbMessageBase {
  virtual ~NimbMessageBase() = default;
  virtual void Fields(engine::Archive&) {}
};

}  // namespace NimbCore
