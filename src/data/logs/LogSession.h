/*
 * Models one run's held-back entries as plain structs, each kind with its own Fields for storage
 * and Replay for delivery. PersistentLogger fills a session, which is then saved, loaded and
 * replayed as a whole.
 */
#pragma once

#include <vector>

#include "data/logs/ILogger.h"
#include "engine/records/Archive.h"

namespace quimbrell {

// The entries that were held back during one run, by kind.
struct LogSession {
  // The derived kinds are aggregates, filled by position with this base first. Their field order
  // is thus part of the contract: swapping two ints would still compile and put values under the
  // wrong name.
  struct Entry {
    std::int64_t LogTime = 0;  // server seconds; kept, but not replayed
    LogExtra Extra;
  };

  struct AccessLog : Entry {
    void Fields(engine::Archive& a);
    void Replay() const;

    int TestId = 0;
  };

  struct ActionLog : Entry {
    void Fields(engine::Archive& a);
    void Replay() const;

    LogPriority Priority = LogPriority::LOW;
    int ActionId = 0;
    int ItemId = 0;
    std::string FunnelName;
    int TestId = 0;
  };

  struct DiffLog : Entry {
    void Fields(engine::Archive& a);
    void Replay() const;

    LogPriority Priority = LogPriority::LOW;
    int ActionId = 0;
    int ItemId = 0;
    int DiffType = 0;
    int Diff = 0;
    int Current = 0;
    int Level = 0;
    int TestId = 0;
  };

  struct DevLog : Entry {
    void Fields(engine::Archive& a);
    void Replay() const;

    // Type comes before Priority, the reverse of the parameter order of LogDev in the sinks.
    DevLogLevel Type = DevLogLevel::DEBUG;
    LogPriority Priority = LogPriority::LOW;
    std::string Message;
    std::string ClassName;
    std::string MethodName;
    int ErrorCode = 0;
  };

  struct PaymentLog : Entry {
    void Fields(engine::Archive& a);
    void Replay() const;

    std::int64_t ItemId = 0;
    double Price = 0;
    std::string CurrencyCode;
    std::string OfferType;
    std::string PaymentVendorId;
    std::int64_t OrderId = 0;
    std::string Status;
    int TestId = 0;
  };

  struct StateLog : Entry {
    void Fields(engine::Archive& a);
    void Replay() const;

    LogPriority Priority = LogPriority::LOW;
    int ActionId = 0;
    int TestId = 0;
  };

  void Fields(engine::Archive& a);
  // Decides whether CloseSession files the session or leaves it in place.
  bool HasLog() const;
  // Through the log manager, so today's thresholds and common extras apply.
  void ReplayLogs() const;

  std::vector<AccessLog> AccessLogs;
  std::vector<ActionLog> ActionLogs;
  std::vector<DiffLog> DiffLogs;
  std::vector<DevLog> DevLogs;
  std::vector<PaymentLog> PaymentLogs;
  std::vector<StateLog> StateLogs;
};

}  // namespace quimbrell
