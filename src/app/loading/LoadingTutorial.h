#pragma once

#include "app/loading/LoadingHintManager.h"
#include "core/ui/LazySprite.h"

namespace engine {
class Image;
}

namespace quimbrell {

// One of the small animated boards on the curtain.
class LoadingTutorial : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetDropSprites(const std::shared_ptr<engine::Sprite>& sprite);
  // By position; throws when there are too few.
  void SetReplaceSprites(std::vector<LazySprite>& sprites);

  LoadingHintType HintType = LoadingHintType::None;
  int HintId = 0;  // tells the merge panels apart

 private:
  std::vector<engine::Ref<engine::Image>> Drops;
  std::vector<engine::Ref<engine::Image>> ReplaceableSprites;
};

}  // namespace quimbrell
