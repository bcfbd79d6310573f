#pragma once

#include <map>

#include "backend/sdk/messages/NimbMessageInfo.h"

namespace quimbrell {

// The part of the club's message list that the player has seen, by message time (the id read as a number).
// One message a time: a second one of the same time replaces the first. Kept for the run only.
class ClanMessageBox {
 public:
  using Message = std::shared_ptr<NimbCore::NimbMessageInfo>;

  void AddOrUpdateMessage(const Message& message);
  void AddOrUpdateMessages(const NimbCore::MessageList& messages);
  // The oldest after the time, oldest first.
  NimbCore::MessageList GetMessagesAfter(double after, int limit) const;
  // The newest before the time, newest first.
  NimbCore::MessageList GetMessagesBefore(double before, int limit) const;
  NimbCore::MessageList GetMessages() const;
  double GetNewestMessageTime() const { return messages.empty() ? 0 : messages.rbegin()->first; }
  double GetOldestMessageTime() const { return messages.empty() ? 0 : messages.begin()->first; }
  void Clear() { messages.clear(); }
  std::size_t Count() const { return messages.size(); }

 private:
  std::map<double, Message> messages;
};

}  // namespace quimbrell
