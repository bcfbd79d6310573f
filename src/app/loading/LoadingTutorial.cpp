/*
 * Fills the images of one hint panel: every drop gets the same sprite, while each replaceable
 * image gets its own.
 */
#include "app/loading/LoadingTutorial.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"

namespace quimbrell {

ENGINE_COMPONENT(LoadingTutorial);

void LoadingTutorial::Fields(engine::Archive& a) {
  a("HintType", HintType);
  a("HintId", HintId);
  a("Drops", Drops);
  a("ReplaceableSprites", ReplaceableSprites);
}

void LoadingTutorial::SetDropSprites(const std::shared_ptr<engine::Sprite>& sprite) {
  for (const auto& drop : Drops) drop->SetSprite(sprite);
}

void LoadingTutorial::SetReplaceSprites(std::vector<LazySprite>& sprites) {
  // The panel's images set the count: with 3 images and 5 sprites, the last 2 go unused.
  for (std::size_t i = 0; i < ReplaceableSprites.size(); ++i)
    ReplaceableSprites[i]->SetSprite(sprites.at(i).GetSprite());
}

}  // namespace quimbrell
