#pragma once

#include "backend/api/model/SocialRecords.h"
#include "backend/sdk/client/BackendService.h"

namespace NimbCore {

// The player's mailbox and the clans' message boxes, on the backend.
// Deleting no messages sends nothing and answers at once.
class MessagesSyncer : public BackendService {
 public:
  using MessageInfos = Core::Model::MessageInfos;
  using WireMessages = std::vector<Core::Model::MessageInfo>;
  using BackendService::BackendService;

  static constexpr int PageSize = 100;  // of the player's mailbox

  struct Outgoing {
    std::string message;  // the payload's JSON
    std::string type;     // the name of a NimbMessageType
    std::string expiry;   // empty for none
  };

  void sendMessageAsync(const std::string& receiverId, const Outgoing& message,
                        const Reply<JsonObject>& reply) const;
  // Up to PageSize of those after the cursor, the oldest first.
  void loadMessagesAsync(const std::string& cursor, const Reply<MessageInfos>& reply) const;
  void deleteMessageByIdsAsync(const Texts& ids, const Reply<JsonObject>& reply) const;
  void deleteMessagesAsync(const WireMessages& messages, const Reply<JsonObject>& reply) const;

  void sendClanMessageAsync(std::int64_t clanId, const Outgoing& message,
                            const Reply<JsonObject>& reply) const;
  // To each member's own mailbox.
  void sendClanBatchMessageAsync(std::int64_t clanId, const Outgoing& message,
                                 const Reply<JsonObject>& reply) const;
  void loadClanMessagesAsync(std::int64_t clanId, double cursor, int limit,
                             const Reply<MessageInfos>& reply) const;
  void loadPreviousClanMessagesAsync(std::int64_t clanId, double cursor, int limit,
                                     const Reply<MessageInfos>& reply) const;
  void deleteClanMessageByIdsAsync(std::int64_t clanId, const Texts& ids,
                                   const Reply<JsonObject>& reply) const;
  void deleteClanMessagesAsync(std::int64_t clanId, const WireMessages& messages,
                               const Reply<JsonObject>& reply) const;
};

}  // namespace NimbCore
