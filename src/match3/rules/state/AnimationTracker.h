#pragma once

#include <string>
#include <unordered_set>

#include "engine/scene/Node.h"

namespace Match3 {

// Every animation that the turn must wait for holds a key here while it runs. The board is at rest when
// no key is held. Nothing announces that: waiters poll.
class AnimationTracker : public engine::Component {
 public:
  static inline engine::Ref<AnimationTracker> Instance;

  // co_await AnimationTracker::UntilRest(). Goes on at once on a resting board.
  static engine::Routine UntilRest();

  // Both give the key to unregister. A key is held once, however often it is registered.
  std::string RegisterAnimation(engine::Ref<engine::Node> object, std::string_view label);
  std::string RegisterAnimation(std::string key);
  void UnregisterAnimation(const std::string& key) { registeredAnimations.erase(key); }
  void Reset() { registeredAnimations.clear(); }

  int GetRegisteredAnimaitonCount() const { return static_cast<int>(registeredAnimations.size()); }
  bool IsAnyPlaying() const { return !registeredAnimations.empty(); }
  int GetMaxCount() const { return maxCount; }
  // Logs the keys, and gives them one a line.
  std::string PrintAnimations() const;

 private:
  void OnAwake() override { Instance = this; }

  std::unordered_set<std::string> registeredAnimations;
  int maxCount = 0;
};

}  // namespace Match3
