/*
 * Runs one clip on a visual by building a temporary rig node, moving the visual's parts under it
 * and undoing that at the end. AttachController builds the rig, Play starts the state, and the
 * clip's end event comes back through the component on the rig to AnimationCompleteEvent. That
 * method is also the way out when the clip cannot play or the helper is destroyed early, so the
 * promise resolves in those cases too. A helper serves one animation.
 */
#include "world/items/SpriteItemVisualAnimationHelper.h"

#include "core/sound/SoundManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "world/items/SpriteItemVisual.h"

namespace quimbrell {
namespace {

constexpr char AppearSound[] = "7";
const engine::Vec3 RigEuler{30, -45, 0};

}  // namespace

ENGINE_COMPONENT(SpriteItemVisualAnimationHelper);
ENGINE_COMPONENT(SpriteItemVisualAnimationComponent);
ENGINE_COMPONENT(SpriteColorSetter);

engine::Ref<SpriteItemVisualAnimationHelper> SpriteItemVisualAnimationHelper::Factory::Create(
    engine::Node& node) const {
  return node.Add<SpriteItemVisualAnimationHelper>();
}

void SpriteItemVisualAnimationHelper::OnCreate() {
  siv = node->Get<SpriteItemVisual>();
  container = node->Find("Container");
}

engine::Promise SpriteItemVisualAnimationHelper::WaitFor(float seconds) {
  engine::Promise waited;
  // The callback holds its own copy of the promise, since the local one is gone by the time the
  // interval ends.
  engine::Sequence(this).AppendInterval(seconds).OnComplete(this, [waited] { waited.Resolve(); });
  return waited;
}

engine::Ref<engine::Animator> SpriteItemVisualAnimationHelper::AttachController(AnimType kind) {
  // A rig that another helper left on this visual would become this one's parent, and be destroyed under it.
  for (const auto& other : node->GetAll<SpriteItemVisualAnimationHelper>()) {
    if (other.Get() != this && other->HasRig()) other->AnimationCompleteEvent();
  }

  rig = engine::Node::Create("AnimationRig", node);
  rig->localPosition = engine::Vec3(0);
  if (container) {
    containerParent = container->Parent();
    // The rig is turned before the container moves in: KeepWorldPose fits the container to the
    // rig's pose at that moment, so a later turn would swing the container with it.
    rig->localEuler = RigEuler;
    container->SetParent(rig, engine::Node::KeepWorldPose);
  } else if (siv) {
    const auto& renderers = siv->SpriteRenderers();
    if (!renderers.empty() && renderers.front()) containerParent = renderers.front()->node->Parent();
    for (const auto& renderer : renderers) {
      // A renderer on the visual's own node stays put, because the rig is a child of that node and
      // cannot also be its parent.
      if (renderer && renderer->node != node) renderer->node->SetParent(rig, engine::Node::KeepWorldPose);
    }
  }

  animationComponent = rig->Add<SpriteItemVisualAnimationComponent>();
  animationComponent->helper = this;
  if (kind != AnimType::Tip) {
    spriteColorSetter = rig->Add<SpriteColorSetter>();
    spriteColorSetter->helper = this;
    spriteColorSetter->animationComponent = animationComponent;
    // Collect looks below the rig, so it has to follow the moves above. A tip gets no setter and
    // leaves the renderers' colours alone.
    spriteColorSetter->Collect();
  }
  animator = rig->Add<engine::Animator>();
  animator->SetMachine(engine::Assets::Find<engine::StateMachine>(ControllerResource));
  return animator;
}

engine::Promise SpriteItemVisualAnimationHelper::Play(AnimType kind, std::string_view state) {
  const engine::Ref<engine::Animator> rigAnimator = AttachController(kind);
  if (kind == AnimType::Appear && _soundManager) _soundManager->PlaySound(AppearSound);
  rigAnimator->Play(state);
  // Without the clip, or on a node that cannot play it, nothing would ever end the animation.
  if (!rigAnimator->IsIn(state)) {
    engine::Log::Error(fmt::format("{} cannot play {} on {}", ControllerResource, state, node->Path()));
    AnimationCompleteEvent();
  }
  return animPromise;
}

engine::Promise SpriteItemVisualAnimationHelper::Appear() {
  return Play(AnimType::Appear, "AppearAnimation");
}

engine::Promise SpriteItemVisualAnimationHelper::Disappear() {
  return Play(AnimType::Disappear, "DisappearAnimation");
}

engine::Promise SpriteItemVisualAnimationHelper::Tip() { return Play(AnimType::Tip, "TipAnimation"); }

void SpriteItemVisualAnimationHelper::AnimationCompleteEvent() {
  // DestroyComponent below leads to OnDestroy, which calls this method again; the flag, set before
  // any work, makes the second call return.
  if (finished) return;
  finished = true;
  if (rig) {
    if (animator) animator->DestroyComponent();
    if (spriteColorSetter) {
      spriteColorSetter->Apply();  // the clip's last colour stays on the renderers
      spriteColorSetter->SetEnabled(false);
      spriteColorSetter->DestroyComponent();
    }
    if (animationComponent) animationComponent->DestroyComponent();
    const engine::Ref<engine::Node> home =
        containerParent ? containerParent : engine::Ref<engine::Node>(node);
    // The parts leave before the rig is destroyed, or they would go with it.
    for (const auto& part : rig->Children()) part->SetParent(home, engine::Node::KeepWorldPose);
    rig->Destroy();
    rig = nullptr;
  }
  // Resolved after the parts are home, so code waiting on the promise finds the hierarchy
  // restored.
  if (animPromise.IsPending()) animPromise.Resolve();
  if (!isDestroying) DestroyComponent();
}

void SpriteItemVisualAnimationHelper::OnDestroy() {
  isDestroying = true;
  AnimationCompleteEvent();
}

void SpriteItemVisualAnimationComponent::Fields(engine::Archive& a) { a("color", color); }

void SpriteItemVisualAnimationComponent::Events(engine::AnimationEvent& e) {
  e("AnimationCompleteEvent", [this] {
    if (helper) helper->AnimationCompleteEvent();
  });
}

void SpriteColorSetter::Collect() { spriteRenderers = node->GetAllInChildren<engine::SpriteRenderer>(true); }

void SpriteColorSetter::Apply() {
  if (!animationComponent) return;
  for (const auto& renderer : spriteRenderers) {
    if (renderer) renderer->color = animationComponent->color;
  }
}

// After the animators, so that the colour of this frame's pose is the one drawn.
void SpriteColorSetter::OnLateUpdate() { Apply(); }

}  // namespace quimbrell
