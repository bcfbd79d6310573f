#pragma once

#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "world/items/ItemVisualBase.h"
#include "world/items/SpriteItemVisualAnimationHelper.h"

namespace engine {
class SpriteRenderer;
}

namespace quimbrell {

class AtlasManager;
class ItemDishLocator;

// A look made of sprites: fades them in and out, plays the staggered appear and disappear animations,
// switches its colliders and locator group with its visibility, and carries the dish locators along when it
// bounces.
class SpriteItemVisual : public ItemVisualBase {
 public:
  static constexpr float ShowSeconds = 0.5f;
  static constexpr float HideSeconds = 0.15f;
  static constexpr float AppearStagger = 0.1f;
  static constexpr float DisappearStagger = 0.15f;

  void Fields(engine::Archive& a) override;

  engine::Promise SetVisualState(bool visible, bool instant) override;
  engine::Promise Appear(float index) override;
  engine::Promise Disappear(float index) override;
  bool OnAnimationPrepare() override;
  void OnAnimationComplete() override;
  void PreProcess() override;

  const std::vector<engine::Ref<engine::SpriteRenderer>>& SpriteRenderers() const { return _spriteRenderers; }
  void LoadAsset();
  void SetAllRenderersAlpha(float alpha);
  static void SetAlpha(engine::SpriteRenderer& renderer, float alpha);
  void SetBoxCollidersState(bool on);
  void SetMapLocatorGroupState(bool on);
  void PreProcessRenderers();
  void PreProcessInteraction();

  std::vector<std::string> SpritePaths;  // one per renderer; when empty the renderers keep their sprites

 private:
  void OnStart() override;
  engine::Ref<SpriteItemVisualAnimationHelper> CreateHelper();

  std::vector<engine::Ref<engine::SpriteRenderer>> _spriteRenderers;
  std::vector<engine::Ref<ItemDishLocator>> _dishLocators;
  std::vector<engine::Ref<engine::Node>> _dishLocatorParents;  // at preparation, by the same position
  engine::Tween _activeSequence;
  bool _isAnimating = false;  // during a press bounce
  engine::InjectOptional<AtlasManager> _atlasManager;
  engine::InjectOptional<SpriteItemVisualAnimationHelper::Factory> _animationFactory;
};

}  // namespace quimbrell
