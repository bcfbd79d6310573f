#include "backend/sdk/RoutineManager.h"

namespace NimbCore {
namespace {

constexpr double pollPeriod = 0.2;

engine::Routine Repeat(std::function<bool()> predicate, double period, engine::Action<> callback,
                       engine::Action<> onEnd) {
  while (predicate()) {
    callback();
    co_await engine::Seconds(period);
  }
  engine::CallOnce(onEnd);
}

}  // namespace

ENGINE_COMPONENT(RoutineManager);

engine::Routine RoutineManager::waitRoutine(double seconds, engine::Action<> callback) {
  co_await engine::Seconds(seconds);
  callback();
}

void RoutineManager::waitFor(std::function<bool()> predicate, engine::Action<> callback) {
  repeatFor(std::move(predicate), pollPeriod, [] {}, std::move(callback));
}

void RoutineManager::repeatFor(std::function<bool()> predicate, double period, engine::Action<> callback,
                               engine::Action<> onEnd) {
  Run(Repeat(std::move(predicate), period, std::move(callback), std::move(onEnd)));
}

}  // namespace NimbCore
