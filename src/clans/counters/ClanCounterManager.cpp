/*
 * Keeps the local list of the player's clan counters and loads, creates, changes and deletes them
 * through the backend. Requests are routed by type: Personal goes to the member endpoints, Event
 * to the labelled ones for reading and progress, the rest to the clan's. Start-up loads the
 * counters in a batch, then subscribes to messages and clan changes. Clan changes later empty or
 * reload the list, while counter messages are passed to subscribers and leave it untouched.
 * GenerateQuest turns a quest into a counter request and writes the data by which those messages
 * are later sorted.
 */
#include "clans/counters/ClanCounterManager.h"

#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "clans/counters/ClanCounterHelper.h"
#include "data/logs/LogManager.h"
#include "economy/quests/Quest.h"
#include "engine/Engine.h"

namespace quimbrell {
namespace {

using namespace Core::Model;

// The reply is captured by value because the error may arrive after the method that made the
// request has returned.
template <class T>
NimbCore::ErrorCallback ErrorTo(const ClanReply<T>& reply) {
  return [reply](const NimbCore::ApiException& error) { NimbCore::Refuse(reply, error); };
}

// A reply for an endpoint whose result the caller takes as an optional.
template <class T>
NimbCore::Reply<T> Optional(const ClanReply<std::optional<T>>& reply) {
  // A result is wrapped in an optional, while an error still reaches the caller as an error. The
  // empty optional is thus left for the cases where this class answers without sending a request.
  return {reply.owner, [reply](const T& value) { NimbCore::Answer(reply, std::optional<T>(value)); },
          ErrorTo(reply)};
}

}  // namespace

ENGINE_COMPONENT(ClanCounterManager);

// The clan manager has to be ready first, since initialization at once asks it whether clans are
// enabled and then which clan to load.
bool ClanCounterManager::CanInitialize() const {
  return BaseManager::CanInitialize() && _clanManager->IsReady() && _taskTypeService->IsReady();
}

engine::Routine ClanCounterManager::InitializeManager() {
  // With clans switched off the manager still becomes ready, so whatever waits for it is not held
  // up. The cleared _isServiceOk tells this state from a real start.
  if (!_clanManager->IsEnabledInNimb()) {
    _isServiceOk = false;
    SetManagerReady();
    co_return;
  }
  // The server start is taken when offline mode is off, or when it is on but there is a connection
  // and the offline side is not ready yet. With offline mode on and no connection, or with offline
  // data ready, just the offline flag is set.
  if (!_nimbManager->IsOfflineModeEnabled() ||
      (_connectionManager->HasNimbAndNetworkConnection() && !_nimbManager->OfflineReady())) {
    co_await InnerStart();
  } else {
    _isOfflineReady = true;
  }
}

engine::Routine ClanCounterManager::InnerStart() {
  // Reset before anything is sent: the batch completion sets it and the wait below watches it, so
  // a true value left from an earlier start would end the wait too soon.
  _isServerDataFetched = false;
  _clanCounterHelper = std::make_shared<ClanCounterHelper>(_nimbManager->Client());
  NimbCore::NimbCoreClient& client = _nimbManager->Client();
  client.startBatch();
  // The reply comes once the loads have been answered. A player without a clan gets an empty list
  // and no counter request is made, so the manager can become ready in that case too.
  UpdateAllCounters({this, [this](const ActiveClanCounterList&) {
                       if (!IsReady()) SetManagerReady();
                     }});
  // A batch that fails as a whole still completes: the counters are then simply not there.
  client.sendBatchAsync(
      this, [this] { _isServerDataFetched = true; }, NimbCore::NimbCoreClients::Core,
      [](const NimbCore::ApiException&) {});
  co_await WaitForAssets();
  co_await engine::Until([this] { return _isServerDataFetched; });
  // The reply above may already have marked the manager ready. The check covers the case where it
  // has not, without marking it twice.
  if (!IsReady()) SetManagerReady();
  // Subscribing comes after the waits, so task events, messages and clan changes do not reach this
  // manager through these subscriptions while the first load is running.
  _taskTraceService->SubscribeForTaskTraceEvents(this, *this);
  Subscribe();
}

void ClanCounterManager::Subscribe() {
  if (_messageManager->IsReady()) _messageManager->AddDelegate({this, this});
  if (_clanManager->IsReady()) _clanManager->AddDelegate({this, this});
}

void ClanCounterManager::CancelSubscription() {
  // Tests the pointers rather than IsReady(), so the subscription is also removed from a manager
  // that is no longer ready.
  if (_messageManager) _messageManager->RemoveDelegate({this, this});
  if (_clanManager) _clanManager->RemoveDelegate(this);
}

void ClanCounterManager::Dispose() {
  // Unsubscribes before the base class tears down, while the other managers can still be reached
  // through this object.
  CancelSubscription();
  BaseManager::Dispose();
}

void ClanCounterManager::AddDelegate(engine::Ref<IClanCounterSubscriber> subscriber) {
  if (!subscriber) return;
  IClanCounterSubscriber* s = subscriber.Get();
  // Both events are subscribed under the same reference, which lets RemoveDelegate take the
  // subscriber off both by its owner alone.
  OnAllCountersUpdated.Subscribe(subscriber,
                                 [s](const ActiveClanCounterList& all) { s->OnCountersUpdated(all); });
  OnComplete.Subscribe(subscriber, [s](const ActiveClanCounterPtr& counter) { s->OnComplete(counter); });
}

void ClanCounterManager::RemoveDelegate(engine::Owner subscriber) {
  OnAllCountersUpdated.Unsubscribe(subscriber);
  OnComplete.Unsubscribe(subscriber);
}

// Each record is wrapped in a shared pointer, so copies of the list handed to callers refer to the
// same counters, and a change made through one is seen by all.
void ClanCounterManager::Append(const Counters& counters) {
  for (const auto& counter : counters)
    activeClanCounterCollection.push_back(std::make_shared<ActiveClanCounter>(counter));
}

void ClanCounterManager::RemoveById(const std::string& id) {
  // Compares by id, not by pointer, and removes every entry that has it. An unknown id changes
  // nothing.
  std::erase_if(activeClanCounterCollection,
                [&](const ActiveClanCounterPtr& each) { return each->Id() == id; });
}

void ClanCounterManager::UpdateAllCounters(ClanReply<ActiveClanCounterList> reply) {
  // Without a clan there is nothing to ask for. The caller gets an empty list, the stored
  // collection is left alone and OnAllCountersUpdated does not fire.
  if (!_clanManager->HasClan()) return NimbCore::Answer(reply, ActiveClanCounterList());
  NimbCore::NimbCoreClient& client = _nimbManager->Client();
  client.startBatch();
  // Global stands for the clan endpoint here. Request is left out of the list because GetCounters
  // sends it to that same endpoint, which would load the same counters a second time.
  for (const auto type : {ClanCounterType::Personal, ClanCounterType::Global, ClanCounterType::Event})
    GetCounters(type, {this, [this](const Counters& counters) { Append(counters); }});
  // Runs once for the whole batch, so subscribers hear of one update rather than one per type. The
  // caller is answered first, and both get the full collection, not just the counters that were
  // added.
  const auto complete = [this, reply] {
    NimbCore::Answer(reply, activeClanCounterCollection);
    if (OnAllCountersUpdated.HasSubscribers()) OnAllCountersUpdated.Fire(activeClanCounterCollection);
  };
  // The completion runs after a failed batch too; the error needs no handling beyond it.
  client.sendBatchAsync(this, complete, NimbCore::NimbCoreClients::Core,
                        [](const NimbCore::ApiException&) {});
}

void ClanCounterManager::GetCounters(ClanCounterType type, ClanReply<Counters> reply) {
  const int clanId = _clanManager->ActiveClanID();
  // A failed load is answered as an empty list, so one type can fail while the others still fill
  // the collection. The price is that the caller cannot tell a failure from a type without
  // counters.
  const NimbCore::Reply<Counters> inner{reply.owner, reply.callback, [reply](const NimbCore::ApiException&) {
                                          NimbCore::Answer(reply, Counters());
                                        }};
  switch (type) {
    case ClanCounterType::Personal:
      return _clanCounterHelper->GetMemberCounters(clanId, inner);
    case ClanCounterType::Event:
      // With clan events off no request is sent. The reply is still answered, because a caller
      // left without one could wait forever.
      if (!_isClanEventEnabled) return NimbCore::Answer(reply, Counters());
      return _clanCounterHelper->GetClanLabeledCounters(clanId, EventLabel, inner);
    default:
      return _clanCounterHelper->GetCounters(clanId, inner);
  }
}

// Unlike GetCounters, this lets a backend error through to the caller. An empty optional means
// that events are switched off, not that the request failed.
void ClanCounterManager::GetCounter(ClanCounterType type, const std::string& counterId,
                                    ClanReply<std::optional<Counter>> reply) {
  const int clanId = _clanManager->ActiveClanID();
  switch (type) {
    case ClanCounterType::Personal:
      return _clanCounterHelper->GetMemberCounter(clanId, counterId, Optional(reply));
    case ClanCounterType::Event:
      if (!_isClanEventEnabled) return NimbCore::Answer(reply, std::optional<Counter>());
      return _clanCounterHelper->GetClanLabeledCounter(clanId, EventLabel, counterId, Optional(reply));
    default:
      return _clanCounterHelper->GetCounter(clanId, counterId, Optional(reply));
  }
}

// Follows the same routing and the same rule for switched-off events as GetCounter, but brings
// back a single task.
void ClanCounterManager::GetCounterTask(ClanCounterType type, const std::string& counterId, int taskIndex,
                                        ClanReply<std::optional<Core::Model::Task>> reply) {
  const int clanId = _clanManager->ActiveClanID();
  switch (type) {
    case ClanCounterType::Personal:
      return _clanCounterHelper->GetMemberCounterTask(clanId, counterId, taskIndex, Optional(reply));
    case ClanCounterType::Event:
      if (!_isClanEventEnabled) return NimbCore::Answer(reply, std::optional<Core::Model::Task>());
      return _clanCounterHelper->GetClanLabeledCounterTask(clanId, EventLabel, counterId, taskIndex,
                                                           Optional(reply));
    default:
      return _clanCounterHelper->GetCounterTask(clanId, counterId, taskIndex, Optional(reply));
  }
}

void ClanCounterManager::CreateCounter(ClanCounterType type, const CounterCreateRequest& request,
                                       ClanReply<Counter> reply) {
  const int clanId = _clanManager->ActiveClanID();
  // Just Personal has endpoints of its own for this; every other type, Event included, is created
  // at the clan endpoint. The new counter is not put into the local list here, CreateQuest does
  // that with the reply.
  if (type == ClanCounterType::Personal)
    return _clanCounterHelper->CreateMemberCounter(clanId, request, reply);
  _clanCounterHelper->CreateCounter(clanId, request, reply);
}

void ClanCounterManager::UpdateCounter(ClanCounterType type, const std::string& counterId,
                                       const ActiveClanCounter& updateCounter, ClanReply<Counter> reply) {
  // Sends the dates, the expiration and the phase. Progress or other changes made in the counter's
  // tasks are not part of the request and stay local.
  CounterUpdateRequest request;
  request.endDate = updateCounter.EndDate();
  request.exp = updateCounter.ExpirationTime();
  request.startDate = updateCounter.StartDate();
  request.phase = engine::EnumName(updateCounter.Phase());
  const int clanId = _clanManager->ActiveClanID();
  if (type == ClanCounterType::Personal)
    return _clanCounterHelper->UpdateMemberCounter(clanId, counterId, request, reply);
  _clanCounterHelper->UpdateCounter(clanId, counterId, request, reply);
}

void ClanCounterManager::AddToCounter(ClanCounterType type, const std::string& counterId, int taskIndex,
                                      int amount, bool forceToAdd,
                                      ClanReply<std::optional<ProgressResponse>> reply) {
  const int clanId = _clanManager->ActiveClanID();
  switch (type) {
    case ClanCounterType::Personal:
      return _clanCounterHelper->AddToMemberCounter(clanId, counterId, taskIndex, amount, forceToAdd,
                                                    Optional(reply));
    case ClanCounterType::Event:
      // With events off nothing is added and the answer has no value, so the caller must test the
      // optional before reading the progress.
      if (!_isClanEventEnabled) return NimbCore::Answer(reply, std::optional<ProgressResponse>());
      return _clanCounterHelper->AddToLabeledCounter(clanId, EventLabel, counterId, taskIndex, amount,
                                                     forceToAdd, Optional(reply));
    default:
      return _clanCounterHelper->AddToCounter(clanId, counterId, taskIndex, amount, forceToAdd,
                                              Optional(reply));
  }
}

void ClanCounterManager::DeleteCounter(ClanCounterType type, const std::string& counterId,
                                       ClanReply<CounterDeleteResponse> reply) {
  const NimbCore::Reply<CounterDeleteResponse> inner{
      this,
      [this, reply, counterId](const CounterDeleteResponse& response) {
        // The local entry goes only when the backend names this id as deleted. After an error, or
        // when the id is listed as failed, the counter stays in the collection. The removal comes
        // before the answer, so the caller already sees the shorter list.
        if (response.deleted && std::ranges::find(*response.deleted, counterId) != response.deleted->end())
          RemoveById(counterId);
        NimbCore::Answer(reply, response);
      },
      ErrorTo(reply)};
  const int clanId = _clanManager->ActiveClanID();
  if (type == ClanCounterType::Personal)
    return _clanCounterHelper->DeleteMemberCounter(clanId, counterId, inner);
  _clanCounterHelper->DeleteCounter(clanId, counterId, inner);
}

// Splits the outcome in two. The reply is answered only when the response lists no failed id; a
// listed failure or a request error goes to failCallback with the id that was asked for. The
// reply's own error callback is not used, so a caller that wants to hear of failures has to pass
// failCallback.
void ClanCounterManager::DeleteCounterWithFail(ClanCounterType type, const std::string& counterId,
                                               ClanReply<CounterDeleteResponse> reply,
                                               engine::Action<const std::string&> failCallback) {
  DeleteCounter(type, counterId,
                {reply.owner,
                 [reply, failCallback, counterId](const CounterDeleteResponse& response) {
                   if (response.failed && !response.failed->empty()) {
                     if (failCallback) failCallback(counterId);
                   } else {
                     NimbCore::Answer(reply, response);
                   }
                 },
                 [failCallback, counterId](const NimbCore::ApiException& error) {
                   LogManager::sendLogErrorEvent(error.what(), LogPriority::HIGH, "ClanCounterManager",
                                                 "DeleteCounterWithFail");
                   if (failCallback) failCallback(counterId);
                 }});
}

void ClanCounterManager::DeleteAllCounters(ClanCounterType type,
                                           engine::Action<const Ids&> successListCallback,
                                           engine::Action<const Ids&> failListCallback,
                                           NimbCore::ErrorCallback error) {
  const int clanId = _clanManager->ActiveClanID();
  if (type == ClanCounterType::Personal) {
    Ids ids;
    // The ids come from the local list, so a personal counter that has not been loaded is not
    // deleted. With no match the helper answers with empty lists and sends no request.
    for (const auto& counter : activeClanCounterCollection)
      if (counter->Type() == ClanCounterType::Personal) ids.push_back(counter->Id());
    _clanCounterHelper->DeleteMemberCounters(
        clanId, ids,
        {this,
         [this, successListCallback, failListCallback](const CounterDeleteResponse& response) {
           // Failures are reported before successes, in this branch and in the batch below, and
           // only when there are some.
           if (response.failed && !response.failed->empty() && failListCallback)
             failListCallback(*response.failed);
           if (!successListCallback) return;
           const Ids deleted = response.deleted.value_or(Ids());
           std::erase_if(activeClanCounterCollection, [&](const ActiveClanCounterPtr& each) {
             return std::ranges::find(deleted, each->Id()) != deleted.end();
           });
           successListCallback(deleted);
         },
         error});
    return;
  }
  // The two lists are shared by the callbacks of the single deletions and by the batch completion,
  // all of which may run after this method has returned. Local variables would be gone by then.
  auto succeeded = std::make_shared<Ids>();
  auto failed = std::make_shared<Ids>();
  NimbCore::NimbCoreClient& client = _nimbManager->Client();
  client.startBatch();
  // Loops over a copy, because each successful deletion removes its entry from the collection,
  // which would invalidate the iteration if an answer came during the loop. The copied pointers
  // also keep the counters alive.
  const ActiveClanCounterList counters = activeClanCounterCollection;
  for (const auto& counter : counters) {
    if (counter->Type() != type) continue;
    DeleteCounterWithFail(type, counter->Id(),
                          {this,
                           [succeeded](const CounterDeleteResponse& response) {
                             if (response.deleted)
                               succeeded->insert(succeeded->end(), response.deleted->begin(),
                                                 response.deleted->end());
                           }},
                          [failed](const std::string& id) { failed->push_back(id); });
  }
  // The single results are gathered first and reported once. For three counters of which one
  // fails, failListCallback gets one id and successListCallback gets two. The success callback is
  // called even with an empty list, while the error callback is for the batch as a whole.
  client.sendBatchAsync(
      this,
      [succeeded, failed, successListCallback, failListCallback] {
        if (!failed->empty() && failListCallback) failListCallback(*failed);
        if (successListCallback) successListCallback(*succeeded);
      },
      NimbCore::NimbCoreClients::Core, error);
}

ClanCounterType ClanCounterManager::questTypeToClanCounterType(const ObjectiveType* type) {
  if (!type) return ClanCounterType::Invalid;
  std::string name = type->Type;
  // Cuts every "Clan" out of the name, searching from the start again after each cut. A type named
  // "ClanPersonal" becomes "Personal" and parses to that counter type; a remainder that is no
  // counter type gives Invalid, as a null type does.
  for (std::size_t at; (at = name.find("Clan")) != std::string::npos;) name.erase(at, 4);
  return engine::ParseEnum<ClanCounterType>(name).value_or(ClanCounterType::Invalid);
}

std::optional<Subject> ClanCounterManager::GetSubjectData(CounterSubjectType type) const {
  Subject subject;
  std::string name = engine::EnumName(type);
  // Subject types are lower case on the wire, so ClanUsers becomes "clanusers". The character is
  // taken as unsigned because std::tolower is undefined for negative values.
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
  switch (type) {
    case CounterSubjectType::Clan:
    // Both are addressed by the clan's id and differ just by the type name.
    case CounterSubjectType::ClanUsers:
      subject.type = name;
      subject.id = std::to_string(_clanManager->ActiveClanID());
      return subject;
    case CounterSubjectType::User:
    // A clan score reward is addressed to the player like a User reward, so the subject alone does
    // not tell them apart. GenerateQuest marks the difference in the asset's place.
    case CounterSubjectType::ClanScore:
      subject.type = "user";
      subject.id = _nimbManager->GetNimbAppUID();
      return subject;
    case CounterSubjectType::Actor:
    // Actors get a type but no id, as who contributes is not known when the counter is made.
    case CounterSubjectType::Actors:
      subject.type = name;
      return subject;
    default:
      return std::nullopt;
  }
}

// Builds the request without sending it, so that it can go out alone through CreateQuest or in a
// list through CreateBatchPersonalQuest. taskCustomData must hold an entry for the id of every
// task in the quest.
CounterCreateRequest ClanCounterManager::GenerateQuest(const Quest& qData, QuestStateType initialState,
                                                       std::int64_t expiration,
                                                       const TaskCustomData& taskCustomData,
                                                       std::optional<int> startDate,
                                                       std::optional<int> endDate, const engine::Json& extra,
                                                       const std::string& rewardExtra) const {
  const ClanCounterType counterType = questTypeToClanCounterType(qData.Type);
  CounterCreateRequest request;
  request.exp = expiration;
  request.type = engine::EnumName(counterType);
  request.phase = engine::EnumName(initialState);
  request.data = engine::ToTree(CounterCustomData{.Id = qData.Id, .Extra = extra});
  // Dates that were not given are left unset in the request, rather than sent as 0.
  if (startDate) request.startDate = *startDate;
  if (endDate) request.endDate = *endDate;
  request.tasks.emplace();
  for (const Task& definition : qData.Tasks) {
    // at() throws std::out_of_range when the task has no entry, so a quest with incomplete setup
    // produces no request at all.
    const CounterTaskData& setup = taskCustomData.at(definition.Id);
    TaskRequest task;
    task.conditions.emplace().maxAmountPerUser = setup.ContributionLimit;
    task.current = 0;
    for (const auto& parameter : definition.TaskParameters) {
      // The first "Target" parameter sets the goal: a value of "30" gives goal 30, with current
      // starting at 0. Without that parameter the goal stays unset, and IsFirstTaskGoalCompleted
      // is false for such a task.
      if (parameter.Key == "Target") {
        task.goal = std::stoi(parameter.Value);
        break;
      }
    }
    // The full definition goes along with the task, which puts its "Id" and "TaskParameters" where
    // ActiveClanCounter::GetRewardForTask looks for them.
    task.data = engine::ToTree(definition);
    auto& on = task.on.emplace();
    // Both lists are created even when there are no rewards, because append below is given
    // references to their contents.
    on.progress.emplace();
    on.complete.emplace();
    // Makes one group per receiver: rewards for Clan and User give two groups, each with its own
    // subject and its own assets. The reason text tells a later message whether it comes from an
    // addition or from reaching the goal.
    const auto append = [&](const CounterTaskData::Rewards& rewards, const char* reason, auto& list) {
      for (const auto& [receiver, exchanges] : rewards) {
        AssetGroup group;
        group.subject = GetSubjectData(receiver);
        NimbCore::ClanServiceMessageData data;
        // The type goes in here as a number, while the request's own type is a name.
        // MessageArrived compares this number with Event, so reordering ClanCounterType would make
        // rewards of counters that already exist go to the wrong event.
        data.counterType = static_cast<int>(counterType);
        data.creatorId = _nimbManager->GetNimbAppUID();
        data.reason = reason;
        data.clanTaskOrder = definition.Order;
        data.extra = rewardExtra;
        group.data = engine::ToTree(data);
        group.assets.emplace();
        for (const auto& exchange : exchanges) {
          Asset asset;
          asset.place = receiver == CounterSubjectType::ClanScore ? "ClanScore" : "Message";
          asset.type = engine::EnumName(exchange.Type);
          // Written as decimal text, so a SubType of 7 becomes "7", which GetRewardForTask turns
          // back into 7.
          asset.subtype = std::to_string(exchange.SubType);
          asset.value = exchange.Value;
          group.assets->push_back(std::move(asset));
        }
        list.push_back(std::move(group));
      }
    };
    append(setup.ProgressRewards, "progress", *on.progress);
    append(setup.CompleteRewards, "complete", *on.complete);
    request.tasks->push_back(std::move(task));
  }
  return request;
}

void ClanCounterManager::CreateQuest(const Quest& qData, QuestStateType initialState, std::int64_t expiration,
                                     const TaskCustomData& taskCustomData, std::optional<int> startDate,
                                     std::optional<int> endDate, const engine::Json& extra,
                                     const std::string& rewardExtra, ClanReply<ActiveClanCounterPtr> reply) {
  const CounterCreateRequest request =
      GenerateQuest(qData, initialState, expiration, taskCustomData, startDate, endDate, extra, rewardExtra);
  // The endpoint is chosen from the same quest type that GenerateQuest wrote into the request, so
  // the two agree.
  CreateCounter(questTypeToClanCounterType(qData.Type), request,
                {this,
                 [this, reply](const Counter& counter) {
                   // The local counter is made from the backend's answer, not from the request,
                   // and is stored before the reply, so the caller can already find it in the
                   // collection. OnAllCountersUpdated does not fire for it.
                   auto created = std::make_shared<ActiveClanCounter>(counter);
                   activeClanCounterCollection.push_back(created);
                   NimbCore::Answer(reply, created);
                 },
                 [reply](const NimbCore::ApiException& error) {
                   // The error is logged and still passed on, so the caller has to handle it as
                   // well.
                   LogManager::sendLogErrorEvent(error.what(), LogPriority::HIGH, "ClanCounterManager",
                                                 "CreateQuest");
                   NimbCore::Refuse(reply, error);
                 }});
}

void ClanCounterManager::CreateBatchPersonalQuest(const std::vector<CounterCreateRequest>& requests,
                                                  ClanReply<ActiveClanCounterList> reply) {
  _clanCounterHelper->CreateMemberCounters(
      _clanManager->ActiveClanID(), requests,
      {this,
       [this, reply](const Counters& counters) {
         // The caller gets just the new counters, while the collection gains the same pointers at
         // its end. An empty request list leads to an empty answer and adds nothing.
         ActiveClanCounterList created;
         for (const auto& counter : counters) created.push_back(std::make_shared<ActiveClanCounter>(counter));
         activeClanCounterCollection.insert(activeClanCounterCollection.end(), created.begin(),
                                            created.end());
         NimbCore::Answer(reply, created);
       },
       ErrorTo(reply)});
}

// Handles counter service messages and skips other kinds, null entries and messages without data.
// One bad entry does not stop the rest of the list.
void ClanCounterManager::MessageArrived(const NimbCore::MessageList& messages) {
  for (const auto& message : messages) {
    if (!message || message->MessageType != NimbCore::NimbMessageType::CounterServiceMessage) continue;
    const auto payload = message->GetMessage<NimbCore::NimbCounterServiceMessage>();
    if (!payload || !payload->Data) continue;
    // The assets arrive beside the data and have to be filled in before either event fires,
    // because OnUpdate passes on the data alone.
    payload->Data->FillRewards(payload->Assets);
    // An event counter's message goes to OnEventRewardReceived with the whole payload, and not to
    // OnUpdate as well. While events are off it takes the OnUpdate path like any other type.
    if (payload->Data->counterType == static_cast<int>(ClanCounterType::Event) && _isClanEventEnabled) {
      if (OnEventRewardReceived.HasSubscribers()) OnEventRewardReceived.Fire(*payload);
    } else if (OnUpdate.HasSubscribers()) {
      OnUpdate.Fire(*payload->Data);
    }
  }
}

void ClanCounterManager::OnMemberUpdated(const NimbCore::NimbClanSystemMessage& message) {
  if (message.SubType == static_cast<int>(ClanSystemMessageType::RequestAccept)) {
    UpdateAllCounters(NoClanReply<ActiveClanCounterList>());
  } else if (message.SubType == static_cast<int>(ClanSystemMessageType::Kick)) {
    activeClanCounterCollection.clear();
  }
}

void ClanCounterManager::OnJoined(const ClanPtr&) {
  // UpdateAllCounters adds to the collection and does not replace it, so the counters of an
  // earlier clan have to go first.
  activeClanCounterCollection.clear();
  UpdateAllCounters(NoClanReply<ActiveClanCounterList>());
}

void ClanCounterManager::OnCreated(const ClanPtr&) {
  activeClanCounterCollection.clear();
  UpdateAllCounters(NoClanReply<ActiveClanCounterList>());
}

// There is no reload here: without a clan there are no counters to ask for. Subscribers of
// OnAllCountersUpdated are not told of the emptied list.
void ClanCounterManager::OnLeaved(const ClanPtr&) { activeClanCounterCollection.clear(); }

}  // namespace quimbrell
