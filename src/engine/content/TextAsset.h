/*
 * Holds a text as an asset, moved in when constructed.
 */
#pragma once

#include "engine/content/Asset.h"

namespace engine {

class TextAsset : public Asset {
 public:
  explicit TextAsset(std::string text) : text(std::move(text)) {}

  std::string text;
};

}  // namespace engine
