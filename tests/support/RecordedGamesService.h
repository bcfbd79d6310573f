/*
 * Answers sign-in, progress and increments at once, inside the call, so a test needs no frames to
 * see the result. Progress and increments go into one list in the order they came.
 */
#pragma once

#include <string>

#include <fmt/format.h>
#include <vector>

#include "host/PlayGamesService.h"

namespace quimbrell {

// A games service that keeps what it was told; signed in unless said otherwise.
struct RecordedGamesService : host::PlayGamesService {
  void Initialize(bool, bool) override {}
  void EnableDebugLog(bool) override {}
  void Activate() override {}
  void Authenticate(bool, engine::Owner, Done done) override { done(true); }
  // The callback is never called, so a caller that waits for a code gets none.
  void GetAnotherServerAuthCode(bool, engine::Owner, std::function<void(const std::string&)>) override {}
  void SignOut() override {}
  void ReportProgress(const std::string& id, double, engine::Owner, Done done) override {
    reports.push_back(id);
    done(true);
  }
  void Increment(const std::string& id, int steps, engine::Owner, Done done) override {
    // Three steps on "a" are kept as "a +3", even when succeeds is false.
    reports.push_back(fmt::format("{} +{}", id, steps));
    done(succeeds);
  }
  const host::PlayGamesUser& LocalUser() const override { return user; }

  host::PlayGamesUser user{.authenticated = true, .id = "g1"};
  std::vector<std::string> reports;
  bool succeeds = true;  // of the increments
};

}  // namespace quimbrell
