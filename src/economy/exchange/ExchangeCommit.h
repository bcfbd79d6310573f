#pragma once

#include "economy/ExchangeData.h"

namespace quimbrell {

// New was committed in this run and Old in an earlier one. The others tell how a grant went wrong.
ENGINE_ENUM(CommitState, New, Old, Error, Invalid, Fail);

// A reward that the player has been shown, but not yet given.
struct ExchangeCommit {
  void Fields(engine::Archive& a);

  ExchangeData Exchange;
  int ReasonId = 0;
  int ReasonItemId = 0;
  CommitState State = CommitState::New;
};

// The journal, in commit order.
class ExchangeCommitContainer {
 public:
  using Entry = std::shared_ptr<ExchangeCommit>;

  void Fields(engine::Archive& a);

  void Add(Entry commit) { commits.push_back(std::move(commit)); }
  void Remove(const Entry& commit) { std::erase(commits, commit); }
  bool HaveSubmittedExchange() const { return !commits.empty(); }
  Entry Find(const ExchangeData& exchange, int reasonId, int reasonItemId) const;
  std::vector<Entry> GetCommits(CommitState state) const;
  void MarkAllCommitsAsOld();

 private:
  std::vector<Entry> commits;
};

}  // namespace quimbrell
