/*
 * Schedules and cancels the termination through the host device, after a check of the API level
 * that logs an error naming the refused call.
 */
#include "core/native/JoxJobSchedulerHelper.h"

#include "core/native/JoxSystemInfoHelper.h"
#include "host/Device.h"

namespace quimbrell {
namespace {

constexpr int firstApiWithJobs = 21;

bool IsSupported(const char* call) {
  const int api = JoxSystemInfoHelper::GetSystemInfo().OSVersionCode;
  if (api < firstApiWithJobs) engine::Log::Error(fmt::format("Not Supported, API-{}: {}()", api, call));
  return api >= firstApiWithJobs;
}

}  // namespace

bool JoxJobSchedulerHelper::ScheduleBackgroundTermination(int delaySeconds) {
  // A delay of 30 is passed on as 30000. The product is an int, so delaySeconds must not exceed
  // 2147483.
  return IsSupported(__func__) && host::Device::Get().ScheduleTermination(delaySeconds * 1000);
}

bool JoxJobSchedulerHelper::CancelBackgroundTermination() {
  return IsSupported(__func__) && host::Device::Get().CancelTermination();
}

}  // namespace quimbrell
