/*
 * Builds the requests for players' lists and for the messages of players and clans. Path values
 * are given by position and query values by key, and Send ends the chain with the caller's reply.
 * Several methods share a route and are told apart by the verb, as with the four that work on
 * /lists/{listid} itself. The two kinds of message box work alike, with a clan's cid or a player's
 * uid naming the box.
 */
#include "backend/api/endpoints/SocialEndpoints.h"

#include "backend/api/client/Operation.h"

namespace Core::Api {

// The section is a path segment, while fields goes into the query: app 7, user 9, list friends and
// section names give /apps/7/users/9/lists/friends/data/names.
void ListsApi::GetListDataAsync(Text appid, Text uid, Text listId, Text section, Text fields,
                                const Reply<Json>& reply) {
  Get("GetListData", "/apps/{appid}/users/{uid}/lists/{listId}/data/{section}")
      .Path(appid, uid, listId, section)
      .Query("fields", fields)
      .Send(reply);
}

void ListsApi::GetListAsync(Text appid, Text uid, Text listid, Text vid,
                            const Reply<Model::ListGetResponse>& reply) {
  Get("GetList", "/apps/{appid}/users/{uid}/lists/{listid}")
      .Path(appid, uid, listid)
      .Query("vid", vid)
      .Send(reply);
}

// UpdateListAsync has the same route, body type and reply type, so the PUT here against its POST
// is what tells the backend which one is meant.
void ListsApi::SetListAsync(Text appid, Text uid, Text listid, Body<Model::ListRequest> body,
                            const Reply<Model::ListSendMembersResponse>& reply) {
  Put("SetList", "/apps/{appid}/users/{uid}/lists/{listid}").Path(appid, uid, listid).Body(body).Send(reply);
}

void ListsApi::UpdateListAsync(Text appid, Text uid, Text listid, Body<Model::ListRequest> body,
                               const Reply<Model::ListSendMembersResponse>& reply) {
  Post("UpdateList", "/apps/{appid}/users/{uid}/lists/{listid}")
      .Path(appid, uid, listid)
      .Body(body)
      .Send(reply);
}

// None of the three query values is demanded here, in contrast to mids in the message deletes.
void ListsApi::DeleteListAsync(Text appid, Text uid, Text listid, Text appuids, Text vuids, Text vid,
                               const Reply<Json>& reply) {
  Delete("DeleteList", "/apps/{appid}/users/{uid}/lists/{listid}")
      .Path(appid, uid, listid)
      .Query("appuids", appuids)
      .Query("vuids", vuids)
      .Query("vid", vid)
      .Send(reply);
}

void ListsApi::PostListMemberAsync(Text appid, Text uid, Text listid, Body<Model::ListMembers> body,
                                   const Reply<Model::ListSendMembersResponse>& reply) {
  Post("PostListMember", "/apps/{appid}/users/{uid}/lists/{listid}/members")
      .Path(appid, uid, listid)
      .Body(body)
      .Send(reply);
}

void MessagesApi::GetClanMessagesAsync(Text appid, Text cid, Text cursor, Text limit,
                                       const Reply<Model::MessageInfos>& reply) {
  Get("GetClanMessages", "/apps/{appid}/clans/{cid}/messages")
      .Path(appid, cid)
      .Query("_cursor", cursor)
      .Query("_limit", limit)
      .Send(reply);
}

void MessagesApi::PostClanMessageAsync(Text appid, Text cid, Body<Model::MessageRequest> body,
                                       const Reply<Json>& reply) {
  Post("PostClanMessage", "/apps/{appid}/clans/{cid}/messages").Path(appid, cid).Body(body).Send(reply);
}

// The ids to delete travel in the query, as this DELETE has no body, and Require makes them
// mandatory.
void MessagesApi::DeleteClanMessagesAsync(Text appid, Text cid, Text mids, const Reply<Json>& reply) {
  Delete("DeleteClanMessages", "/apps/{appid}/clans/{cid}/messages")
      .Path(appid, cid)
      .Require("mids", mids)
      .Query("mids", mids)
      .Send(reply);
}

// The extra users segment separates this from PostClanMessageAsync, which posts to the clan's own
// box.
void MessagesApi::PostMessageToAllClanUsersAsync(Text appid, Text cid, Body<Model::MessageRequest> body,
                                                 const Reply<Json>& reply) {
  Post("PostMessageToAllClanUsers", "/apps/{appid}/clans/{cid}/users/messages")
      .Path(appid, cid)
      .Body(body)
      .Send(reply);
}

// Paging goes by cursor, as for clans, but after has no counterpart there, and its key lacks the
// underscore of _cursor and _limit.
void MessagesApi::GetMessagesAsync(Text appid, Text uid, Text after, Text cursor, Text limit,
                                   const Reply<Model::MessageInfos>& reply) {
  Get("GetMessages", "/apps/{appid}/users/{uid}/messages")
      .Path(appid, uid)
      .Query("after", after)
      .Query("_cursor", cursor)
      .Query("_limit", limit)
      .Send(reply);
}

void MessagesApi::PostMessageAsync(Text appid, Text uid, Body<Model::MessageRequest> body,
                                   const Reply<Json>& reply) {
  Post("PostMessage", "/apps/{appid}/users/{uid}/messages").Path(appid, uid).Body(body).Send(reply);
}

void MessagesApi::DeleteMessagesAsync(Text appid, Text uid, Text mids, const Reply<Json>& reply) {
  Delete("DeleteMessages", "/apps/{appid}/users/{uid}/messages")
      .Path(appid, uid)
      .Require("mids", mids)
      .Query("mids", mids)
      .Send(reply);
}

}  // namespace Core::Api
