/*
 * Passes a clan's counter requests to the backend client, in three groups: the clan's own
 * counters, the player's member counters and the counters under a label. The methods fill in the
 * app id, and for member counters the player's id too, then hand the caller's reply to the client.
 * The two member batch methods answer an empty input themselves and send nothing. No counter is
 * stored here, so keeping a local list in step is up to the caller.
 */
#include "clans/counters/ClanCounterHelper.h"

#include "backend/sdk/client/NimbCoreClient.h"

namespace quimbrell {
namespace {

using namespace Core::Model;

// Builds the body shared by the three progress methods. It carries just the amount; the counter
// and the task are named by the other arguments of the call.
ProgressRequest Progress(int amount) {
  ProgressRequest request;
  request.value = amount;
  return request;
}

}  // namespace

void ClanCounterHelper::GetCounters(int clanId, const Reply<Counters>& reply) const {
  client->clanCounterRequestsApi.GetCountersAsync(AppId(), clanId, reply);
}

void ClanCounterHelper::GetCounter(int clanId, const std::string& counterId,
                                   const Reply<Counter>& reply) const {
  client->clanCounterRequestsApi.GetCounterAsync(AppId(), clanId, counterId, reply);
}

void ClanCounterHelper::CreateCounter(int clanId, const CounterCreateRequest& request,
                                      const Reply<Counter>& reply) const {
  // The API methods that take a body want it first. The ids follow from the widest to the
  // narrowest: app, clan, then counter and task where there are any.
  client->clanCounterRequestsApi.SetCounterAsync(request, AppId(), clanId, reply);
}

void ClanCounterHelper::DeleteCounter(int clanId, const std::string& counterId,
                                      const Reply<CounterDeleteResponse>& reply) const {
  // The response names deleted and failed ids separately, so an answer without an error can still
  // mean that this counter was not deleted.
  client->clanCounterRequestsApi.DeleteCounterAsync(AppId(), clanId, counterId, reply);
}

void ClanCounterHelper::UpdateCounter(int clanId, const std::string& counterId,
                                      const CounterUpdateRequest& request,
                                      const Reply<Counter>& reply) const {
  client->clanCounterRequestsApi.UpdateCounterAsync(request, AppId(), clanId, counterId, reply);
}

void ClanCounterHelper::AddToCounter(int clanId, const std::string& counterId, int taskIndex, int amount,
                                     bool force, const Reply<ProgressResponse>& reply) const {
  // The force flag goes out as 1 or 0, in the same way in all three progress methods.
  client->clanCounterRequestsApi.ClanCounterTaskProgressAsync(Progress(amount), AppId(), clanId, counterId,
                                                              taskIndex, force ? 1 : 0, reply);
}

void ClanCounterHelper::GetCounterTask(int clanId, const std::string& counterId, int taskIndex,
                                       const Reply<Task>& reply) const {
  client->clanCounterRequestsApi.GetCounterTaskAsync(AppId(), clanId, counterId, taskIndex, reply);
}

void ClanCounterHelper::GetMemberCounters(int clanId, const Reply<Counters>& reply) const {
  // Me() puts the player's id after the clan id, here and in the other member methods, so they
  // address this player's counters and take no other member's id.
  client->clanMemberCounterRequestsApi.GetMemberCountersAsync(AppId(), clanId, Me(), reply);
}

void ClanCounterHelper::GetMemberCounter(int clanId, const std::string& counterId,
                                         const Reply<Counter>& reply) const {
  client->clanMemberCounterRequestsApi.GetMemberCounterAsync(AppId(), clanId, Me(), counterId, reply);
}

void ClanCounterHelper::CreateMemberCounter(int clanId, const CounterCreateRequest& request,
                                            const Reply<Counter>& reply) const {
  client->clanMemberCounterRequestsApi.SetMemberCounterAsync(request, AppId(), clanId, Me(), reply);
}

void ClanCounterHelper::CreateMemberCounters(int clanId, const std::vector<CounterCreateRequest>& requests,
                                             const Reply<Counters>& reply) const {
  // An empty input has nothing to create: the caller gets an empty list, and the return keeps the
  // request below from being sent.
  if (requests.empty()) return NimbCore::Answer(reply, Counters());
  CountersCreateRequest body;
  // All the counters travel in one body, so they need one request and come back in one reply.
  body.counters = requests;
  client->clanMemberCounterRequestsApi.AddMemberCountersAsync(body, AppId(), clanId, Me(), reply);
}

void ClanCounterHelper::DeleteMemberCounter(int clanId, const std::string& counterId,
                                            const Reply<CounterDeleteResponse>& reply) const {
  client->clanMemberCounterRequestsApi.DeleteMemberCounterAsync(AppId(), clanId, Me(), counterId, reply);
}

void ClanCounterHelper::DeleteMemberCounters(int clanId, const std::vector<std::string>& counterIds,
                                             const Reply<CounterDeleteResponse>& reply) const {
  if (counterIds.empty()) {
    CounterDeleteResponse none;
    // Both lists are made present though empty, so a caller that opens them finds nothing deleted
    // and nothing failed, rather than missing lists.
    none.deleted.emplace();
    none.failed.emplace();
    return NimbCore::Answer(reply, none);
  }
  // The ids are joined into a single argument that stands ahead of the app id. One reply covers
  // them all and may list some as deleted and others as failed.
  client->clanMemberCounterRequestsApi.DeleteMemberCountersAsync(Joined(counterIds), AppId(), clanId, Me(),
                                                                 reply);
}

// Takes the same request type as UpdateCounter, so a caller can build one request and then choose
// the method by the counter's type.
void ClanCounterHelper::UpdateMemberCounter(int clanId, const std::string& counterId,
                                            const CounterUpdateRequest& request,
                                            const Reply<Counter>& reply) const {
  client->clanMemberCounterRequestsApi.UpdateMemberCounterAsync(request, AppId(), clanId, Me(), counterId,
                                                                reply);
}

void ClanCounterHelper::AddToMemberCounter(int clanId, const std::string& counterId, int taskIndex,
                                           int amount, bool force,
                                           const Reply<ProgressResponse>& reply) const {
  client->clanMemberCounterRequestsApi.ClanMemberCounterTaskProgressAsync(
      Progress(amount), AppId(), clanId, Me(), counterId, taskIndex, force ? 1 : 0, reply);
}

void ClanCounterHelper::GetMemberCounterTask(int clanId, const std::string& counterId, int taskIndex,
                                             const Reply<Task>& reply) const {
  client->clanMemberCounterRequestsApi.GetMemberCounterTaskAsync(AppId(), clanId, Me(), counterId, taskIndex,
                                                                 reply);
}

// Labelled counters can be read and given progress through this class, but it has no method to
// create, update or delete them by label.
void ClanCounterHelper::GetClanLabeledCounters(int clanId, const std::string& label,
                                               const Reply<Counters>& reply) const {
  client->clanLabeledCounterRequestsApi.GetClanLabeledCountersAsync(AppId(), clanId, label, reply);
}

void ClanCounterHelper::GetClanLabeledCounter(int clanId, const std::string& label,
                                              const std::string& counterId,
                                              const Reply<Counter>& reply) const {
  // A labelled counter is addressed by clan, label and counter id together, so the label has to be
  // the one the counter is kept under.
  client->clanLabeledCounterRequestsApi.GetClanLabeledCounterAsync(AppId(), clanId, label, counterId, reply);
}

void ClanCounterHelper::GetClanLabeledCounterTask(int clanId, const std::string& label,
                                                  const std::string& counterId, int taskIndex,
                                                  const Reply<Task>& reply) const {
  client->clanLabeledCounterRequestsApi.GetClanLabeledCounterTaskAsync(AppId(), clanId, label, counterId,
                                                                       taskIndex, reply);
}

void ClanCounterHelper::AddToLabeledCounter(int clanId, const std::string& label,
                                            const std::string& counterId, int taskIndex, int value,
                                            bool force, const Reply<ProgressResponse>& reply) const {
  client->clanLabeledCounterRequestsApi.ClanLabeledCounterTaskProgressAsync(
      Progress(value), AppId(), clanId, label, counterId, taskIndex, force ? 1 : 0, reply);
}

}  // namespace quimbrell
