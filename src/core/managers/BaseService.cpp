#include "core/managers/BaseService.h"

#include "core/utils/TimerHelper.h"
#include "engine/routines/WithinFrame.h"

namespace quimbrell {

engine::Routine BaseService::WaitForActivation(engine::Action<> callback) {
  // The routine is the caller's, and may outlive this service.
  const engine::Ref<BaseService> service = this;
  co_await engine::UntilWithinFrame([service] { return service && service->IsReady(); });
  if (callback) callback();
}

engine::Routine BaseService::RunStartup() {
  // What it waits for is often another service made after it, and ready later in the same frame.
  co_await engine::UntilWithinFrame([this] { return CanInitialize(); });
  TimerHelper::StartTimer(TimerKey());
  Run(InitializeManager());
}

void BaseService::SetManagerReady() {
  _isReady = true;
  TimerHelper::EndTimer(TimerKey());
}

std::string BaseService::TimerKey() const {
  return fmt::format("{}{}", ComponentType()->name, TimerHelper::TIMER_POSTFIX_MANAGER_DURATION);
}

}  // namespace quimbrell
