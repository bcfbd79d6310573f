/*
 * Turns mailbox and clan message requests into calls on the client's messagesApi, which gets
 * numbers as text. Sends pass through BodyOf, which builds the request body. Deletes given whole
 * messages pass through IdsOf to the delete by ids, so both forms share its handling of an empty
 * list. Results reach the caller through the reply, and nothing is kept here between calls.
 */
#include "backend/sdk/messages/MessagesSyncer.h"

#include "backend/sdk/client/NimbCoreClient.h"
#include "engine/base/Text.h"

namespace NimbCore {
namespace {

using std::to_string;

// The expiry is set only when there is one, so a message without it goes out with exp unset and
// not with an empty text.
Core::Model::MessageRequest BodyOf(const MessagesSyncer::Outgoing& outgoing) {
  Core::Model::MessageRequest body{.type = outgoing.type, .message = outgoing.message};
  if (!outgoing.expiry.empty()) body.exp = outgoing.expiry;
  return body;
}

// Messages without a mid are skipped, so the result can be shorter than the input, or empty.
Texts IdsOf(const MessagesSyncer::WireMessages& messages) {
  Texts ids;
  for (const auto& message : messages) {
    if (message.mid) ids.push_back(*message.mid);
  }
  return ids;
}

}  // namespace

void MessagesSyncer::sendMessageAsync(const std::string& receiverId, const Outgoing& message,
                                      const Reply<JsonObject>& reply) const {
  client->messagesApi.PostMessageAsync(AppId(), receiverId, BodyOf(message), reply);
}

void MessagesSyncer::loadMessagesAsync(const std::string& cursor, const Reply<MessageInfos>& reply) const {
  client->messagesApi.GetMessagesAsync(AppId(), Me(), cursor, cursor, to_string(PageSize), reply);
}

void MessagesSyncer::deleteMessageByIdsAsync(const Texts& ids, const Reply<JsonObject>& reply) const {
  // The reply is still answered, with an empty object, so a caller that waits for it goes on as
  // after a real deletion.
  if (ids.empty()) return Answer(reply, JsonObject::object());
  client->messagesApi.DeleteMessagesAsync(AppId(), Me(), Joined(ids), reply);
}

void MessagesSyncer::deleteMessagesAsync(const WireMessages& messages, const Reply<JsonObject>& reply) const {
  deleteMessageByIdsAsync(IdsOf(messages), reply);
}

void MessagesSyncer::sendClanMessageAsync(std::int64_t clanId, const Outgoing& message,
                                          const Reply<JsonObject>& reply) const {
  client->messagesApi.PostClanMessageAsync(AppId(), to_string(clanId), BodyOf(message), reply);
}

void MessagesSyncer::sendClanBatchMessageAsync(std::int64_t clanId, const Outgoing& message,
                                               const Reply<JsonObject>& reply) const {
  client->messagesApi.PostMessageToAllClanUsersAsync(AppId(), to_string(clanId), BodyOf(message), reply);
}

void MessagesSyncer::loadClanMessagesAsync(std::int64_t clanId, double cursor, int limit,
                                           const Reply<MessageInfos>& reply) const {
  client->messagesApi.GetClanMessagesAsync(AppId(), to_string(clanId), engine::FormatNumber(cursor),
                                           to_string(limit), reply);
}

// The sign of the limit gives the direction: a limit of 20 goes out as -20 with the same cursor.
// Callers pass a positive limit, since a negative one would turn the direction round again.
void MessagesSyncer::loadPreviousClanMessagesAsync(std::int64_t clanId, double cursor, int limit,
                                                   const Reply<MessageInfos>& reply) const {
  loadClanMessagesAsync(clanId, cursor, -limit, reply);
}

void MessagesSyncer::deleteClanMessageByIdsAsync(std::int64_t clanId, const Texts& ids,
                                                 const Reply<JsonObject>& reply) const {
  if (ids.empty()) return Answer(reply, JsonObject::object());
  client->messagesApi.DeleteClanMessagesAsync(AppId(), to_string(clanId), Joined(ids), reply);
}

void MessagesSyncer::deleteClanMessagesAsync(std::int64_t clanId, const WireMessages& messages,
                                             const Reply<JsonObject>& reply) const {
  // If none of the messages has an id, the list is empty and the call ends with the empty answer,
  // without a request.
  deleteClanMessageByIdsAsync(clanId, IdsOf(messages), reply);
}

}  // namespace NimbCore
