#pragma once

#include "engine/signals/SignalBus.h"

namespace quimbrell {

// The weighted mean of how far several things have come. It is its own signal.
class ProgressTracker {
 public:
  explicit ProgressTracker(std::string trackerName) : TrackerName(std::move(trackerName)) {}

  // A key may be added once, and must be before it is updated.
  void AddProgress(const std::string& key, float weight);
  void AddProgress(std::function<float()> getter, float weight);
  void AddProgress(std::shared_ptr<const ProgressTracker> subTracker, float weight);

  void UpdateProgress(const std::string& key, float value);
  float GetProgress() const;

  // From now on it fires itself whenever a keyed value changes.
  void BroadcastToSignalBus(engine::Ref<engine::SignalBus> signalBus) { _signalBus = signalBus; }

  const std::string TrackerName;

 private:
  template <class Source>
  struct Weighted {
    Source value;
    float weight;
  };

  std::map<std::string, Weighted<float>> _loadingProgress;
  std::vector<Weighted<std::function<float()>>> _progressGetters;
  engine::Ref<engine::SignalBus> _signalBus;
};

}  // namespace quimbrell
