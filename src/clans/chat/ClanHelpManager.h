#pragma once

#include <set>

#include "backend/sdk/messages/NimbMessageInfo.h"
#include "clans/ClanReply.h"
#include "clans/counters/ActiveClanCounter.h"
#include "core/managers/BaseManager.h"
#include "data/timers/ITimeRegister.h"

namespace NimbCore {
class NimbManager;
class ConnectionManager;
}  // namespace NimbCore

namespace quimbrell {

class ClanCounterManager;
class ClanManager;
class DataManager;
class ExchangeManager;
class MessageManager;
class TimeManager;

// What a help request carries besides its counter: the name of who asked.
struct HelpExtra {
  void Fields(engine::Archive& a) { a("UserName", UserName); }

  std::string UserName;
};

// Lives asked of the club. A request is a counter of type Request with one task of goal 5; every other member
// may help once, which adds 1, pays the helper 5 coins and mails the asker one life (a help notification).
// The player may ask once a day; the cooldown is the timer "ClanHelp", which survives restarts.
class ClanHelpManager : public BaseManager, public ITimeRegister {
 public:
  using Counters = engine::OrderedMap<std::string, ActiveClanCounterPtr>;

  static constexpr const char* TimeKey = "ClanHelp";
  static constexpr std::int64_t _cooldownDuration = 86400;
  static constexpr std::int64_t _expireDuration = 604800;
  static constexpr int HelpGoal = 5;
  static constexpr std::size_t MaxNotCollectedLifes = 15;

  bool IsHelpReady() const;
  bool IsHelpAvailable() const;
  bool IsHelpOnCooldown() const;

  // Shown requests only: made by a current member, not ended. In the map's order.
  ActiveClanCounterList GetActiveClanCountersAfter(double after, int limit) const;
  // The same, the other way round.
  ActiveClanCounterList GetActiveClanCountersBefore(double before, int limit) const;
  ActiveClanCounterList GetActiveClanCounters() const;
  bool IsAnyHelpCreatedByMe() const;
  // Null before the first load.
  const Counters* ActiveCounters() const { return _activeCounters ? &*_activeCounters : nullptr; }

  void CreateLifeRequest(ClanReply<ActiveClanCounterPtr> reply);
  // A help that lands is paid here, before it is answered. The save holds it from before it leaves until
  // the save that holds its pay: a help that got no answer, in this run or in one that ended before the
  // answer, may have landed all the same, and the next poll that brings the request tells. A help that landed
  // is then paid and announced as one that was answered; until then the request takes no further help.
  void AddToRequest(const ActiveClanCounterPtr& counter, int amount,
                    ClanReply<std::optional<Core::Model::ProgressResponse>> reply);
  bool IsHelpUnanswered(const std::string& counterId) const { return _unansweredHelps.contains(counterId); }
  void FinishSpecificRequest(const ActiveClanCounterPtr& counter, ClanReply<ClanDone> reply);
  // Ends the cooldown too.
  void CancelRequest(const ActiveClanCounterPtr& counter, ClanReply<ClanDone> reply);
  void SendHelpNotificationMessage(const std::string& clanId, const std::string& memberId);

  // The help notifications still to collect, oldest first; beyond 15 the oldest are dropped.
  NimbCore::MessageList GetNotCollectedLifes();
  bool IsHaveAnyNotCollectedLife() { return !GetNotCollectedLifes().empty(); }
  void DeleteAllLifes();
  // How often each member has helped, by user id, over the requests known.
  engine::OrderedMap<std::string, int> GetMemberHelpPoints() const;

  // 0 stops polling.
  void SetCheckPeriod(float checkPeriod, bool checkNow);
  void CheckCounters();

  void Dispose() override;
  void onTimeFinish(const std::string&, int) override {}

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  engine::Routine Poll(float period);
  bool IsOnline() const;
  bool Refused(const Core::Client::Recipient& reply) const;
  bool IsShown(const ActiveClanCounter& counter) const;
  // A request of the player's own is known and its day has not ended. The day's wait then holds even where
  // the game kept no timer for it: a game that ended before the timer was saved, or a request that landed
  // without an answer.
  bool IsOwnRequestRunning() const;
  void LoadInitialCounters();
  void OnPolled(const std::vector<Core::Model::Counter>& counters, Counters missing);
  void SendHelp(const ActiveClanCounterPtr& counter, int amount,
                const ClanReply<std::optional<Core::Model::ProgressResponse>>& reply);
  // The helper's side of a help that landed: the coins, and the notice that brings the asker a life.
  void PayForHelp(const ActiveClanCounter& counter);
  // Kept, the record reaches the disk at once; let go, with the next save.
  void KeepUnpaid(const std::string& counterId, bool isUnpaid);
  // Calls `then` once what has been handed to the disk so far is on it.
  void OnceWritten(engine::Action<> then);
  engine::Routine CallOnceWritten(std::uint64_t written, engine::Action<> then);
  void OnMessagesArrived(const NimbCore::MessageList& messages);

  engine::Inject<ClanManager> clanManager;
  engine::Inject<ClanCounterManager> clanCounterManager;
  engine::Inject<MessageManager> messageManager;
  engine::Inject<TimeManager> timeManager;
  engine::Inject<DataManager> dataManager;
  engine::Inject<ExchangeManager> exchangeManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<NimbCore::ConnectionManager> connectionManager;
  engine::Inject<engine::SignalBus> signalBus;

  std::optional<Counters> _activeCounters;
  std::set<std::string> _unansweredHelps;  // ids of the requests; the saved ones are read at the start
  float _checkPeriod = 0;
  engine::RoutineHandle pollRoutine;
};

}  // namespace quimbrell
