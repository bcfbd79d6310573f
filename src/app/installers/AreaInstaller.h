#pragma once

namespace engine {
class Container;
}

namespace quimbrell {

// The café's managers that live for the whole run: atlases, areas, items and skins.
struct AreaInstaller {
  static void Install(engine::Container& container);
};

}  // namespace quimbrell
