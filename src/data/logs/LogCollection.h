#pragma once

#include "backend/api/model/LogRecords.h"

namespace quimbrell {

// Log entries in their wire form, waiting to be sent.
struct LogCollection {
  void Fields(engine::Archive& a);

  int GetLogCount() const;
  void Restart() { *this = {}; }
  // Moves entries out, the newest of each kind first. Developer entries are the first to be left behind.
  LogCollection GetBatchCollection(int maxLogCount);

  std::vector<Core::Model::AccessLog> accessLogs;
  std::vector<Core::Model::ActionLog> actionLogs;
  std::vector<Core::Model::DevLogEntry> devLogs;
  std::vector<Core::Model::PaymentLog> paymentLogs;
  std::vector<Core::Model::StateLog> stateLogs;
  std::vector<Core::Model::DiffLog> diffLogs;
};

}  // namespace quimbrell
