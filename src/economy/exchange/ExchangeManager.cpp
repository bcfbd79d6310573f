/*
 * Carries out grants and costs, and keeps a journal of those promised but not yet carried out, so
 * that they survive a restart. A commit adds an entry; a submission passes it through the validity
 * check and the handler of its type, and removes it on success; a revert removes it without
 * touching a handler. Journal changes are stored in two places: inside the inventory section of
 * the save and, after a local save, in a file of their own. At start-up the journal is read back,
 * and what an earlier run committed without submitting is submitted once its handler is ready.
 */
#include "economy/exchange/ExchangeManager.h"

#include "backend/sdk/NimbManager.h"
#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "data/store/JsonSupport.h"
#include "data/store/LocalDataStorage.h"
#include "engine/storage/File.h"

namespace quimbrell {
namespace {

bool CheckExchangeData(const ExchangeData& exchange) {
  if (exchange.Value != 0) return true;
  LogManager::sendLogErrorEvent("exchange value is zero " + exchange.ExchangeToString(), LogPriority::LOW);
  return false;
}

void LogFailure(const std::string& message, const char* method) {
  LogManager::sendLogErrorEvent(message, LogPriority::HIGH, "BaseExchangeManager", method);
}

ExchangeResult Refusal(const char* reason) { return {.resultReason = reason}; }

}  // namespace

// The user id is part of the journal's file name, so initialization waits for the manager that
// supplies it.
bool BaseExchangeManager::CanInitialize() const {
  return BaseManager::CanInitialize() && nimbManager->IsReady();
}

engine::Routine BaseExchangeManager::InitializeManager() {
  co_await engine::Until([this] { return dataManager->IsReady(); });  // the journal is read from the save
  LoadData();
  dataManager->OnLocalSaved.Subscribe(this, &BaseExchangeManager::WriteJournal);
  engine::File::WriteFailed().Subscribe(this, [this](const std::filesystem::path& failed, std::error_code) {
    // A failed write sets isJournalChanged again, so the next local save tries the file once more.
    if (failed == JsonSupport::GetPersistentFilePath(dataPath)) OnJournalChanged();
  });
  if (journal.HaveSubmittedExchange()) {
    // Done before the manager reports ready, so commits of this run are not taken for old ones.
    // The submission is not awaited, as it may wait long for its handlers.
    journal.MarkAllCommitsAsOld();
    Run(SubmitCommitsDelayed(CommitState::Old));
  }
  SetManagerReady();
}

void BaseExchangeManager::LoadData() {
  dataPath = fmt::format("{}{}{}.json", LocalDataStorage::FallBackSaveDirectory,
                         LocalDataStorage::JournalFilePrefix, nimbManager->GetNimbAppUID());
  // The copy inside the save comes first; the file serves when the save holds none or it cannot be
  // read. With neither, the journal starts empty.
  const auto inventory = dataManager->GetData<NimbInventoryData>();
  if (inventory && inventory->Committed) {
    try {
      journal = engine::FromJson<ExchangeCommitContainer>(*inventory->Committed);
      return;
    } catch (const std::exception& error) {
      LogManager::sendLogErrorEvent(fmt::format("Cannot read the saved journal, reason : {}", error.what()));
    }
  }
  if (!JsonSupport::Exists(dataPath)) return;
  const auto saved = JsonSupport::LoadFromPersistent<std::shared_ptr<ExchangeCommitContainer>>(dataPath);
  if (saved) journal = *saved;
  if (!saved) LogManager::sendLogErrorEvent("Possible committed exchange lost, cannot read saved file");
}

// The journal goes into the inventory, which is handed back so that the save is written even when no amount
// changed.
void BaseExchangeManager::SaveData(bool isImmediate) {
  // A change made before the data manager is ready keeps the flag, which WriteJournal clears once
  // the file is saved too.
  if (!isJournalChanged || !dataManager->IsReady()) return;
  const auto inventory = dataManager->GetData<NimbInventoryData>();
  inventory->Committed = engine::ToJson(journal);
  dataManager->SetData(inventory, isImmediate);
}

void BaseExchangeManager::OnJournalChanged() {
  isJournalChanged = true;
  SaveData(true);
}

void BaseExchangeManager::WriteJournal() {
  if (isJournalChanged) isJournalChanged = !JsonSupport::Save(dataPath, journal);
}

void BaseExchangeManager::AddHandler(engine::Ref<IExchangeHandler> handler) {
  // The first handler of a type stays; a second is logged and dropped.
  if (handlers.try_emplace(handler->Type(), handler).second) return;
  LogManager::sendLogErrorEvent("BaseExchangeManager handlerDict already has key : " +
                                engine::EnumName(handler->Type()));
}

bool BaseExchangeManager::CanGiveType(ExchangeType type) const {
  return handlers.contains(type) && handlers.at(type)->IsReady();
}

bool ExchangeManager::CanGiveAllTypes() const {
  return std::ranges::all_of(engine::EnumValues<ExchangeType>(), [this](ExchangeType type) {
    return type == ExchangeType::None || CanGiveType(type);
  });
}

ExchangeResult BaseExchangeManager::CheckExchangeValidity(const ExchangeData& exchange, int reasonId,
                                                          int reasonItemId) const {
  if (!CheckExchangeData(exchange)) return Refusal("ExchangeDataInvalid");
  // Guards the lookup below, and covers a handler that is there but not ready.
  if (!CanGiveType(exchange.Type)) return Refusal("NoHandlerRegistered");
  return handlers.at(exchange.Type)->CheckExchangeValidity(exchange, reasonId, reasonItemId);
}

ExchangeResult BaseExchangeManager::CheckExchangesValidity(const Exchanges& exchanges, int reasonId,
                                                           int reasonItemId) const {
  if (exchanges.empty()) return Refusal("ExchangeDataInvalid");
  for (const ExchangeData& exchange : exchanges) {
    ExchangeResult result = CheckExchangeValidity(exchange, reasonId, reasonItemId);
    if (!result.isValid) return result;
  }
  return {true};
}

void BaseExchangeManager::CommitExchange(const ExchangeData& exchange, int reasonId, int reasonItemId) {
  if (!CheckExchangeData(exchange)) return;
  journal.Add(std::make_shared<ExchangeCommit>(exchange, reasonId, reasonItemId));
  OnJournalChanged();
}

void BaseExchangeManager::CommitExchanges(const Exchanges& exchanges, int reasonId, int reasonItemId) {
  // Each exchange becomes an entry of its own, so each can later be submitted or reverted alone.
  for (const ExchangeData& exchange : exchanges) CommitExchange(exchange, reasonId, reasonItemId);
}

void BaseExchangeManager::CommitAwaitingAnswer(const ExchangeData& exchange, int reasonId, int reasonItemId,
                                               std::optional<std::string> asked) {
  if (!CheckExchangeData(exchange)) return;
  // Sent keeps this entry out of the start-up submission: after a restart it turns Unanswered and
  // waits for its settlement instead.
  journal.Add(std::make_shared<ExchangeCommit>(exchange, reasonId, reasonItemId, CommitState::Sent,
                                               std::move(asked)));
  OnJournalChanged();
}

void BaseExchangeManager::LeaveUnanswered(const ExchangeData& exchange, int reasonId, int reasonItemId) {
  if (!CheckExchangeData(exchange)) return;
  const Entry commit = FindCommit(exchange, reasonId, reasonItemId, "LeaveUnanswered");
  // An entry in another state is not waiting for a request, so it stays as it is.
  if (!commit || commit->State != CommitState::Sent) return;
  commit->State = CommitState::Unanswered;
  OnJournalChanged();
}

bool BaseExchangeManager::HasUnanswered(int reasonId) const {
  return std::ranges::any_of(journal.GetCommits(CommitState::Unanswered),
                             [reasonId](const Entry& commit) { return commit->ReasonId == reasonId; });
}

void BaseExchangeManager::SettleUnanswered(int reasonId, int doneCount) {
  // The entries come in commit order, so the first doneCount of them count as done. With three
  // entries and a doneCount of 2 the test gives true, true, false: two go to Grant and the third
  // is removed.
  SettleUnansweredBy(reasonId, [&doneCount](const std::string&) { return doneCount-- > 0; });
}

void BaseExchangeManager::SettleUnansweredBy(int reasonId,
                                             const std::function<bool(const std::string& asked)>& isDone) {
  for (const Entry& commit : journal.GetCommits(CommitState::Unanswered)) {
    if (commit->ReasonId != reasonId) continue;
    if (isDone(commit->Asked.value_or(""))) {
      Grant(commit);  // one that cannot be given yet stays, for the next settlement
      continue;
    }
    journal.Remove(commit);
    OnJournalChanged();
  }
}

bool BaseExchangeManager::SubmitExchange(const ExchangeData& exchange, int reasonId, int reasonItemId) {
  if (!CheckExchangeData(exchange)) return false;
  const Entry commit = FindCommit(exchange, reasonId, reasonItemId, "SubmitExchange");
  // Without a commit a temporary entry is granted. It is not in the journal, so a failure leaves
  // nothing behind to retry.
  return Grant(commit ? commit : std::make_shared<ExchangeCommit>(exchange, reasonId, reasonItemId));
}

bool BaseExchangeManager::RevertExchange(const ExchangeData& exchange, int reasonId, int reasonItemId) {
  if (!CheckExchangeData(exchange)) return false;
  const Entry commit = FindCommit(exchange, reasonId, reasonItemId, "RevertExchange");
  if (!commit) return false;
  // Nothing was granted for a commit, so dropping the entry undoes it.
  journal.Remove(commit);
  OnJournalChanged();
  return true;
}

BaseExchangeManager::Entry BaseExchangeManager::FindCommit(const ExchangeData& exchange, int reasonId,
                                                           int reasonItemId, const char* method) const {
  if (Entry commit = journal.Find(exchange, reasonId, reasonItemId)) return commit;
  LogManager::sendLogWarningEvent(
      fmt::format("Cannot find committed exchange for reason id: {} reason item id: {} exchange type: {}",
                  reasonId, reasonItemId, engine::EnumName(exchange.Type)),
      LogPriority::HIGH, "BaseExchangedManager", method);
  return nullptr;
}

bool BaseExchangeManager::Grant(const Entry& commit) {
  const ExchangeData& exchange = commit->Exchange;
  const int reasonId = commit->ReasonId;
  const int reasonItemId = commit->ReasonItemId;
  CommitState& state = commit->State;
  // A handler that is not ready leaves the entry and its state as they were, for a later try.
  if (!CanGiveType(exchange.Type)) return false;
  bool isGranted = false;
  try {
    if (!CheckExchangeValidity(exchange, reasonId, reasonItemId).isValid) {
      // A failed entry stays in the journal under its new state; the start-up submission takes Old
      // entries alone, so it does not repeat this one.
      state = CommitState::Invalid;
    } else if (!handlers.at(exchange.Type)->OnProcessExchange(exchange, reasonId, reasonItemId)) {
      state = CommitState::Fail;
    } else {
      // Removed once the handler has succeeded, so a throw leaves the entry in the journal.
      journal.Remove(commit);
      isGranted = true;
    }
  } catch (const std::exception& error) {
    state = CommitState::Error;
    LogFailure(fmt::format("Cannot give exchange, reason : {}", error.what()), "SubmitExchange");
  }
  OnJournalChanged();
  return isGranted;
}

engine::Routine BaseExchangeManager::SubmitCommitsDelayed(CommitState state) {
  std::vector<Entry> waiting = journal.GetCommits(state);
  while (true) {
    // waiting is emptied before the pass and refilled with what still lacks a ready handler, which
    // the next pass tries a second later.
    for (const Entry& commit : std::exchange(waiting, {})) {
      if (!CanGiveType(commit->Exchange.Type)) {
        waiting.push_back(commit);
      } else if (std::ranges::count(journal.GetCommits(state), commit)) {  // not submitted meanwhile
        Grant(commit);
      }
    }
    if (waiting.empty()) co_return;
    co_await engine::Seconds(1);
  }
}

bool BaseExchangeManager::ProcessExchangesAtomic(const Exchanges& exchanges, int reasonId, int reasonItemId) {
  std::size_t granted = 0;
  try {
    // The check refuses an empty list, whereas here one succeeds with nothing to do: granted and
    // size are both 0.
    if (!exchanges.empty() && !CheckExchangesValidity(exchanges, reasonId, reasonItemId).isValid)
      return false;
    for (const ExchangeData& exchange : exchanges) {
      // With three exchanges and a refusal at the second, granted stays 1, so the first is rolled
      // back and the result is false. An exception ends the loop the same way.
      if (!handlers.at(exchange.Type)->OnProcessExchange(exchange, reasonId, reasonItemId)) break;
      ++granted;
    }
  } catch (const std::exception& error) {
    LogFailure(fmt::format("Cannot process exchange, reason : {}", error.what()), "ProcessExchangesAtomic");
  }
  if (granted > 0) OnJournalChanged();
  if (granted == exchanges.size()) return true;
  for (const ExchangeData& exchange : std::span(exchanges).first(granted))
    RollBack(exchange, reasonId, reasonItemId);
  return false;
}

void BaseExchangeManager::RollBack(const ExchangeData& exchange, int reasonId, int reasonItemId) {
  // Used when the handler returns false; an exception puts its own text here. Either is logged and
  // not thrown, so the remaining rollbacks still run.
  std::string reason = "Game return false for OnRollbackExchange";
  try {
    if (handlers.at(exchange.Type)->OnRollbackExchange(exchange, reasonId, reasonItemId)) return;
  } catch (const std::exception& error) {
    reason = error.what();
  }
  LogFailure(
      fmt::format(
          "Cannot rollback exchange reason: {} exchange type: {} exchange subtype: {} exchange value: {}",
          reason, engine::EnumName(exchange.Type), exchange.SubType, exchange.Value),
      "GiveExchangeAsTransaction");
}

}  // namespace quimbrell
