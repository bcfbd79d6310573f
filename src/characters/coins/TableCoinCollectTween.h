#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace quimbrell {

// "+N" with a coin, floating up from a table and fading: <Node component="TableCoinCollectTween"/>.
class TableCoinCollectTween : public engine::Component {
 public:
  struct Parameters {
    float DeltaY = 50;
    float IdleDuration = 0.25f;
  };

  static constexpr char TemplatePath[] = "Prefabs/Tween/UITableCoinCollectTween";

  // At a screen position, in pixels from the bottom left.
  static engine::Ref<TableCoinCollectTween> Create(engine::Ref<engine::Node> parent,
                                                   engine::Vec2 screenPosition, const std::string& text);
  static engine::Ref<TableCoinCollectTween> Create(engine::Ref<engine::Node> parent,
                                                   engine::Vec2 screenPosition, const std::string& text,
                                                   Parameters parameters);

  void Fields(engine::Archive& a) override;

  engine::Ref<engine::Image> CoinImage;
  engine::Ref<engine::Label> Text;

 private:
  void OnStart() override;

  Parameters _customParameters;
};

}  // namespace quimbrell
