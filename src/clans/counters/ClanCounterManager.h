/*
 * Keeps the list of club counters and turns the player's traced actions into progress on them. An
 * action comes in through DataInputForActiveTask, is compared with the running counters in
 * activeClanCounterCollection, and goes to the backend through AddToCounter. The answer comes back
 * to OnProgress, which writes the new count into the counter object and fires OnComplete when a
 * task has reached its goal. Replies arrive through callbacks, so the counter may have changed
 * between the request and its answer. The collection is public state: whoever changes it changes
 * what the next action can match.
 */
#pragma once

#include "backend/sdk/messages/MessagePayloads.h"
#include "clans/counters/ActiveClanCounter.h"
#include "clans/manager/ClanManager.h"
#include "economy/tasks/TaskTraceService.h"

namespace quimbrell {

// Named here without its definition, which is enough for the shared_ptr member below: a shared_ptr
// takes its deleter when it is given the object, not where it is destroyed. Quest is likewise used
// only by reference in this header.
class ClanCounterHelper;
struct Quest;

// A listener of the counter manager, attached with AddDelegate.
class IClanCounterSubscriber {
 public:
  virtual ~IClanCounterSubscriber() = default;
  virtual void OnCountersUpdated(const ActiveClanCounterList& counters) = 0;
  virtual void OnComplete(const ActiveClanCounterPtr& counter) = 0;
};

// The counters of the player's club, and the only way to the counter endpoints. Each operation goes to the
// endpoint group of its counter's type: Personal to the player's member counters, Event to the labelled
// counters "event" (switched off), the rest to the club's counters. Traced actions of the player that match a
// running counter's task become progress on it.
class ClanCounterManager : public BaseManager,
                           public ITaskTracerMember,
                           public IMessageSubscriber,
                           public ISubscriber,
                           public IClanSubscriber {
 public:
  using Counters = std::vector<Core::Model::Counter>;
  using TaskCustomData = std::map<int, CounterTaskData>;
  using Ids = std::vector<std::string>;

  static constexpr const char* EventLabel = "event";
  // The number of counters in phase Finished or Accepted at which OnProgress logs a warning as a
  // counter completes: 15 log nothing, 16 do. It is a threshold for the log only, and the
  // completion is still announced.
  static constexpr int AbuseCount = 16;

  bool IsServiceOk() const { return _isServiceOk; }
  bool IsOfflineReady() const { return _isOfflineReady; }
  bool IsServerDataFetched() const { return _isServerDataFetched; }

  // Appends to the collection; the callers that start afresh clear it first.
  void UpdateAllCounters(ClanReply<ActiveClanCounterList> reply);
  // A failure answers with an empty list.
  void GetCounters(ClanCounterType type, ClanReply<Counters> reply);
  // The success handler gets an optional and has to test it before reading the counter.
  void GetCounter(ClanCounterType type, const std::string& counterId,
                  ClanReply<std::optional<Core::Model::Counter>> reply);
  void GetCounterTask(ClanCounterType type, const std::string& counterId, int taskIndex,
                      ClanReply<std::optional<Core::Model::Task>> reply);
  void CreateCounter(ClanCounterType type, const Core::Model::CounterCreateRequest& request,
                     ClanReply<Core::Model::Counter> reply);
  void UpdateCounter(ClanCounterType type, const std::string& counterId,
                     const ActiveClanCounter& updateCounter, ClanReply<Core::Model::Counter> reply);
  // None while events are off.
  void AddToCounter(ClanCounterType type, const std::string& counterId, int taskIndex, int amount,
                    bool forceToAdd, ClanReply<std::optional<Core::Model::ProgressResponse>> reply);
  void DeleteCounter(ClanCounterType type, const std::string& counterId,
                     ClanReply<Core::Model::CounterDeleteResponse> reply);
  void DeleteCounterWithFail(ClanCounterType type, const std::string& counterId,
                             ClanReply<Core::Model::CounterDeleteResponse> reply,
                             engine::Action<const std::string&> failCallback);
  void DeleteAllCounters(ClanCounterType type, engine::Action<const Ids&> successListCallback,
                         engine::Action<const Ids&> failListCallback, NimbCore::ErrorCallback error);

  void CreateQuest(const Quest& qData, QuestStateType initialState, std::int64_t expiration,
                   const TaskCustomData& taskCustomData, std::optional<int> startDate,
                   std::optional<int> endDate, const engine::Json& extra, const std::string& rewardExtra,
                   ClanReply<ActiveClanCounterPtr> reply);
  // Takes the same quest arguments as CreateQuest but returns the request instead of taking a
  // reply. The result has the type that CreateCounter takes, and a vector of them is what
  // CreateBatchPersonalQuest takes.
  Core::Model::CounterCreateRequest GenerateQuest(const Quest& qData, QuestStateType initialState,
                                                  std::int64_t expiration,
                                                  const TaskCustomData& taskCustomData,
                                                  std::optional<int> startDate, std::optional<int> endDate,
                                                  const engine::Json& extra,
                                                  const std::string& rewardExtra) const;
  void CreateBatchPersonalQuest(const std::vector<Core::Model::CounterCreateRequest>& requests,
                                ClanReply<ActiveClanCounterList> reply);
  static ClanCounterType questTypeToClanCounterType(const ObjectiveType* type);
  std::optional<Core::Model::Subject> GetSubjectData(CounterSubjectType type) const;

  // One action can advance several counters, and several tasks of one counter: each match sends
  // its own AddToCounter request. An action whose type is unknown to TaskTypeService is dropped.
  void DataInputForActiveTask(TaskTypes taskType, const TaskValues& taskParameters) override;
  void MessageArrived(const NimbCore::MessageList& messages) override;
  // Does nothing: the manager handles messages that arrive, not those that are sent.
  void MessageSent(const NimbCore::NimbMessageBase&, const std::string&, NimbCore::NimbMessageType) override {
  }
  void OnMemberUpdated(const NimbCore::NimbClanSystemMessage& message) override;
  void OnJoined(const ClanPtr& clan) override;
  void OnCreated(const ClanPtr& clan) override;
  void OnLeaved(const ClanPtr& clan) override;
  void OnEventStart() { UpdateAllCounters(NoClanReply<ActiveClanCounterList>()); }
  void OnEventEnd() {}

  void Subscribe() override;
  void CancelSubscription() override;
  void AddDelegate(engine::Ref<IClanCounterSubscriber> subscriber);
  void RemoveDelegate(engine::Owner subscriber);
  void Dispose() override;

  // The club's counters as loaded and created. The help requests read it.
  ActiveClanCounterList activeClanCounterCollection;

  engine::Event<const NimbCore::ClanServiceMessageData&> OnUpdate;
  engine::Event<const NimbCore::NimbCounterServiceMessage&> OnEventRewardReceived;
  engine::Event<const ActiveClanCounterList&> OnAllCountersUpdated;
  // Fired by OnProgress at most once for each reply, after the counter holds the backend's new
  // count, so a handler can read the final state from its argument.
  engine::Event<const ActiveClanCounterPtr&> OnComplete;

  // Nothing in the game switches club events on.
  bool _isClanEventEnabled = false;

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  engine::Routine InnerStart();
  // Success handler of the AddToCounter call in DataInputForActiveTask. A reply of none leaves the
  // counter as it was, and so does a taskIndex outside counter->Tasks(). The amount is what was
  // sent; it is not added to the stored count, which is replaced by the one in the reply.
  void OnProgress(const ActiveClanCounterPtr& counter, int taskIndex, int amount,
                  const std::optional<Core::Model::ProgressResponse>& reply);
  void Append(const Counters& counters);
  void RemoveById(const std::string& id);

  engine::Inject<NimbCore::NimbManager> _nimbManager;
  engine::Inject<MessageManager> _messageManager;
  engine::Inject<TaskTraceService> _taskTraceService;
  engine::Inject<TaskTypeService> _taskTypeService;
  engine::Inject<ClanManager> _clanManager;
  engine::Inject<NimbCore::ConnectionManager> _connectionManager;

  std::shared_ptr<ClanCounterHelper> _clanCounterHelper;
  // Starts as true, unlike the two flags below, so a true value before the first request does not
  // mean that counters were loaded.
  bool _isServiceOk = true;
  bool _isOfflineReady = false;
  bool _isServerDataFetched = false;
};

}  // namespace quimbrell
