/*
 * Going to the background books a termination with the job scheduler, and coming back cancels it.
 * Quitting takes the same path as a pause, so it books one too.
 */
#include "backend/sdk/device/BackgroundTerminationScheduler.h"

#include "core/native/JoxJobSchedulerHelper.h"
#include "engine/Engine.h"

namespace NimbCore {
namespace {

constexpr int delaySeconds = 30;

}  // namespace

ENGINE_COMPONENT(BackgroundTerminationScheduler);

// The node has to outlive scene changes, or a later pause would find no component to react to it.
void BackgroundTerminationScheduler::OnAwake() { node->KeepAcrossScenes(); }

void BackgroundTerminationScheduler::OnApplicationPause(bool paused) {
  if (paused) {
    engine::Log::Error("Scheduling background termination");
    quimbrell::JoxJobSchedulerHelper::ScheduleBackgroundTermination(delaySeconds);
  } else {
    engine::Log::Error("Cancelling background termination");
    quimbrell::JoxJobSchedulerHelper::CancelBackgroundTermination();
  }
}

}  // namespace NimbCore
