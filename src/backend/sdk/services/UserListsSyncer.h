#pragma once

#include "backend/sdk/TextMap.h"
#include "backend/sdk/client/BackendService.h"

namespace NimbCore {

// One of the current player's lists of other players, such as "friends".
class UserListsSyncer : public BackendService {
 public:
  // The ids that the backend accepted; none after a failure, and absent when there was nothing to send.
  using Accepted = std::optional<Texts>;

  UserListsSyncer(std::string listId, NimbCoreClient& client);

  // A list that does not exist is empty; after any other failure the answer is absent.
  void GetListAsync(const Reply<std::optional<Texts>>& reply) const;
  // Backend ids by vendor user id.
  void GetListAsync(const std::string& vendorId, const Reply<std::optional<TextMap>>& reply) const;

  void AddListAsync(const std::string& vendorId, const Texts& vendorUserIds,
                    const Reply<Accepted>& reply) const;
  void AddListMemberAsync(const engine::OrderedMap<std::string, Texts>& ids,
                          const Reply<Accepted>& reply) const;
  void AddListMemberByIdAsync(const Texts& appuids, const Reply<Accepted>& reply) const;
  void SetListAsync(const std::string& vendorId, const Texts& vendorUserIds,
                    const Reply<Accepted>& reply) const;

  // A failure answers an empty object.
  void DeleteListAsync(const Texts& appuids, const Reply<JsonObject>& reply) const;

 private:
  std::string listId;
};

}  // namespace NimbCore
