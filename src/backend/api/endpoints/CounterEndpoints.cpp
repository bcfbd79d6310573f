/*
 * Turns each counter call into one HTTP request: a verb helper gets the operation name and a route
 * template, the builder is given path values, a body or query values, and Send hands over the
 * reply. The three groups follow the same pattern over different routes: a clan's counters, one
 * member's counters, and the clan's counters under a label. Path receives bare values without
 * names, so their order must match the placeholders from left to right. No state is kept between
 * calls in these methods.
 */
#include "backend/api/endpoints/CounterEndpoints.h"

#include "backend/api/client/Operation.h"

namespace Core::Api {

// Asks for the whole collection, so the route ends at "counters" and the reply is a vector;
// GetCounterAsync adds an id to the same route and gets a single Counter.
void ClanCounterRequestsApi::GetCountersAsync(Text appid, Int clanid,
                                              const Reply<std::vector<Model::Counter>>& reply) {
  Get("GetCounters", "/apps/{appid}/clans/{clanid}/counters").Path(appid, clanid).Send(reply);
}

// Posts to the collection route, which has no counter id, so any identity for the new counter has
// to come from the body or from the server's reply.
void ClanCounterRequestsApi::SetCounterAsync(Body<Model::CounterCreateRequest> body, Text appid, Int clanid,
                                             const Reply<Model::Counter>& reply) {
  Post("SetCounter", "/apps/{appid}/clans/{clanid}/counters").Body(body).Path(appid, clanid).Send(reply);
}

void ClanCounterRequestsApi::GetCounterAsync(Text appid, Int clanid, Text counterid,
                                             const Reply<Model::Counter>& reply) {
  Get("GetCounter", "/apps/{appid}/clans/{clanid}/counters/{counterid}")
      .Path(appid, clanid, counterid)
      .Send(reply);
}

// Shares its route with GetCounterAsync and UpdateCounterAsync; the verb alone tells the server
// which of the three is meant. The reply is a CounterDeleteResponse, not the Counter that was
// removed.
void ClanCounterRequestsApi::DeleteCounterAsync(Text appid, Int clanid, Text counterid,
                                                const Reply<Model::CounterDeleteResponse>& reply) {
  Delete("DeleteCounter", "/apps/{appid}/clans/{clanid}/counters/{counterid}")
      .Path(appid, clanid, counterid)
      .Send(reply);
}

// Uses PATCH on one existing counter, with CounterUpdateRequest as its body, where SetCounterAsync
// posts a CounterCreateRequest to the collection.
void ClanCounterRequestsApi::UpdateCounterAsync(Body<Model::CounterUpdateRequest> body, Text appid,
                                                Int clanid, Text counterid,
                                                const Reply<Model::Counter>& reply) {
  Patch("UpdateCounter", "/apps/{appid}/clans/{clanid}/counters/{counterid}")
      .Body(body)
      .Path(appid, clanid, counterid)
      .Send(reply);
}

// Reaches one task inside a counter by its index. For example, appid "a", clanid 7, counterid "c"
// and taskindex 2 give /apps/a/clans/7/counters/c/tasks/2.
void ClanCounterRequestsApi::GetCounterTaskAsync(Text appid, Int clanid, Text counterid, Int taskindex,
                                                 const Reply<Model::Task>& reply) {
  Get("GetCounterTask", "/apps/{appid}/clans/{clanid}/counters/{counterid}/tasks/{taskindex}")
      .Path(appid, clanid, counterid, taskindex)
      .Send(reply);
}

// The index and force are neighbouring Int parameters, so swapping them at a call site still
// compiles and would address a different task.
void ClanCounterRequestsApi::ClanCounterTaskProgressAsync(Body<Model::ProgressRequest> body, Text appid,
                                                          Int clanid, Text counterid, Int taskindex,
                                                          Int force,
                                                          const Reply<Model::ProgressResponse>& reply) {
  // The path picks the task, the body carries the progress, and force travels apart from both as a
  // query value. Adding force to Path instead would leave it without a placeholder, since the
  // template has four.
  Put("ClanCounterTaskProgress",
      "/apps/{appid}/clans/{clanid}/counters/{counterid}/tasks/{taskindex}/progress")
      .Body(body)
      .Path(appid, clanid, counterid, taskindex)
      .Query("force", force)
      .Send(reply);
}

// From here on the routes gain a "members/{userid}" part between the clan and its counters, so
// userid must stand right after clanid in each Path call of this group.
void ClanMemberCounterRequestsApi::GetMemberCountersAsync(Text appid, Int clanid, Text userid,
                                                          const Reply<std::vector<Model::Counter>>& reply) {
  Get("GetMemberCounters", "/apps/{appid}/clans/{clanid}/members/{userid}/counters")
      .Path(appid, clanid, userid)
      .Send(reply);
}

// Creates one counter and replies with one; AddMemberCountersAsync is the form for several at
// once.
void ClanMemberCounterRequestsApi::SetMemberCounterAsync(Body<Model::CounterCreateRequest> body, Text appid,
                                                         Int clanid, Text userid,
                                                         const Reply<Model::Counter>& reply) {
  Post("SetMemberCounter", "/apps/{appid}/clans/{clanid}/members/{userid}/counters")
      .Body(body)
      .Path(appid, clanid, userid)
      .Send(reply);
}

// Posts to "counters/batch" with a CountersCreateRequest and gets a vector back, which saves a
// request per counter when a member receives several.
void ClanMemberCounterRequestsApi::AddMemberCountersAsync(Body<Model::CountersCreateRequest> body, Text appid,
                                                          Int clanid, Text userid,
                                                          const Reply<std::vector<Model::Counter>>& reply) {
  Post("AddMemberCounters", "/apps/{appid}/clans/{clanid}/members/{userid}/counters/batch")
      .Body(body)
      .Path(appid, clanid, userid)
      .Send(reply);
}

// The ids come first in the parameter list, ahead of appid. Both are Text, so passing them in the
// order the other methods use would compile and send the wrong values.
void ClanMemberCounterRequestsApi::DeleteMemberCountersAsync(
    Text cids, Text appid, Int clanid, Text userid, const Reply<Model::CounterDeleteResponse>& reply) {
  // The ids of the counters to delete go in the query, since this DELETE has no body. They are
  // also marked as required, because the path ends in "batch" and by itself does not say which
  // counters are meant.
  Delete("DeleteMemberCounters", "/apps/{appid}/clans/{clanid}/members/{userid}/counters/batch")
      .Require("cids", cids)
      .Query("cids", cids)
      .Path(appid, clanid, userid)
      .Send(reply);
}

void ClanMemberCounterRequestsApi::GetMemberCounterAsync(Text appid, Int clanid, Text userid, Text counterid,
                                                         const Reply<Model::Counter>& reply) {
  Get("GetMemberCounter", "/apps/{appid}/clans/{clanid}/members/{userid}/counters/{counterid}")
      .Path(appid, clanid, userid, counterid)
      .Send(reply);
}

// Deletes a single counter named in the path; its id takes the place that "batch" has in
// DeleteMemberCountersAsync.
void ClanMemberCounterRequestsApi::DeleteMemberCounterAsync(
    Text appid, Int clanid, Text userid, Text counterid, const Reply<Model::CounterDeleteResponse>& reply) {
  Delete("DeleteMemberCounter", "/apps/{appid}/clans/{clanid}/members/{userid}/counters/{counterid}")
      .Path(appid, clanid, userid, counterid)
      .Send(reply);
}

void ClanMemberCounterRequestsApi::UpdateMemberCounterAsync(Body<Model::CounterUpdateRequest> body,
                                                            Text appid, Int clanid, Text userid,
                                                            Text counterid,
                                                            const Reply<Model::Counter>& reply) {
  Patch("UpdateMemberCounter", "/apps/{appid}/clans/{clanid}/members/{userid}/counters/{counterid}")
      .Body(body)
      .Path(appid, clanid, userid, counterid)
      .Send(reply);
}

// Needs five path values. Both userid and counterid are Text, so exchanging them goes unnoticed by
// the compiler and asks for another resource.
void ClanMemberCounterRequestsApi::GetMemberCounterTaskAsync(Text appid, Int clanid, Text userid,
                                                             Text counterid, Int taskindex,
                                                             const Reply<Model::Task>& reply) {
  Get("GetMemberCounterTask",
      "/apps/{appid}/clans/{clanid}/members/{userid}/counters/{counterid}/tasks/{taskindex}")
      .Path(appid, clanid, userid, counterid, taskindex)
      .Send(reply);
}

// Same shape as ClanCounterTaskProgressAsync with the member added to the path, so a change to how
// progress or force is sent belongs in both, and in the labeled form below.
void ClanMemberCounterRequestsApi::ClanMemberCounterTaskProgressAsync(
    Body<Model::ProgressRequest> body, Text appid, Int clanid, Text userid, Text counterid, Int taskindex,
    Int force, const Reply<Model::ProgressResponse>& reply) {
  Put("ClanMemberCounterTaskProgress",
      "/apps/{appid}/clans/{clanid}/members/{userid}/counters/{counterid}/tasks/{taskindex}/progress")
      .Body(body)
      .Path(appid, clanid, userid, counterid, taskindex)
      .Query("force", force)
      .Send(reply);
}

// The label is a path segment between "labeled-counters" and "counters", so listing works on one
// label at a time. With clanid 7 and label "x" the route ends in
// clans/7/labeled-counters/x/counters.
void ClanLabeledCounterRequestsApi::GetClanLabeledCountersAsync(
    Text appid, Int clanid, Text label, const Reply<std::vector<Model::Counter>>& reply) {
  Get("GetClanLabeledCounters", "/apps/{appid}/clans/{clanid}/labeled-counters/{label}/counters")
      .Path(appid, clanid, label)
      .Send(reply);
}

void ClanLabeledCounterRequestsApi::GetClanLabeledCounterAsync(Text appid, Int clanid, Text label,
                                                               Text counterid,
                                                               const Reply<Model::Counter>& reply) {
  Get("GetClanLabeledCounter", "/apps/{appid}/clans/{clanid}/labeled-counters/{label}/counters/{counterid}")
      .Path(appid, clanid, label, counterid)
      .Send(reply);
}

// Label, counter id and index together locate the task; the label must be the one the counter is
// filed under, as it is part of the address.
void ClanLabeledCounterRequestsApi::GetClanLabeledCounterTaskAsync(Text appid, Int clanid, Text label,
                                                                   Text counterid, Int taskindex,
                                                                   const Reply<Model::Task>& reply) {
  Get("GetClanLabeledCounterTask",
      "/apps/{appid}/clans/{clanid}/labeled-counters/{label}/counters/{counterid}/tasks/{taskindex}")
      .Path(appid, clanid, label, counterid, taskindex)
      .Send(reply);
}

// The one call of this group that writes. It sends progress for a single task, with label standing
// where the member form has userid.
void ClanLabeledCounterRequestsApi::ClanLabeledCounterTaskProgressAsync(
    Body<Model::ProgressRequest> body, Text appid, Int clanid, Text label, Text counterid, Int taskindex,
    Int force, const Reply<Model::ProgressResponse>& reply) {
  Put("ClanLabeledCounterTaskProgress",
      "/apps/{appid}/clans/{clanid}/labeled-counters/{label}/counters/{counterid}/tasks/{taskindex}/progress")
      .Body(body)
      .Path(appid, clanid, label, counterid, taskindex)
      .Query("force", force)
      .Send(reply);
}

}  // namespace Core::Api
