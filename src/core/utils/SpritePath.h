#pragma once

#include <string>

#include "engine/records/Archive.h"

namespace quimbrell {

// Names a sprite inside an atlas.
struct SpritePath {
  void Fields(engine::Archive& a) {
    a("AtlasName", AtlasName);
    a("SpriteName", SpriteName);
  }
  bool operator==(const SpritePath&) const = default;

  std::string AtlasName;
  std::string SpriteName;
};

}  // namespace quimbrell
