#pragma once

#include "engine/scene/Node.h"
#include "engine/signals/Promise.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace quimbrell {

class SoundManager;
class SpriteColorSetter;
class SpriteItemVisual;
class SpriteItemVisualAnimationComponent;

// A rig added to a sprite visual for one appear, disappear or tip animation, and taken away at its clip's
// end. The parts it animates are moved under the rig meanwhile, keeping their world poses.
class SpriteItemVisualAnimationHelper : public engine::Component {
 public:
  enum class AnimType { Tip, Appear, Disappear };

  static constexpr char ControllerResource[] = "Animations/MapItemAnimations/itemAnimController";

  // Adds a helper to a visual's node with its dependencies injected. Each area holds one.
  class Factory : public engine::Component {
   public:
    engine::Ref<SpriteItemVisualAnimationHelper> Create(engine::Node& node) const;
  };

  engine::Promise WaitFor(float seconds);
  engine::Promise Appear();
  engine::Promise Disappear();
  engine::Promise Tip();
  // The clip's end: the parts go back, the rig goes, the promise resolves and the helper removes itself.
  void AnimationCompleteEvent();
  engine::Ref<SpriteItemVisual> GetSpriteItemVisual() const { return siv; }
  engine::Ref<engine::Animator> AttachController(AnimType kind);
  bool HasRig() const { return static_cast<bool>(rig); }

  engine::Promise animPromise;  // resolves when the clip ends

 private:
  void OnCreate() override;
  void OnDestroy() override;
  engine::Promise Play(AnimType kind, std::string_view state);

  engine::InjectOptional<SoundManager> _soundManager;
  engine::Ref<SpriteItemVisual> siv;
  engine::Ref<engine::Node> container;  // the visual's child "Container", if any
  engine::Ref<engine::Node> containerParent;
  engine::Ref<engine::Node> rig;
  engine::Ref<engine::Animator> animator;
  engine::Ref<SpriteColorSetter> spriteColorSetter;
  engine::Ref<SpriteItemVisualAnimationComponent> animationComponent;
  bool finished = false;
  bool isDestroying = false;
};

// On the rig: the colour that the clip animates, and the relay of its end event.
class SpriteItemVisualAnimationComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;

  engine::Color color{1, 1, 1, 1};
  engine::Ref<SpriteItemVisualAnimationHelper> helper;
};

// On the rig for appear and disappear: puts the animated colour on every renderer below the rig, each frame.
class SpriteColorSetter : public engine::Component {
 public:
  engine::Ref<SpriteItemVisualAnimationHelper> helper;
  engine::Ref<SpriteItemVisualAnimationComponent> animationComponent;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;

  void Collect();
  void Apply();

 private:
  void OnLateUpdate() override;
};

}  // namespace quimbrell
