#include "core/managers/BaseService.h"

#include "core/utils/TimerHelper.h"

namespace quimbrell {

engine::Routine BaseService::WaitForActivation(engine::Action<> callback) {
  // The routine is the caller's, and may outlive this service.
  const engine::Ref<BaseService> service = this;
  co_await engine::Until([service] { return service && service->IsReady(); });
  if (callback) callback();
}

engine::Routine BaseService::RunStartup() {
  co_await engine::Until([this] { return CanInitialize(); });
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
