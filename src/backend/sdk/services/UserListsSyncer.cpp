#include "backend/sdk/services/UserListsSyncer.h"

#include "backend/sdk/client/NimbCoreClient.h"
#include "data/logs/LogManager.h"

namespace NimbCore {
namespace {

using namespace Core::Model;
using Accepted = UserListsSyncer::Accepted;

template <class Members, class Add>
Reply<ListGetResponse> Reading(const Reply<std::optional<Members>>& reply, Add add) {
  const auto onList = [reply, add](const ListGetResponse& answer) {
    Members members;
    for (const ListEntity& member : answer.list.value_or(std::vector<ListEntity>())) add(members, member);
    Answer(reply, members);
  };
  const auto onError = [reply](const ApiException& error) {
    Answer(reply, error.ErrorCode == 404 ? std::optional(Members()) : std::nullopt);
  };
  return {reply.owner, onList, onError};
}

Reply<ListSendMembersResponse> Sending(const Reply<Accepted>& reply) {
  return Converted<ListSendMembersResponse>(reply, [](const auto& answer) { return answer.valid; });
}

Reply<ListSendMembersResponse> Adding(const Reply<Accepted>& reply) {
  return OnError(Sending(reply), [reply](const ApiException& error) {
    quimbrell::LogManager::sendLogErrorEvent(error.what());
    Answer(reply, Texts());
  });
}

}  // namespace

UserListsSyncer::UserListsSyncer(std::string listId, NimbCoreClient& client)
    : BackendService(client), listId(std::move(listId)) {}

void UserListsSyncer::GetListAsync(const Reply<std::optional<Texts>>& reply) const {
  const auto add = [](Texts& ids, const ListEntity& member) {
    if (member.appuid) ids.push_back(*member.appuid);
  };
  client->listsApi.GetListAsync(AppId(), Me(), listId, std::nullopt, Reading(reply, add));
}

void UserListsSyncer::GetListAsync(const std::string& vendorId,
                                   const Reply<std::optional<TextMap>>& reply) const {
  const auto add = [vendorId](TextMap& ids, const ListEntity& member) {
    std::string key = member.uvid.value_or("");
    if (key.empty()) return;
    if (key.find(vendorId) == key.npos) key += "." + vendorId;
    ids[key] = member.appuid.value_or("");
  };
  client->listsApi.GetListAsync(AppId(), Me(), listId, vendorId, Reading(reply, add));
}

void UserListsSyncer::AddListAsync(const std::string& vendorId, const Texts& vendorUserIds,
                                   const Reply<Accepted>& reply) const {
  if (vendorUserIds.empty()) return Answer(reply, std::nullopt);
  client->listsApi.UpdateListAsync(AppId(), Me(), listId, ListRequest{.vid = vendorId, .lst = vendorUserIds},
                                   Adding(reply));
}

void UserListsSyncer::AddListMemberAsync(const engine::OrderedMap<std::string, Texts>& ids,
                                         const Reply<Accepted>& reply) const {
  if (ids.empty()) return Answer(reply, std::nullopt);
  client->listsApi.PostListMemberAsync(AppId(), Me(), listId, ListMembers{.list = ids}, Adding(reply));
}

void UserListsSyncer::AddListMemberByIdAsync(const Texts& appuids, const Reply<Accepted>& reply) const {
  AddListMemberAsync({{"appuid", appuids}}, reply);
}

void UserListsSyncer::SetListAsync(const std::string& vendorId, const Texts& vendorUserIds,
                                   const Reply<Accepted>& reply) const {
  client->listsApi.SetListAsync(AppId(), Me(), listId, ListRequest{.vid = vendorId, .lst = vendorUserIds},
                                Sending(reply));
}

void UserListsSyncer::DeleteListAsync(const Texts& appuids, const Reply<JsonObject>& reply) const {
  client->listsApi.DeleteListAsync(
      AppId(), Me(), listId, Joined(appuids), std::nullopt, std::nullopt,
      OnError(reply, [reply](const ApiException&) { Answer(reply, JsonObject::object()); }));
}

}  // namespace NimbCore
