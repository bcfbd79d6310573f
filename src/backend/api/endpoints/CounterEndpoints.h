/*
 * Declares three groups of counter calls that differ in whose counters they address: a clan's, one
 * member's, or those under a clan's label. Each inherits the base constructors and adds no fields,
 * so a group is set up just as its base is. The first two cover the whole life of a counter, from
 * creation through task progress to deletion, while the labeled group reads counters and reports
 * progress. Results come back through the Reply in the last parameter.
 */
#pragma once

#include "backend/api/client/EndpointGroup.h"
#include "backend/api/model/CounterRecords.h"

namespace Core::Api {

// The counters of a whole clan: its quests and its requests for help.
class ClanCounterRequestsApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  void GetCountersAsync(Text appid, Int clanid, const Reply<std::vector<Model::Counter>>& reply);
  void SetCounterAsync(Body<Model::CounterCreateRequest> body, Text appid, Int clanid,
                       const Reply<Model::Counter>& reply);
  void GetCounterAsync(Text appid, Int clanid, Text counterid, const Reply<Model::Counter>& reply);
  void DeleteCounterAsync(Text appid, Int clanid, Text counterid,
                          const Reply<Model::CounterDeleteResponse>& reply);
  // Changes a counter that already exists, so it needs the id; SetCounterAsync takes none because
  // it creates one.
  void UpdateCounterAsync(Body<Model::CounterUpdateRequest> body, Text appid, Int clanid, Text counterid,
                          const Reply<Model::Counter>& reply);
  void GetCounterTaskAsync(Text appid, Int clanid, Text counterid, Int taskindex,
                           const Reply<Model::Task>& reply);
  // Progress is reported per task, so both the counter id and the task's index are needed. The
  // reply is a ProgressResponse and not the updated Counter.
  void ClanCounterTaskProgressAsync(Body<Model::ProgressRequest> body, Text appid, Int clanid, Text counterid,
                                    Int taskindex, Int force, const Reply<Model::ProgressResponse>& reply);
};

// The counters of one member: personal quests.
class ClanMemberCounterRequestsApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  void GetMemberCountersAsync(Text appid, Int clanid, Text userid,
                              const Reply<std::vector<Model::Counter>>& reply);
  void SetMemberCounterAsync(Body<Model::CounterCreateRequest> body, Text appid, Int clanid, Text userid,
                             const Reply<Model::Counter>& reply);
  // The batch form of SetMemberCounterAsync: one request body describes several counters and the
  // reply lists them.
  void AddMemberCountersAsync(Body<Model::CountersCreateRequest> body, Text appid, Int clanid, Text userid,
                              const Reply<std::vector<Model::Counter>>& reply);
  // All the ids share the single Text cids, which precedes appid here.
  void DeleteMemberCountersAsync(Text cids, Text appid, Int clanid, Text userid,
                                 const Reply<Model::CounterDeleteResponse>& reply);
  void GetMemberCounterAsync(Text appid, Int clanid, Text userid, Text counterid,
                             const Reply<Model::Counter>& reply);
  void DeleteMemberCounterAsync(Text appid, Int clanid, Text userid, Text counterid,
                                const Reply<Model::CounterDeleteResponse>& reply);
  void UpdateMemberCounterAsync(Body<Model::CounterUpdateRequest> body, Text appid, Int clanid, Text userid,
                                Text counterid, const Reply<Model::Counter>& reply);
  void GetMemberCounterTaskAsync(Text appid, Int clanid, Text userid, Text counterid, Int taskindex,
                                 const Reply<Model::Task>& reply);
  // The member's id sits between clanid and counterid; the remaining parameters match
  // ClanCounterTaskProgressAsync.
  void ClanMemberCounterTaskProgressAsync(Body<Model::ProgressRequest> body, Text appid, Int clanid,
                                          Text userid, Text counterid, Int taskindex, Int force,
                                          const Reply<Model::ProgressResponse>& reply);
};

// A clan's counters that are filed under a label: its events.
class ClanLabeledCounterRequestsApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  // The label is needed by each call of this group, along with the clan id.
  void GetClanLabeledCountersAsync(Text appid, Int clanid, Text label,
                                   const Reply<std::vector<Model::Counter>>& reply);
  void GetClanLabeledCounterAsync(Text appid, Int clanid, Text label, Text counterid,
                                  const Reply<Model::Counter>& reply);
  void GetClanLabeledCounterTaskAsync(Text appid, Int clanid, Text label, Text counterid, Int taskindex,
                                      const Reply<Model::Task>& reply);
  void ClanLabeledCounterTaskProgressAsync(Body<Model::ProgressRequest> body, Text appid, Int clanid,
                                           Text label, Text counterid, Int taskindex, Int force,
                                           const Reply<Model::ProgressResponse>& reply);

 private:
  // Being private does not hide this from the base class, whose virtual call still lands here. The
  // answer is fixed for the group, so it covers its four calls alike; the other two groups keep
  // the base's answer.
  bool QuotesBatchMessage() const override { return true; }
};

}  // namespace Core::Api
