#pragma once

#include <memory>

#include "engine/signals/Event.h"

namespace Match3 {

// The life of the level that is built. Its callbacks end when it is cleared. Its models last until the next
// level is built, so that they may point at each other and be read after they have left the board.
class LevelLife {
 public:
  static engine::Owner Owner();

  // A callback that does nothing once this level has been cleared.
  template <class F>
  static auto Guard(F callback) {
    return engine::Guard(Owner(), std::move(callback));
  }

  // The same, for one that several animations report to: it runs at the last of `count` calls.
  static engine::Action<> AfterAll(int count, engine::Action<> action);

  template <class Model, class... Args>
  static Model* Make(Args&&... args) {
    auto model = std::make_shared<Model>(std::forward<Args>(args)...);
    Keep(model);
    return model.get();
  }

  static void EndCallbacks();
  static void ReleaseModels();

 private:
  static void Keep(std::shared_ptr<void> model);
};

// Identities of models, goal commits and power-up effects, unique within one level.
class IdGenerator {
 public:
  static constexpr int Undefined = -1;

  static int GetNewId() { return generator++; }
  static void Reset() { generator = 1; }

 private:
  static inline int generator = 1;
};

}  // namespace Match3
