/*
 * Declares the calls for players' lists and for messages, as two groups without fields whose
 * constructors come from EndpointGroup. Ids come first, then filters or a body, and the Reply
 * last; as the methods return void, that Reply is where results come out.
 */
#pragma once

#include "backend/api/client/EndpointGroup.h"
#include "backend/api/model/SocialRecords.h"

namespace Core::Api {

// A player's named lists of other players, such as "friends".
class ListsApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  // Answers with raw Json, where GetListAsync gives a typed record.
  void GetListDataAsync(Text appid, Text uid, Text listId, Text section, Text fields,
                        const Reply<Json>& reply);
  void GetListAsync(Text appid, Text uid, Text listid, Text vid, const Reply<Model::ListGetResponse>& reply);
  void SetListAsync(Text appid, Text uid, Text listid, Body<Model::ListRequest> body,
                    const Reply<Model::ListSendMembersResponse>& reply);
  void UpdateListAsync(Text appid, Text uid, Text listid, Body<Model::ListRequest> body,
                       const Reply<Model::ListSendMembersResponse>& reply);
  // Both appuids and vuids are single Text values, not containers, and so is mids in the message
  // deletes.
  void DeleteListAsync(Text appid, Text uid, Text listid, Text appuids, Text vuids, Text vid,
                       const Reply<Json>& reply);
  void PostListMemberAsync(Text appid, Text uid, Text listid, Body<Model::ListMembers> body,
                           const Reply<Model::ListSendMembersResponse>& reply);
};

// Players' mailboxes and clans' message boxes.
class MessagesApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  // The limit is Text here, while the season and event lists take a Long.
  void GetClanMessagesAsync(Text appid, Text cid, Text cursor, Text limit,
                            const Reply<Model::MessageInfos>& reply);
  void PostClanMessageAsync(Text appid, Text cid, Body<Model::MessageRequest> body, const Reply<Json>& reply);
  void DeleteClanMessagesAsync(Text appid, Text cid, Text mids, const Reply<Json>& reply);
  // Takes the same argument types as PostClanMessageAsync, so a mix-up of the two compiles.
  void PostMessageToAllClanUsersAsync(Text appid, Text cid, Body<Model::MessageRequest> body,
                                      const Reply<Json>& reply);
  void GetMessagesAsync(Text appid, Text uid, Text after, Text cursor, Text limit,
                        const Reply<Model::MessageInfos>& reply);
  void PostMessageAsync(Text appid, Text uid, Body<Model::MessageRequest> body, const Reply<Json>& reply);
  void DeleteMessagesAsync(Text appid, Text uid, Text mids, const Reply<Json>& reply);
};

}  // namespace Core::Api
