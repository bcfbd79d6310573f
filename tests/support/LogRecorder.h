/*
 * Adds itself to LogManager on construction, takes itself off on destruction, and in between
 * copies what it is handed into public lists that a test can search. Each kind of entry has its
 * own list, in order of arrival, so the order between two kinds is not kept.
 */
#pragma once

#include <vector>

#include "data/logs/LogManager.h"

// Keeps what the game logs through LogManager, from its construction until the engine shuts down.
struct LogRecorder : quimbrell::ILogger {
  using LogExtra = quimbrell::LogExtra;
  using LogPriority = quimbrell::LogPriority;

  struct Dev {
    std::string message;
    quimbrell::DevLogLevel level;
    std::string source;  // "Class.Method"
    LogExtra extra;
  };
  struct Action {
    int actionId;
    int itemId;
    LogExtra extra;
  };
  struct Diff {
    int actionId;
    int diffType;
    int diff;
    int current;
  };

  // The manager gets this object's address, so a recorder has to stay in place while it is
  // registered.
  LogRecorder() { quimbrell::LogManager::AddLogger(this); }
  ~LogRecorder() override { quimbrell::LogManager::RemoveLogger(this); }

  // The developer messages of that level or above.
  std::vector<std::string> Messages(quimbrell::DevLogLevel from = quimbrell::DevLogLevel::DEBUG) const {
    std::vector<std::string> messages;
    for (const Dev& entry : dev) {
      if (entry.level >= from) messages.push_back(entry.message);
    }
    return messages;
  }

  bool IsMainLogger() const override { return true; }
  void LogDev(const std::string& message, LogPriority, quimbrell::DevLogLevel level,
              const std::string& className, const std::string& methodName, const LogExtra& extra,
              int) override {
    // Class and method are joined by a dot: "Shop" and "Buy" become "Shop.Buy". The priority and
    // the last number are dropped.
    dev.push_back({message, level, className + "." + methodName, extra});
  }
  void LogAction(int actionId, int itemId, const LogExtra& extra, const std::string&, int,
                 LogPriority) override {
    actions.push_back({actionId, itemId, extra});
  }
  void LogState(int actionId, const LogExtra& extra, int, LogPriority) override {
    // A state has no item, so it shares the Action record with an itemId of 0.
    states.push_back({actionId, 0, extra});
  }
  void LogDiff(int actionId, int diffType, int diff, int current, int, int, const LogExtra&, int,
               LogPriority) override {
    diffs.push_back({actionId, diffType, diff, current});
  }

  std::vector<Dev> dev;
  std::vector<Action> actions;
  std::vector<Action> states;
  std::vector<Diff> diffs;
};
