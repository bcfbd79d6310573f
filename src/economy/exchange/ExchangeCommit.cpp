/*
 * Stores and searches the entries of the exchange journal, whose states decide which entries a
 * search returns.
 */
#include "economy/exchange/ExchangeCommit.h"

namespace quimbrell {

void ExchangeCommit::Fields(engine::Archive& a) {
  a("Exchange", Exchange);
  a("ReasonId", ReasonId);
  a("ReasonItemId", ReasonItemId);
  a("State", State);
  a("Asked", Asked, engine::OmitAbsent);
}

void ExchangeCommitContainer::Fields(engine::Archive& a) {
  a("ec", commits);
  // Null entries in the stored list are dropped here, as the searches below dereference each entry
  // unchecked.
  if (a.IsReading()) Remove(nullptr);
}

ExchangeCommitContainer::Entry ExchangeCommitContainer::Find(const ExchangeData& exchange, int reasonId,
                                                             int reasonItemId) const {
  const auto found = std::ranges::find_if(commits, [&](const Entry& commit) {
    return commit->State != CommitState::Unanswered && commit->Exchange == exchange &&
           commit->ReasonId == reasonId && commit->ReasonItemId == reasonItemId;
  });
  // Of several equal commits the earliest added is taken.
  return found == commits.end() ? nullptr : *found;
}

std::vector<ExchangeCommitContainer::Entry> ExchangeCommitContainer::GetCommits(CommitState state) const {
  std::vector<Entry> found;
  std::ranges::copy_if(commits, std::back_inserter(found),
                       [&](const Entry& commit) { return commit->State == state; });
  return found;
}

void ExchangeCommitContainer::MarkAllCommitsAsOld() {
  // GetCommits returns a new list of shared entries, so changing their states here changes the
  // journal without disturbing the loop.
  for (const Entry& commit : GetCommits(CommitState::New)) commit->State = CommitState::Old;
  for (const Entry& commit : GetCommits(CommitState::Sent)) commit->State = CommitState::Unanswered;
}

}  // namespace quimbrell
