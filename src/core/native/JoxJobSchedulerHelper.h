#pragma once

// Has the system end the process once it has stayed in the background for a while.
// Both answer false where that cannot be done.
namespace quimbrell::JoxJobSchedulerHelper {

bool ScheduleBackgroundTermination(int delaySeconds);
bool CancelBackgroundTermination();

}  // namespace quimbrell::JoxJobSchedulerHelper
