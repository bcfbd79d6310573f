#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace quimbrell {

class SimpleTimeUI;
class UnlimitedTypeManager;

// Shows on the Play button the unlimited booster that runs out first, and hides while there is none.
class PlayButtonUnlimitedBoosterOverlay : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void Refresh(const UnlimitedTypeManager& unlimited);

 private:
  engine::Ref<SimpleTimeUI> simpleTimeUI;
  engine::Ref<engine::Image> boosterIcon;
  std::shared_ptr<engine::Sprite> bombAndFireworkSprite;
  std::shared_ptr<engine::Sprite> rainbowSprite;
  std::shared_ptr<engine::Sprite> doublePlanesSprite;
};

}  // namespace quimbrell
