/*
 * Shows, hides and animates one visual of an item that is made of sprites. SetVisualState fades
 * the sprites in its own sequence, while Appear and Disappear leave the animation to a helper
 * component after a delay that grows with the visual's index. While the item itself is animated,
 * its dish spots ride on the moving node and return to their recorded parents afterwards.
 * PreProcess collects the sprites, dishes, colliders and locators that all of this works on.
 */
#include "world/items/SpriteItemVisual.h"

#include "characters/seating/Table.h"
#include "engine/Engine.h"
#include "engine/input/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "world/areas/MapAreaComponent.h"
#include "world/atlases/AtlasManager.h"
#include "world/items/MapItemBase.h"
#include "world/items/SpriteItemVisualAnimationHelper.h"
#include "world/locators/ItemDishLocator.h"
#include "world/locators/MapLocatorGroupComponent.h"

namespace quimbrell {

ENGINE_COMPONENT(SpriteItemVisual);

void SpriteItemVisual::Fields(engine::Archive& a) {
  ItemVisualBase::Fields(a);
  a("_spriteRenderers", _spriteRenderers);
  a("_dishLocators", _dishLocators);
  a("_dishLocatorParents", _dishLocatorParents);
  a("SpritePaths", SpritePaths);
}

void SpriteItemVisual::OnStart() { LoadAsset(); }

void SpriteItemVisual::LoadAsset() {
  if (SpritePaths.empty() || !_atlasManager) return;
  const engine::Ref<MapAreaComponent> area = _item ? _item->Area() : nullptr;
  // A visual without an item, or an item without an area, counts as unlocked.
  const bool isUnlocked = !area || area->IsUnlocked();
  // Paths belong to renderers by position, so reordering either list gives sprites the wrong
  // picture.
  for (size_t i = 0; i < _spriteRenderers.size() && i < SpritePaths.size(); ++i) {
    if (_spriteRenderers[i]) _atlasManager->SetAreaSprite(_spriteRenderers[i], SpritePaths[i], isUnlocked);
  }
}

void SpriteItemVisual::SetBoxCollidersState(bool on) {
  for (const auto& collider : _visualColliders) {
    // Switches the collider's whole node, so anything else on that node goes with it.
    if (collider) collider->node->SetActive(on);
  }
}

void SpriteItemVisual::SetMapLocatorGroupState(bool on) {
  if (!_locatorGroup) return;
  _locatorGroup->SetVisible(on);
  _locatorGroup->node->SetActive(on);
}

engine::Promise SpriteItemVisual::SetVisualState(bool visible, bool instant) {
  // Touch and seats change before the fade, so a visual being hidden stops taking touches at once.
  SetBoxCollidersState(visible);
  SetMapLocatorGroupState(visible);
  // The running fade jumps to its end, and its promise resolves, before this one starts.
  if (_activeSequence.IsActive()) _activeSequence.Complete();

  // An instant change runs the same sequence with no length, so its promise is resolved in the
  // same way as a fade's.
  const float seconds = instant ? 0 : visible ? ShowSeconds : HideSeconds;
  const float target = visible ? 1.f : 0.f;
  engine::Sequence fades(this);
  for (const auto& renderer : _spriteRenderers) {
    if (!renderer) continue;
    // Starts from each sprite's present alpha, so a sprite already at the target does not flicker.
    fades.Join(engine::tween::Value(renderer, renderer->color.a, target, seconds, [renderer](float alpha) {
      if (renderer) SetAlpha(*renderer, alpha);
    }));
  }
  // A sequence without parts would end at once; this keeps the end on the tween library's next update.
  if (_spriteRenderers.empty()) fades.AppendInterval(0);
  engine::Promise done;
  fades.OnComplete(this, [done] {
    if (done.IsPending()) done.Resolve();
  });
  _activeSequence = fades;
  return done;
}

engine::Promise SpriteItemVisual::Appear(float index) {
  // A shown look is touchable and its seats are there, however it came to be shown.
  SetBoxCollidersState(true);
  SetMapLocatorGroupState(true);
  // Made transparent now, or the sprites would be seen during the wait before their turn.
  SetAllRenderersAlpha(0);
  const engine::Ref<SpriteItemVisualAnimationHelper> helper = CreateHelper();
  // Even the first visual waits: index 0 for one stagger, index 2 for three.
  helper->WaitFor((index + 1) * AppearStagger).Then(helper, [helper] { helper->Appear(); });
  return helper->animPromise;
}

engine::Promise SpriteItemVisual::Disappear(float index) {
  const engine::Ref<SpriteItemVisualAnimationHelper> helper = CreateHelper();
  // The last step needs only the node, so it holds that and not this visual.
  const engine::Ref<engine::Node> self = node;
  helper->WaitFor((index + 1) * DisappearStagger).Then(helper, [helper, self] {
    // The node is switched off after the helper has finished, since doing it earlier would cut the
    // animation short.
    helper->Disappear().Then(self, [self] { self->SetActive(false); });
  });
  return helper->animPromise;
}

engine::Ref<SpriteItemVisualAnimationHelper> SpriteItemVisual::CreateHelper() {
  return _animationFactory ? _animationFactory->Create(*node) : node->Add<SpriteItemVisualAnimationHelper>();
}

bool SpriteItemVisual::OnAnimationPrepare() {
  // True means an animation was already under way; the coin is then not collected again and the
  // dishes are already on the carrier.
  if (_isAnimating) return true;
  _isAnimating = true;
  if (_item && _item->Table) _item->Table->CollectCoin();
  const engine::Ref<engine::Node> carrier = _interactionSceneObject ? _interactionSceneObject : node;
  for (const auto& locator : _dishLocators) {
    // Keeping the world pose changes the parent without making the dish jump.
    if (locator) locator->node->SetParent(carrier, engine::Node::KeepWorldPose);
  }
  return false;
}

void SpriteItemVisual::OnAnimationComplete() {
  for (size_t i = 0; i < _dishLocators.size(); ++i) {
    // Spots and parents are matched by position; a spot without a recorded parent stays where it
    // is.
    if (_dishLocators[i] && i < _dishLocatorParents.size() && _dishLocatorParents[i])
      _dishLocators[i]->node->SetParent(_dishLocatorParents[i], engine::Node::KeepWorldPose);
  }
  _isAnimating = false;
}

void SpriteItemVisual::SetAllRenderersAlpha(float alpha) {
  for (const auto& renderer : _spriteRenderers) {
    if (renderer) SetAlpha(*renderer, alpha);
  }
}

void SpriteItemVisual::SetAlpha(engine::SpriteRenderer& renderer, float alpha) {
  // Only the alpha changes, so a tint on the sprite survives the fades.
  renderer.color = renderer.color.WithAlpha(alpha);
}

void SpriteItemVisual::PreProcess() {
  ItemVisualBase::PreProcess();
  const engine::Ref<engine::Node> container = node->Find("Container");
  // Without a child of that name the visual's own node is the one that moves.
  _interactionSceneObject = container ? container : engine::Ref<engine::Node>(node);
  _originalPosition = _interactionSceneObject->Position();
  PreProcessRenderers();
  PreProcessInteraction();
}

void SpriteItemVisual::PreProcessRenderers() {
  _spriteRenderers.clear();
  _dishLocators.clear();
  _dishLocatorParents.clear();
  std::vector<engine::Ref<engine::SpriteRenderer>> dishRenderers;
  for (const auto& renderer : node->GetAllInChildren<engine::SpriteRenderer>(true)) {
    // Looks at the node's own flag only, so sprites under a hidden parent are kept.
    if (!renderer->node->IsActiveSelf()) {
      renderer->node->DestroyNow();
      continue;
    }
    const engine::Ref<ItemDishLocator> dish = renderer->node->Get<ItemDishLocator>();
    // Dishes stay out of the sprite list, so neither the fades nor the atlas loading touch them.
    if (dish) {
      _dishLocators.push_back(dish);
      // Added together with the spot, so both lists keep the same positions for
      // OnAnimationComplete.
      _dishLocatorParents.push_back(renderer->node->Parent());
      dishRenderers.push_back(renderer);
    } else if (renderer->sprite) {
      _spriteRenderers.push_back(renderer);
    }
  }
  if (_spriteRenderers.empty() || _dishLocators.empty()) return;
  // Dishes are drawn on the table's layer. The spot keeps its renderer's layer when it wakes, so the layer is
  // given to the renderer itself.
  for (const auto& renderer : dishRenderers)
    renderer->sorting.layer = _spriteRenderers.front()->sorting.layer;
}

void SpriteItemVisual::PreProcessInteraction() {
  _visualColliders = node->GetAllInChildren<engine::Collider>(true);
  _locatorGroup = node->GetInChildren<MapLocatorGroupComponent>(true);
  // Lets GetLastActiveGroupComponent find this group from its visual.
  if (_locatorGroup) _locatorGroup->ItemVisual = this;
}

}  // namespace quimbrell
