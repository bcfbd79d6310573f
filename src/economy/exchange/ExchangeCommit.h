#pragma once

#include "economy/ExchangeData.h"

namespace quimbrell {

// New was committed in this run and Old in an earlier one; Error, Invalid and Fail tell how a grant went
// wrong. Sent is a cost committed in this run for a request still without its answer, and Unanswered one
// whose answer never came, sent by an earlier run or by this one where it could not tell whether it was done:
// it is left to its sender to settle.
ENGINE_ENUM(CommitState, New, Old, Error, Invalid, Fail, Sent, Unanswered);

// A reward that the player has been shown, but not yet given.
struct ExchangeCommit {
  void Fields(engine::Archive& a);

  ExchangeData Exchange;
  int ReasonId = 0;
  int ReasonItemId = 0;
  CommitState State = CommitState::New;
  // Of a cost awaiting its answer, what its request asked for, where that tells its settlement whether the
  // request was carried out. Absent in every other entry, and in a journal written before.
  std::optional<std::string> Asked;
};

// The journal, in commit order.
class ExchangeCommitContainer {
 public:
  using Entry = std::shared_ptr<ExchangeCommit>;

  void Fields(engine::Archive& a);

  void Add(Entry commit) { commits.push_back(std::move(commit)); }
  void Remove(const Entry& commit) { std::erase(commits, commit); }
  bool HaveSubmittedExchange() const { return !commits.empty(); }
  // Passes over Unanswered entries, which only their settlement takes: a request sent again in this run
  // submits or reverts its own commit.
  Entry Find(const ExchangeData& exchange, int reasonId, int reasonItemId) const;
  std::vector<Entry> GetCommits(CommitState state) const;
  // At the start: New entries become Old, and Sent ones Unanswered.
  void MarkAllCommitsAsOld();

 private:
  std::vector<Entry> commits;
};

}  // namespace quimbrell
