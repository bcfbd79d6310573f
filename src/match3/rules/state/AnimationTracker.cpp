/*
 * Keeps the keys of running animations in a set, which UntilRest polls every quarter of a second.
 */
#include "match3/rules/state/AnimationTracker.h"

#include <set>

#include "engine/Engine.h"

namespace Match3 {

ENGINE_COMPONENT(AnimationTracker);

engine::Routine AnimationTracker::UntilRest() {
  while (Instance->IsAnyPlaying()) co_await engine::Seconds(0.25);
}

// The instance id keeps equal labels on different objects apart.
std::string AnimationTracker::RegisterAnimation(engine::Ref<engine::Node> object, std::string_view label) {
  return RegisterAnimation(fmt::format("{} {}", object->InstanceId(), label));
}

std::string AnimationTracker::RegisterAnimation(std::string key) {
  registeredAnimations.insert(key);
  // A high-water mark, which Reset leaves as it is.
  maxCount = std::max(maxCount, GetRegisteredAnimaitonCount());
  return key;
}

std::string AnimationTracker::PrintAnimations() const {
  std::string text;
  // Sorted, so that the listing has a stable order.
  for (const std::string& key : std::set(registeredAnimations.begin(), registeredAnimations.end())) {
    engine::Log::Info(key);
    text += key + '\n';
  }
  return text;
}

}  // namespace Match3
