#pragma once

#include "engine/injection/Container.h"

namespace quimbrell {

// What the preloader notes on its way, and the one log entry that says how the start went.
struct LoadingStatistics {
  // Also clears every timer.
  void Send(engine::Container& project) const;

  bool isDataLocalReady = false;
  int pauseCount = 0;
  int downloadedFileSize = 0;
  // How many requests the core client had made when each became ready.
  int nimbInitRequestCount = 0;
  int dataInitRequestCount = 0;
};

}  // namespace quimbrell
