#pragma once

namespace engine {
class Container;
}

namespace quimbrell {

// The general services that the game is built on: inventory, texts, sound, timers, messages and quests.
struct JoxInstaller {
  static void Install(engine::Container& container);
};

}  // namespace quimbrell
