#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Template;
}

namespace quimbrell {

// For content authors: lays copies of a locator out on a grid, numbered along z first.
class LocatorTiler : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void Tile();
  // Destroys at once every locator below it.
  void DeleteAll();

  int CountX = 0;
  int CountZ = 0;
  float OffsetX = 1;
  float OffsetZ = 1;
  std::shared_ptr<engine::Template> Template;
  std::string NamePrefix;
};

}  // namespace quimbrell
