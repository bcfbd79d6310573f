/*
 * Runs the requests for help in a club: the player's own, the help given to others, and a local
 * map of counters kept in step with the backend. CheckCounters polls, and OnPolled merges the
 * answer and fires the create, update and delete signals. Giving help goes through AddToRequest,
 * SendHelp and PayForHelp. The request's id is written to the save before the help is sent and
 * taken off once it is paid or refused, so a later poll can settle a help whose outcome was lost.
 */
#include "clans/chat/ClanHelpManager.h"

#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/Timestamp.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "clans/ClanSignals.h"
#include "clans/counters/ClanCounterManager.h"
#include "clans/manager/ClanManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "data/timers/TimeManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/quests/Quest.h"
#include "engine/Engine.h"
#include "engine/base/Time.h"
#include "engine/storage/File.h"
#include "social/MessageManager.h"

namespace quimbrell {
namespace {

constexpr int HelpRequestLog = 0;  // CLAN_HELP_REQUEST
constexpr int NoAnswer = 599;      // the backend's answer never came

// A message's id, which comes from outside, as the item of a log entry: a number that an int holds.
int LoggedId(const NimbCore::NimbMessageInfo& message) {
  // Clamped before the cast, since casting a double that an int cannot hold is undefined. A time
  // of 3000000000 is logged as 2147483647.
  return static_cast<int>(std::clamp(message.Timestamp(), 0.0, double(std::numeric_limits<int>::max())));
}

const ObjectiveType& HelpObjective() {
  // Static, because HelpQuest stores its address in quests that outlive the call.
  static const ObjectiveType type{.Type = "Clan" + engine::EnumName(ClanCounterType::Request)};
  return type;
}

Quest HelpQuest() {
  Quest quest;
  quest.Type = &HelpObjective();
  Task task;
  // The task data in CreateLifeRequest is keyed by this same id.
  task.Id = 0;
  task.TaskParameters = {{"Target", std::to_string(ClanHelpManager::HelpGoal)}};
  quest.Tasks = {task};
  return quest;
}

}  // namespace

ENGINE_COMPONENT(ClanHelpManager);

bool ClanHelpManager::CanInitialize() const {
  return BaseManager::CanInitialize() && clanManager->IsReady() && dataManager->IsReady() &&
         exchangeManager->IsReady() && clanCounterManager->IsReady() && nimbManager->IsReady() &&
         messageManager->IsReady() && timeManager->IsReady();
}

engine::Routine ClanHelpManager::InitializeManager() {
  messageManager->MessageArrived.Subscribe(this, &ClanHelpManager::OnMessagesArrived);
  // The old club's requests go, and the new map is filled from what the counter manager already
  // holds. No signal is fired for requests loaded this way.
  signalBus->Subscribe<ClanJoinSignal>(this, [this] {
    _activeCounters.reset();
    LoadInitialCounters();
  });
  // With the map unset, a poll still in flight is ignored when it answers, and period 0 stops
  // further polls.
  signalBus->Subscribe<ClanLeaveSignal>(this, [this] {
    _activeCounters.reset();
    SetCheckPeriod(0, false);
  });
  timeManager->reboundAllUnboundedTimeEntries(node);
  // Helps that an earlier run sent and did not live to see paid: the next poll that brings their requests
  // tells whether they landed.
  if (const auto appInfo = dataManager->GetData<NimbAppInfoData>())
    _unansweredHelps.insert(appInfo->UnpaidClanHelps.begin(), appInfo->UnpaidClanHelps.end());
  // Last, so that whoever waits for this manager finds the unanswered helps already loaded.
  SetManagerReady();
  co_return;
}

void ClanHelpManager::Dispose() {
  BaseManager::Dispose();
  if (messageManager) messageManager->MessageArrived.Unsubscribe(this);
  if (signalBus) {
    signalBus->Unsubscribe<ClanJoinSignal>(this);
    signalBus->Unsubscribe<ClanLeaveSignal>(this);
  }
}

bool ClanHelpManager::IsHelpReady() const {
  // An unset map means not loaded yet; an empty one means that there are no requests.
  return _activeCounters.has_value() && clanCounterManager->IsServerDataFetched();
}

bool ClanHelpManager::IsHelpAvailable() const {
  return clanManager->IsReady() && IsHelpReady() && clanManager->HasClan() &&
         clanManager->IsEnabledInNimb() && !IsHelpOnCooldown() && !IsOwnRequestRunning();
}

bool ClanHelpManager::IsOwnRequestRunning() const {
  if (!_activeCounters) return false;
  const std::string me = nimbManager->GetNimbAppUID();
  const std::int64_t now = NimbCore::Timestamp::GetServerTimeInSeconds();
  return std::ranges::any_of(*_activeCounters, [&](const auto& entry) {
    // The end is exclusive: a request that ends this very second no longer counts as running.
    return entry.second->CreatorId() == me && entry.second->EndDate() > now;
  });
}

bool ClanHelpManager::IsHelpOnCooldown() const {
  // The timer is looked up by the node's name, so that name must stay the one it was started
  // under.
  return timeManager->activeEntryLogExists(node->name, TimeKey);
}

bool ClanHelpManager::IsOnline() const {
  return !nimbManager->OfflineReady() && !clanManager->IsOfflineReady &&
         connectionManager->HasNetworkConnection();
}

// Returns true once it has already sent the refusal, so the caller must return without answering
// again. The connection is checked before the membership.
bool ClanHelpManager::Refused(const Core::Client::Recipient& reply) const {
  if (!IsOnline()) {
    NimbCore::Refuse(reply, NimbCore::ApiException(599, "No connection."));
    return true;
  }
  if (!clanManager->HasClan()) {
    NimbCore::Refuse(reply, NimbCore::ApiException(403, "not-member"));
    return true;
  }
  return false;
}

// Requests that have ended, or whose creator is not among the cached members, stay in the map but
// are kept from the lists.
bool ClanHelpManager::IsShown(const ActiveClanCounter& counter) const {
  return clanManager->CachedMyClanMemberNames().contains(counter.CreatorId()) &&
         counter.EndDate() > NimbCore::Timestamp::GetServerTimeInSeconds();
}

ActiveClanCounterList ClanHelpManager::GetActiveClanCountersAfter(double after, int limit) const {
  ActiveClanCounterList found;
  if (!_activeCounters) return found;
  for (const auto& [id, counter] : *_activeCounters) {
    // The limit counts only the requests that were taken, not those passed over.
    if (std::ssize(found) >= limit) break;
    if (IsShown(*counter) && counter->StartDate() > after) found.push_back(counter);
  }
  return found;
}

ActiveClanCounterList ClanHelpManager::GetActiveClanCountersBefore(double before, int limit) const {
  ActiveClanCounterList found;
  if (!_activeCounters) return found;
  // Walks from the back of the map, so the limit keeps its last matching entries and the result is
  // in reverse order.
  for (auto it = _activeCounters->rbegin(); it != _activeCounters->rend() && std::ssize(found) < limit;
       ++it) {
    if (IsShown(*it->second) && it->second->StartDate() < before) found.push_back(it->second);
  }
  return found;
}

ActiveClanCounterList ClanHelpManager::GetActiveClanCounters() const {
  ActiveClanCounterList found;
  if (!_activeCounters) return found;
  for (const auto& [id, counter] : *_activeCounters)
    if (IsShown(*counter)) found.push_back(counter);
  return found;
}

// Unlike IsOwnRequestRunning, this also counts a request of the player's that has ended but is
// still in the map.
bool ClanHelpManager::IsAnyHelpCreatedByMe() const {
  if (!_activeCounters) return false;
  const std::string me = nimbManager->GetNimbAppUID();
  return std::ranges::any_of(*_activeCounters,
                             [&](const auto& entry) { return entry.second->CreatorId() == me; });
}

void ClanHelpManager::LoadInitialCounters() {
  Counters counters;
  for (const auto& counter : clanCounterManager->activeClanCounterCollection) {
    if (counter->Type() == ClanCounterType::Request) counters[counter->Id()] = counter;
  }
  // Set even when nothing was found, which is what marks the requests as loaded.
  _activeCounters = std::move(counters);
}

void ClanHelpManager::CheckCounters() {
  if (!IsOnline() || !clanManager->HasClan()) return;
  // Until the server's data is there, a check only refills the map from the counter manager and
  // asks the backend nothing.
  if (!IsHelpReady()) return LoadInitialCounters();
  // Copied before the poll leaves. A request that the player creates while it is on its way is not
  // in the copy, so an answer without it does not delete it.
  Counters missing = *_activeCounters;
  clanCounterManager->GetCounters(ClanCounterType::Request,
                                  {this, [this, missing](const std::vector<Core::Model::Counter>& counters) {
                                     OnPolled(counters, missing);
                                   }});
}

void ClanHelpManager::OnPolled(const std::vector<Core::Model::Counter>& counters, Counters missing) {
  if (!IsHelpReady()) return;  // the player left meanwhile
  // Helps that got no answer: a poll that brings their request tells whether they landed. Those that landed
  // are paid now, the others may be given again. A poll without the request, as a failed poll is, tells
  // nothing: the help waits for the next.
  const std::string me = nimbManager->GetNimbAppUID();
  // Loops over a copy, since the body erases from the set itself.
  for (const std::string& id : std::set(_unansweredHelps)) {
    const auto polled = std::ranges::find(counters, std::optional(id), &Core::Model::Counter::id);
    if (polled == counters.end()) continue;
    _unansweredHelps.erase(id);
    const ActiveClanCounter counter(*polled);
    // The player among the first task's actors is the proof that the help arrived. Otherwise the
    // id leaves the record and nothing is paid.
    if (!counter.IsFirstTaskContainsActor(me)) {
      KeepUnpaid(id, false);
      continue;
    }
    engine::Log::Info(fmt::format("ClanHelpManager: the help to {} landed without an answer", id));
    PayForHelp(counter);
  }
  // If A and B are known and the poll brings B and C, B is updated, C is created, and A stays in
  // missing and is deleted below.
  for (const auto& record : counters) {
    auto counter = std::make_shared<ActiveClanCounter>(record);
    if (counter->Type() != ClanCounterType::Request) continue;
    const std::string id = counter->Id();
    if (_activeCounters->contains(id)) {
      missing.erase(id);
      (*_activeCounters)[id] = counter;
      signalBus->Fire(ClanHelpUpdateSignal{counter});
    } else {
      (*_activeCounters)[id] = counter;
      signalBus->Fire(ClanHelpCreateSignal{counter});
    }
  }
  for (const auto& [id, counter] : missing) {
    // The request may have been removed since the copy was made, for example by
    // FinishSpecificRequest; then no delete signal is fired.
    const auto stored = _activeCounters->find(id);
    if (stored == _activeCounters->end()) continue;
    const ActiveClanCounterPtr gone = stored->second;
    // Fired while the request is still in the map. The erase then goes by id, as a listener may
    // have changed the map and made the iterator stale.
    signalBus->Fire(ClanHelpDeletedSignal{gone});
    _activeCounters->erase(id);
  }
}

void ClanHelpManager::SetCheckPeriod(float checkPeriod, bool checkNow) {
  // The old loop ends first, so two never poll side by side.
  pollRoutine.Stop();
  _checkPeriod = checkPeriod;
  if (!clanManager->HasClan()) return;
  if (checkNow) CheckCounters();
  // A period of 0 or less starts no loop, so checkNow then gives a single check.
  if (_checkPeriod > 0) pollRoutine = Run(Poll(_checkPeriod));
}

engine::Routine ClanHelpManager::Poll(float period) {
  while (true) {
    // Waits first: the check at once is the business of SetCheckPeriod.
    co_await engine::Seconds(period);
    CheckCounters();
  }
}

void ClanHelpManager::CreateLifeRequest(ClanReply<ActiveClanCounterPtr> reply) {
  const auto common = dataManager->GetData<NimbCommonData>();
  HelpExtra extra{.UserName = common ? common->Name : ""};
  CounterTaskData taskData;
  taskData.ContributionLimit = HelpGoal;
  taskData.CompleteRewards[CounterSubjectType::User] = {};
  if (Refused(reply)) return;
  // One reading of the server's clock is the base for the expiry and the cooldown, so they cannot
  // drift apart.
  const auto now = NimbCore::Timestamp::GetServerTimeInSeconds();
  clanCounterManager->CreateQuest(
      HelpQuest(), QuestStateType::New, now + _expireDuration, {{0, taskData}}, static_cast<int>(now),
      static_cast<int>(now + _cooldownDuration), engine::ToTree(extra), "",
      {this,
       [this, reply](const ActiveClanCounterPtr& counter) {
         // The map may be unset when the answer comes. The new request goes in at once, without
         // waiting for a poll.
         if (!_activeCounters) _activeCounters.emplace();
         (*_activeCounters)[counter->Id()] = counter;
         signalBus->Fire(ClanHelpCreateSignal{counter});
         LogManager::LogAction(HelpRequestLog, clanManager->ActiveClanID());
         // The cooldown starts only on success, so after a failure the player can ask again
         // straight away.
         timeManager->startTimeEntry(node, TimeKey, static_cast<float>(_cooldownDuration));
         NimbCore::Answer(reply, counter);
       },
       [reply](const NimbCore::ApiException& error) {
         LogManager::sendLogErrorEvent(error.what(), LogPriority::NORMAL, "ClanHelpManager",
                                       "CreateLifeRequest");
         NimbCore::Refuse(reply, error);
       }});
}

// A kill while the help is on its way, or before its pay is saved, leaves it in the save, to be told by a
// poll after the next start.
void ClanHelpManager::AddToRequest(const ActiveClanCounterPtr& counter, int amount,
                                   ClanReply<std::optional<Core::Model::ProgressResponse>> reply) {
  if (Refused(reply)) return;
  // Comes after the refusal check, so a help that is never sent leaves no record. The sending
  // waits until the save is on the disk.
  KeepUnpaid(counter->Id(), true);
  OnceWritten([this, counter, amount, reply] { SendHelp(counter, amount, reply); });
}

void ClanHelpManager::SendHelp(const ActiveClanCounterPtr& counter, int amount,
                               const ClanReply<std::optional<Core::Model::ProgressResponse>>& reply) {
  const auto& tasks = counter->Tasks();
  // Falls back to 0 when the request has no task or its task has no index.
  const int index = tasks.empty() ? 0 : tasks.front().index.value_or(0);
  const std::string id = counter->Id();
  clanCounterManager->AddToCounter(
      ClanCounterType::Request, id, index, amount, true,
      {this,
       [this, counter, reply](const std::optional<Core::Model::ProgressResponse>& progress) {
         // Paid before the answer, so the caller already finds the coins credited.
         PayForHelp(*counter);
         NimbCore::Answer(reply, progress);
       },
       [this, reply, id](const NimbCore::ApiException& error) {
         // No answer says nothing of whether the help landed; a refusal says that it did not.
         if (error.ErrorCode == NoAnswer) {
           // The id also stays in the save, so that even a restart does not lose the question.
           _unansweredHelps.insert(id);
         } else {
           // A refused help will not be paid, so its record goes.
           KeepUnpaid(id, false);
         }
         NimbCore::Refuse(reply, error);
       }});
}

// The coins and the end of the record reach the disk in one save before the notice leaves: a notice sent
// ahead of that save would go again with the pay after a kill, a second life for the asker.
void ClanHelpManager::PayForHelp(const ActiveClanCounter& counter) {
  const ExchangeData reward = ExchangeData::Of(ScoreType::Coin, ClanConstants::HelpReward);
  exchangeManager->CommitExchange(reward, 0);
  exchangeManager->SubmitExchange(reward, 0);
  _unansweredHelps.erase(counter.Id());
  // KeepUnpaid does not save when it removes an id, which lets the next line write the removal
  // together with the coins.
  KeepUnpaid(counter.Id(), false);
  if (dataManager->IsReady()) dataManager->SaveNow();
  // The club and the asker are copied now: the counter may be a local of OnPolled, gone by the
  // time the write is done, and the player may have changed clubs.
  OnceWritten([this, clanId = std::to_string(clanManager->ActiveClanID()), asker = counter.CreatorId()] {
    SendHelpNotificationMessage(clanId, asker);
  });
}

void ClanHelpManager::KeepUnpaid(const std::string& counterId, bool isUnpaid) {
  if (!dataManager->IsReady()) return;
  const auto appInfo = dataManager->GetData<NimbAppInfoData>();
  if (!appInfo) return;
  std::vector<std::string>& unpaid = appInfo->UnpaidClanHelps;
  // Nothing to change if the list already says so. This also keeps an id from being listed twice.
  if ((std::ranges::find(unpaid, counterId) != unpaid.end()) == isUnpaid) return;
  if (isUnpaid) {
    unpaid.push_back(counterId);
  } else {
    std::erase(unpaid, counterId);
  }
  dataManager->SetData(appInfo);
  if (isUnpaid) dataManager->SaveNow();
}

// On the stepped clock the frame waits for the disk, as it does for the requests in flight.
void ClanHelpManager::OnceWritten(engine::Action<> then) {
  // Marks the writes handed over so far, so the caller must save before calling this for its own
  // write to be waited for.
  const std::uint64_t written = engine::File::WritesHandedOver();
  if (engine::Time::IsStepped()) engine::File::AwaitWritten(written);
  // May run the callback within this call; otherwise it runs in a later frame, so callers must be
  // ready for both.
  if (engine::File::HaveWritten(written)) return then();
  Run(CallOnceWritten(written, std::move(then)));
}

engine::Routine ClanHelpManager::CallOnceWritten(std::uint64_t written, engine::Action<> then) {
  co_await engine::Until([written] { return engine::File::HaveWritten(written); });
  then();
}

void ClanHelpManager::FinishSpecificRequest(const ActiveClanCounterPtr& counter, ClanReply<ClanDone> reply) {
  if (Refused(reply)) return;
  const std::string id = counter->Id();
  clanCounterManager->DeleteCounter(
      ClanCounterType::Request, id,
      {this,
       [this, reply, id](const Core::Model::CounterDeleteResponse&) {
         LogManager::LogAction(static_cast<int>(JoxLogConstants::CLAN_HELP_CLAIM),
                               clanManager->ActiveClanID());
         // Removed without a delete signal: the caller learns of it from the reply, and a later
         // poll has nothing left to report.
         if (_activeCounters) _activeCounters->erase(id);
         NimbCore::Answer(reply, ClanDone());
       },
       [reply](const NimbCore::ApiException& error) {
         NimbCore::Refuse(reply, error);
         LogManager::sendLogErrorEvent(error.what(), LogPriority::NORMAL, "ClanHelpManager",
                                       "FinishSpecificRequest");
       }});
}

void ClanHelpManager::CancelRequest(const ActiveClanCounterPtr& counter, ClanReply<ClanDone> reply) {
  // Cancelling gives up the cooldown, so the player need not wait to ask again. Finishing a
  // request leaves it running.
  timeManager->deleteTimeEntryLog(node, TimeKey);
  FinishSpecificRequest(counter, std::move(reply));
}

void ClanHelpManager::SendHelpNotificationMessage(const std::string& clanId, const std::string& memberId) {
  auto payload = std::make_shared<NimbCore::NimbClanHelpNotificationMessage>();
  // The club's id travels as the message text; the chat compares it with the current club.
  payload->message = clanId;
  payload->name = clanManager->GetClanMemberName(nimbManager->GetNimbAppUID(), "default.name");
  // The help is already paid at this point, so a failure to notify is logged and goes no further.
  try {
    messageManager->SendMessage(payload, memberId, NimbCore::NimbMessageType::ClanHelpNotificationMessage);
  } catch (const std::exception& error) {
    LogManager::sendLogErrorEvent(error.what(), LogPriority::NORMAL, "ClanHelpManager",
                                  "SendHelpNotificationMessage");
  }
}

void ClanHelpManager::OnMessagesArrived(const NimbCore::MessageList& messages) {
  for (const auto& message : messages) {
    if (message->MessageType == NimbCore::NimbMessageType::ClanHelpNotificationMessage)
      LogManager::LogAction(static_cast<int>(JoxLogConstants::CLAN_HELP_RECEIVE), LoggedId(*message));
  }
}

// Not a plain getter: whatever exceeds the maximum is deleted from the mailbox, from the front of
// the list, and each deletion is logged.
NimbCore::MessageList ClanHelpManager::GetNotCollectedLifes() {
  NimbCore::MessageList lifes;
  for (const auto& message :
       messageManager->GetMessages(NimbCore::NimbMessageType::ClanHelpNotificationMessage)) {
    // Messages already marked as deleted neither count towards the maximum nor come back.
    if (message->State != NimbCore::MessageState::Deleted) lifes.push_back(message);
  }
  while (lifes.size() > MaxNotCollectedLifes) {
    const auto oldest = lifes.front();
    LogManager::LogAction(static_cast<int>(JoxLogConstants::CLAN_HELP_DELETED), LoggedId(*oldest));
    oldest->ChangeState(NimbCore::MessageState::Deleted);
    messageManager->RemoveMessage(oldest, false);
    lifes.erase(lifes.begin());
  }
  return lifes;
}

void ClanHelpManager::DeleteAllLifes() {
  for (const auto& message :
       messageManager->GetMessages(NimbCore::NimbMessageType::ClanHelpNotificationMessage)) {
    message->ChangeState(NimbCore::MessageState::Deleted);
    messageManager->RemoveMessage(message, false);
  }
}

engine::OrderedMap<std::string, int> ClanHelpManager::GetMemberHelpPoints() const {
  engine::OrderedMap<std::string, int> points;
  // An empty result can thus also mean that the requests are not loaded; only the log tells the
  // two apart.
  if (!IsHelpReady()) {
    LogManager::sendLogErrorEvent("Help not ready!", LogPriority::NORMAL, "ClanHelpManager",
                                  "GetMemberHelpPoints");
    return points;
  }
  for (const auto& [id, counter] : *_activeCounters) {
    const auto& tasks = counter->Tasks();
    // Only the first task is read; requests made by this manager have just one.
    if (tasks.empty() || !tasks.front().actors) continue;
    for (const auto& [key, actor] : *tasks.front().actors) {
      // One point for each request a member helped with, whatever the amount. The prefix is five
      // characters long, so "user:42" counts for "42", and other kinds of actor are passed over.
      if (key.starts_with("user:")) ++points[key.substr(5)];
    }
  }
  return points;
}

}  // namespace quimbrell
