#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace quimbrell {
class LocalizedLabelUI;
}

namespace Match3 {

// The ribbon over the goals.
class LevelNameView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // The level's number; the label words it in the player's language.
  void Set(const std::string& text);

 private:
  // A level that is played from the editor has no number.
  void OnAwake() override { Set("?"); }

  engine::Ref<quimbrell::LocalizedLabelUI> levelNameText;
};

}  // namespace Match3
