#include "backend/sdk/RoutineManager.h"

#include "core/extensions/JoxBehaviourExtensions.h"

namespace NimbCore {
namespace {

constexpr double pollPeriod = 0.2;

}  // namespace

ENGINE_COMPONENT(RoutineManager);

engine::Routine RoutineManager::waitRoutine(double seconds, engine::Action<> callback) {
  return quimbrell::After(engine::Seconds(seconds), std::move(callback));
}

void RoutineManager::waitFor(std::function<bool()> predicate, engine::Action<> callback) {
  repeatFor(std::move(predicate), pollPeriod, [] {}, std::move(callback));
}

void RoutineManager::repeatFor(std::function<bool()> predicate, double period, engine::Action<> callback,
                               engine::Action<> onEnd) {
  Run(quimbrell::Repeat(std::move(predicate), period, std::move(callback), std::move(onEnd)));
}

}  // namespace NimbCore
