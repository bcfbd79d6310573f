#include "data/logs/LogCollection.h"

namespace quimbrell {

void LogCollection::Fields(engine::Archive& a) {
  a("acl", accessLogs);
  a("atl", actionLogs);
  a("dvl", devLogs);
  a("pl", paymentLogs);
  a("sl", stateLogs);
  a("dfl", diffLogs);
}

int LogCollection::GetLogCount() const {
  return static_cast<int>(accessLogs.size() + actionLogs.size() + devLogs.size() + paymentLogs.size() +
                          stateLogs.size() + diffLogs.size());
}

LogCollection LogCollection::GetBatchCollection(int maxLogCount) {
  LogCollection batch;
  const auto fill = [&](auto& from, auto& to) {
    for (; !from.empty() && batch.GetLogCount() < maxLogCount; from.pop_back())
      to.push_back(std::move(from.back()));
  };
  fill(accessLogs, batch.accessLogs);
  fill(paymentLogs, batch.paymentLogs);
  fill(stateLogs, batch.stateLogs);
  fill(actionLogs, batch.actionLogs);
  fill(diffLogs, batch.diffLogs);
  fill(devLogs, batch.devLogs);
  return batch;
}

}  // namespace quimbrell
