#pragma once

#include <string>

#include "engine/content/Asset.h"
#include "engine/render/Visual.h"

namespace quimbrell {

// How a portrait is drawn: the shader it names, and the look that shader gives in this renderer.
//   <UIMaterial name="Rez_image_SplitMatUI" shader="SplitAlpha/Sprites/Default"/>
class UIMaterial : public engine::Asset {
 public:
  static constexpr char ErrorShader[] = "Hidden/InternalErrorShader";
  static constexpr char DefaultShader[] = "SplitAlpha/Sprites/Default";

  void Fields(engine::Archive& a) override {
    a("shader", shader);
    a("look", look);
  }

  std::string shader = DefaultShader;
  engine::Look look = engine::Look::Normal;
};

}  // namespace quimbrell
