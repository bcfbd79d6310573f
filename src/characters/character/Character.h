#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/animation/CharacterAnimationData.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/world/NavMesh.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Template;
}  // namespace engine

namespace quimbrell {

class CharacterAI;
class CharacterAnimateOnDialog;
class CharacterAnimationManager;
class CharacterManager;
class CharacterPuppet;
class CharacterRendererController;
class DataManager;
class GenericAnimationStateBehaviour;
class SoundManager;
class SpeechBalloon;
class SpeechManager;
struct SpeechBubbleData;
class TipBalloon;

// A person or pet of the café: a puppet of a few sprites that walks the navigation mesh, turns, sits,
// and plays animations looked up by name for its body kind. Everything that moves characters calls these.
class Character : public engine::Component {
 public:
  // Whether the walk found a path, and how complete it was.
  using TargetReached = std::function<void(bool hasPath, engine::NavMeshPathStatus status)>;
  using Callback = std::function<void()>;

  void Fields(engine::Archive& a) override;

  // Placement and walking. SetPosition leaves the agent on and stopped.
  Character& SetPosition(engine::Vec3 position);
  Character& SetPosition(engine::Vec3 position, engine::Vec3 eulerRotation);
  // Walks with "Walk" at AgentSpeed² units a second.
  void MoveTo(engine::Ref<engine::Node> target, TargetReached callback = {});
  void MoveTo(engine::Vec3 target, TargetReached callback = {});
  // Asked again while walking, it only changes the target and the callback.
  void MoveToCustomAnimation(engine::Vec3 target, const std::string& walkAnimation, float speedFactor,
                             TargetReached callback = {});
  // Ends a walk and calls its callback with how the path stood.
  void Stop();
  bool IsMoving() const;

  // Turning: these do nothing, and never call back, while walking.
  void RotateTo(engine::Vec3 eulerAngles, Callback callback = {});
  void LookAt(engine::Vec3 point, Callback callback = {});
  void Wave(Callback callback = {});
  // One frame of turning toward where the walk goes.
  void RotateToMovementDirection(engine::Vec3 velocity);
  // The yaw, in degrees: the puppet faces the viewer at 0 and shows its back at 180.
  float Yaw() const;

  // Animation. A name without an entry throws; a duration only counts for loops. False, with nothing played
  // and the callback never called, for an entry whose state is no action (an idle, a sit or a walk).
  bool PlayAction(const std::string& animationName, std::optional<float> duration = {},
                  Callback onFinish = {});
  void PlayShortAction();
  void PlaySitAction(const std::string& animationName, Callback onFinish = {});
  void StopAction();
  bool IsIdle() const;
  void JumpToAnimation(const std::string& stateName);
  void PlaySound(const std::string& soundId);
  std::vector<engine::Ref<GenericAnimationStateBehaviour>> GetAnimations() const;
  std::string CurrentState() const;

  // Sitting: the sit point lands on the seat.
  void Sit(engine::Vec3 seatPosition, engine::Vec3 seatEulerRotation, const std::string& sitAnimation);
  void ChangeSeat(engine::Vec3 seatPosition, engine::Vec3 seatEulerRotation);
  void Stand(engine::Vec3 standPosition);
  bool IsSitting() const { return _sitting; }

  // The body and balloons; walking, animation and timers go on while hidden.
  void Hide();
  void Show();
  bool IsShown() const;
  engine::Ref<TipBalloon> GetTipBalloon();
  // Drops the walk's callback and stops; unless seated (or forced), puts the animator back and frees the
  // seat.
  void Reset(bool forceAnimatorReset = false);
  // Shows the lines on the balloon one after another, each for its duration, then calls back. A Reset
  // ends it without the callback.
  void ShowSpeechBubbleGroup(std::vector<SpeechBubbleData> lines, Callback callback = {});
  // Story characters have one; customers none.
  engine::Ref<SpeechBalloon> SpeechBalloon;

  // Authored.
  int CharacterPanelId = 0;
  bool Customer = false;
  std::shared_ptr<engine::Template> SpeechBalloonTemplate;
  std::shared_ptr<engine::Template> TipBalloonTemplate;
  float RotationSpeed = 270;
  float AgentSpeed = 1.2f;
  CharacterAnimationGroup AnimationGroup = CharacterAnimationGroup::Male;
  std::vector<std::shared_ptr<CharacterAnimationData>> CharacterAnimationOverrides;
  bool LogEnabled = false;

  engine::Ref<engine::Node> SitPoint;
  engine::Ref<engine::Node> HeadEndPoint;
  engine::Ref<engine::Node> NeckPoint;
  engine::Ref<engine::Node> RendererRoot;
  engine::Ref<engine::Animator> Animator;
  engine::Ref<engine::NavMeshAgent> Agent;
  engine::Ref<CharacterRendererController> CharacterItemController;
  engine::Ref<CharacterAI> GetAI() const;

 private:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdate() override;

  void SetupAnimation();
  void ChangeClip(CharacterAnimationStateType state, const std::shared_ptr<engine::Clip>& clip);
  template <class T>
  engine::Ref<T> Behaviour() const;
  void AdvanceSequence(CharacterAnimationStateType finished);
  std::shared_ptr<CharacterAnimationData> Resolve(const std::string& name);
  void TurnTowards(engine::Vec3 eulerAngles, Callback callback);
  void UpdateFacing();
  engine::Routine SpeechGroup(std::vector<SpeechBubbleData> lines, Callback callback);

  engine::Inject<CharacterAnimationManager> animations;
  engine::Inject<CharacterManager> characters;
  engine::Inject<SoundManager> sounds;
  engine::InjectOptional<SpeechManager> speeches;

  engine::Vec3 destination{0};
  TargetReached OnTargetReached;
  bool _sitting = false;
  bool animationReady = false;
  engine::Ref<CharacterPuppet> puppet;  // the renderer root's, found at the first facing
  bool started = false;
  // A walk asked for before the character has started, which its animator's start would forget.
  struct PendingWalk {
    engine::Vec3 target;
    std::string animation;
    float speedFactor;
  };
  std::optional<PendingWalk> pendingWalk;
  std::deque<CharacterAnimationClipData> _sequenceQueue;
  Callback sequenceEnd;
  engine::Ref<TipBalloon> _tipBalloon;
  engine::Ref<engine::Node> speechBalloonRoot;
  engine::Lifetime turning;
  float yaw = 0;
};

}  // namespace quimbrell
