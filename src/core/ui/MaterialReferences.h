#pragma once

#include "engine/render/Visual.h"

namespace quimbrell {

// The looks that a scene's UI shares.
class MaterialReferences : public engine::Component {
 public:
  static inline engine::Ref<MaterialReferences> Instance;  // the last one to wake

  void Fields(engine::Archive& a) override;

  engine::Look UIBlackWhiteMaterial = engine::Look::Grey;

 private:
  void OnAwake() override { Instance = this; }
};

}  // namespace quimbrell
