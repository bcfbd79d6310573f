#pragma once

#include <vector>

#include "data/logs/ILogger.h"
#include "engine/records/Archive.h"

namespace quimbrell {

// The entries that were held back during one run, by kind.
struct LogSession {
  struct Entry {
    std::int64_t LogTime = 0;  // server seconds; kept, but not replayed
    LogExtra Extra;
  };

  struct AccessLog : Entry {
    void Fields(engine::Archive& a);
    void Replay() const;

    int TestId;
  };

  struct ActionLog : Entry {
    void Fields(engine::Archive& a);
    void Replay() const;

    LogPriority Priority;
    int ActionId;
    int ItemId;
    std::string FunnelName;
    int TestId;
  };

  struct DiffLog : Entry {
    void Fields(engine::Archive& a);
    void Replay() const;

    LogPriority Priority;
    int ActionId;
    int ItemId;
    int DiffType;
    int Diff;
    int Current;
    int Level;
    int TestId;
  };

  struct DevLog : Entry {
    void Fields(engine::Archive& a);
    void Replay() const;

    DevLogLevel Type;
    LogPriority Priority;
    std::string Message;
    std::string ClassName;
    std::string MethodName;
    int ErrorCode;
  };

  struct PaymentLog : Entry {
    void Fields(engine::Archive& a);
    void Replay() const;

    std::int64_t ItemId;
    double Price;
    std::string CurrencyCode;
    std::string OfferType;
    std::string PaymentVendorId;
    std::int64_t OrderId;
    std::string Status;
    int TestId;
  };

  struct StateLog : Entry {
    void Fields(engine::Archive& a);
    void Replay() const;

    LogPriority Priority;
    int ActionId;
    int TestId;
  };

  void Fields(engine::Archive& a);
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
