/*
 * Keeps messages in a map ordered by their time, so a page on either side of a given time is one
 * lookup and a walk of at most `limit` entries.
 */
#include "clans/chat/ClanMessageBox.h"

namespace quimbrell {

void ClanMessageBox::AddOrUpdateMessage(const Message& message) {
  if (message) messages[message->Timestamp()] = message;
}

void ClanMessageBox::AddOrUpdateMessages(const NimbCore::MessageList& list) {
  for (const auto& message : list) AddOrUpdateMessage(message);
}

NimbCore::MessageList ClanMessageBox::GetMessagesAfter(double after, int limit) const {
  NimbCore::MessageList found;
  // A message exactly at `after` is left out: with times 10, 20 and 30, after 20 gives only 30.
  for (auto it = messages.upper_bound(after); it != messages.end() && std::ssize(found) < limit; ++it)
    found.push_back(it->second);
  return found;
}

NimbCore::MessageList ClanMessageBox::GetMessagesBefore(double before, int limit) const {
  NimbCore::MessageList found;
  // The reversed bound starts just below `before`: with 10, 20 and 30, before 30 gives 20, then
  // 10.
  for (auto it = std::make_reverse_iterator(messages.lower_bound(before));
       it != messages.rend() && std::ssize(found) < limit; ++it)
    found.push_back(it->second);
  return found;
}

NimbCore::MessageList ClanMessageBox::GetMessages() const {
  NimbCore::MessageList all;
  for (const auto& [time, message] : messages) all.push_back(message);
  return all;
}

}  // namespace quimbrell
