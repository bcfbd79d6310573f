/*
 * Declares a thin client for clan counters whose methods return nothing and deliver their result
 * through the reply passed in. They form three groups of like shape, for clan, member and labelled
 * counters, so a caller can pick the group by counter type and keep the other arguments the same.
 * The clan id is given on every call and the class adds no fields of its own, so a helper stays
 * usable when the player changes clans.
 */
#pragma once

#include "backend/api/model/CounterRecords.h"
#include "backend/sdk/client/BackendService.h"

namespace quimbrell {

// The club's counters, its labelled counters and the player's own member counters, with the app's and the
// player's ids filled in. Replies and errors reach the caller unchanged.
class ClanCounterHelper : public NimbCore::BackendService {
 public:
  // A reply holds an owner, a callback for the result and a callback for errors, in that order
  // when it is built from braces.
  template <class T>
  using Reply = NimbCore::Reply<T>;
  using Counters = std::vector<Core::Model::Counter>;

  using BackendService::BackendService;

  void GetCounters(int clanId, const Reply<Counters>& reply) const;
  void GetCounter(int clanId, const std::string& counterId, const Reply<Core::Model::Counter>& reply) const;
  void CreateCounter(int clanId, const Core::Model::CounterCreateRequest& request,
                     const Reply<Core::Model::Counter>& reply) const;
  // Look at both lists in the response before dropping a local copy: the id may be among the
  // failed ones.
  void DeleteCounter(int clanId, const std::string& counterId,
                     const Reply<Core::Model::CounterDeleteResponse>& reply) const;
  void UpdateCounter(int clanId, const std::string& counterId,
                     const Core::Model::CounterUpdateRequest& request,
                     const Reply<Core::Model::Counter>& reply) const;
  // Adds to one task of the counter, the one at taskIndex; a counter can hold several.
  void AddToCounter(int clanId, const std::string& counterId, int taskIndex, int amount, bool force,
                    const Reply<Core::Model::ProgressResponse>& reply) const;
  void GetCounterTask(int clanId, const std::string& counterId, int taskIndex,
                      const Reply<Core::Model::Task>& reply) const;

  // The methods from here to GetMemberCounterTask take no member id, because the player's own is
  // filled in.
  void GetMemberCounters(int clanId, const Reply<Counters>& reply) const;
  void GetMemberCounter(int clanId, const std::string& counterId,
                        const Reply<Core::Model::Counter>& reply) const;
  void CreateMemberCounter(int clanId, const Core::Model::CounterCreateRequest& request,
                           const Reply<Core::Model::Counter>& reply) const;
  // None or an empty list answers at once with an empty list.
  void CreateMemberCounters(int clanId, const std::vector<Core::Model::CounterCreateRequest>& requests,
                            const Reply<Counters>& reply) const;
  void DeleteMemberCounter(int clanId, const std::string& counterId,
                           const Reply<Core::Model::CounterDeleteResponse>& reply) const;
  // None or an empty list answers at once.
  void DeleteMemberCounters(int clanId, const std::vector<std::string>& counterIds,
                            const Reply<Core::Model::CounterDeleteResponse>& reply) const;
  void UpdateMemberCounter(int clanId, const std::string& counterId,
                           const Core::Model::CounterUpdateRequest& request,
                           const Reply<Core::Model::Counter>& reply) const;
  void AddToMemberCounter(int clanId, const std::string& counterId, int taskIndex, int amount, bool force,
                          const Reply<Core::Model::ProgressResponse>& reply) const;
  void GetMemberCounterTask(int clanId, const std::string& counterId, int taskIndex,
                            const Reply<Core::Model::Task>& reply) const;

  // The labelled methods need the label besides the clan id, even where the counter id is known.
  void GetClanLabeledCounters(int clanId, const std::string& label, const Reply<Counters>& reply) const;
  void GetClanLabeledCounter(int clanId, const std::string& label, const std::string& counterId,
                             const Reply<Core::Model::Counter>& reply) const;
  void GetClanLabeledCounterTask(int clanId, const std::string& label, const std::string& counterId,
                                 int taskIndex, const Reply<Core::Model::Task>& reply) const;
  // Differs from AddToCounter just by the label, and answers with the same response type.
  void AddToLabeledCounter(int clanId, const std::string& label, const std::string& counterId, int taskIndex,
                           int value, bool force, const Reply<Core::Model::ProgressResponse>& reply) const;
};

}  // namespace quimbrell
