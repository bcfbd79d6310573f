#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/managers/BaseManager.h"
#include "economy/exchange/ExchangeCommit.h"
#include "economy/exchange/IExchangeHandler.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class DataManager;

// Rewards are committed when the player is shown them and submitted when they arrive. What is still in the
// journal when the game dies is granted at the next start, but for a cost that was awaiting its answer.
//
// The journal travels inside the save, with the amounts that its grants change, so that a kill can never
// leave a grant in both or in neither. Its own file, written directly after the save, is read only when a
// save from before holds no journal.
class BaseExchangeManager : public BaseManager {
 public:
  using Exchanges = std::vector<ExchangeData>;

  void AddHandler(engine::Ref<IExchangeHandler> handler);
  bool CanGiveType(ExchangeType type) const;

  ExchangeResult CheckExchangeValidity(const ExchangeData& exchange, int reasonId,
                                       int reasonItemId = 0) const;
  ExchangeResult CheckExchangesValidity(const Exchanges& exchanges, int reasonId, int reasonItemId = 0) const;

  void CommitExchange(const ExchangeData& exchange, int reasonId, int reasonItemId = 0);
  void CommitExchanges(const Exchanges& exchanges, int reasonId, int reasonItemId = 0);
  // As CommitExchange, for the cost of a request that the backend may carry out although its answer never
  // comes. A game that ends before the answer does not pay it at the next start: whoever learns there what
  // became of the request settles it with SettleUnanswered. `asked`, kept beside it, is what the request
  // asked for, where that tells whether it was done.
  void CommitAwaitingAnswer(const ExchangeData& exchange, int reasonId, int reasonItemId = 0,
                            std::optional<std::string> asked = std::nullopt);
  // Of such a cost whose request ended without an answer, where nothing in this run could tell whether it
  // was done: it is left to SettleUnanswered, as one that an earlier run sent is.
  void LeaveUnanswered(const ExchangeData& exchange, int reasonId, int reasonItemId = 0);
  // Whether an earlier run, or LeaveUnanswered, left such a cost of that reason.
  bool HasUnanswered(int reasonId) const;
  // Of those costs of that reason, grants the first `doneCount`, as many as were done, and drops the others.
  void SettleUnanswered(int reasonId, int doneCount);
  // The same, each by whether its request was done, told from what it asked for (empty where it
  // kept none).
  void SettleUnansweredBy(int reasonId, const std::function<bool(const std::string& asked)>& isDone);
  // Also grants one that was never committed, after a warning.
  bool SubmitExchange(const ExchangeData& exchange, int reasonId, int reasonItemId = 0);
  // Drops a committed exchange without granting it.
  bool RevertExchange(const ExchangeData& exchange, int reasonId, int reasonItemId = 0);

  // All or nothing, without the journal.
  bool ProcessExchangesAtomic(const Exchanges& exchanges, int reasonId, int reasonItemId = 0);

 private:
  using Entry = ExchangeCommitContainer::Entry;

  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;

  Entry FindCommit(const ExchangeData& exchange, int reasonId, int reasonItemId, const char* method) const;
  bool Grant(const Entry& commit);
  engine::Routine SubmitCommitsDelayed(CommitState state);
  void RollBack(const ExchangeData& exchange, int reasonId, int reasonItemId);
  void OnJournalChanged();
  void WriteJournal();

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<DataManager> dataManager;
  std::string dataPath;
  ExchangeCommitContainer journal;
  bool isJournalChanged = false;
  std::map<ExchangeType, engine::Ref<IExchangeHandler>> handlers;
};

class ExchangeManager : public BaseExchangeManager {
 public:
  bool CanGiveAllTypes() const;
};

}  // namespace quimbrell
