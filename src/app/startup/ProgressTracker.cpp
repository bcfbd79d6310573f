/*
 * Keeps keyed values that callers push and getters that are asked anew at each reading, and merges
 * both into one weighted mean. Only a keyed change fires the signal; a getter's change shows at
 * the next GetProgress.
 */
#include "app/startup/ProgressTracker.h"

#include "engine/base/Log.h"

namespace quimbrell {

namespace {

constexpr float tolerance = 1e-6f;

}  // namespace

void ProgressTracker::AddProgress(const std::string& key, float weight) {
  // try_emplace leaves the existing entry untouched, so a second add neither resets its value nor
  // alters its weight.
  if (!_loadingProgress.try_emplace(key, 0.f, weight).second)
    throw engine::Error("{} already tracks {}", TrackerName, key);
}

void ProgressTracker::AddProgress(std::function<float()> getter, float weight) {
  _progressGetters.push_back({std::move(getter), weight});
}

void ProgressTracker::AddProgress(std::shared_ptr<const ProgressTracker> subTracker, float weight) {
  // The captured pointer keeps the sub-tracker alive as long as this one.
  AddProgress([subTracker] { return subTracker->GetProgress(); }, weight);
}

void ProgressTracker::UpdateProgress(const std::string& key, float value) {
  // Throws for a key that was never added.
  float& stored = _loadingProgress.at(key).value;
  if (std::abs(stored - value) < tolerance) return;

  stored = value;
  if (_signalBus) _signalBus->Fire(*this);
}

float ProgressTracker::GetProgress() const {
  float total = 0;
  float weights = 0;
  const auto add = [&](float value, float weight) {
    total += value * weight;
    weights += weight;
  };
  for (const auto& [key, step] : _loadingProgress) add(step.value, step.weight);
  for (const auto& [getter, weight] : _progressGetters) add(getter(), weight);
  // A value of 0.5 with weight 1 and one of 1 with weight 3 give 3.5 / 4 = 0.875. With nothing
  // tracked the weights sum to 0, and the answer is 0 instead of a division by zero.
  return std::abs(weights) < tolerance ? 0 : total / weights;
}

}  // namespace quimbrell
