/*
 * Holds the models of the built level and the lifetime that its guarded callbacks hang on; the two
 * end separately, through ReleaseModels and EndCallbacks.
 */
#include "match3/model/level/LevelLife.h"

namespace Match3 {
namespace {

std::vector<std::shared_ptr<void>> models;

engine::Lifetime& Callbacks() {
  static engine::Lifetime lifetime;
  return lifetime;
}

}  // namespace

engine::Owner LevelLife::Owner() { return Callbacks(); }

engine::Action<> LevelLife::AfterAll(int count, engine::Action<> action) {
  // Copies of the callback share one counter. With a count of 3 the third call runs the action and
  // a fourth does nothing; with a count of 0 it never runs.
  return Guard([left = std::make_shared<int>(count), action = std::move(action)] {
    if (--*left == 0 && action) action();
  });
}

void LevelLife::EndCallbacks() { Callbacks().Renew(); }

void LevelLife::ReleaseModels() { models.clear(); }

void LevelLife::Keep(std::shared_ptr<void> model) { models.push_back(std::move(model)); }

}  // namespace Match3
