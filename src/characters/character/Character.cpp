/*
 * Drives one character: walking, turning, playing animations, sitting, speaking and hiding. An
 * animation name is resolved to clips, the clip is put into the animator state of its kind, that
 * state's behaviour gets its callback and props, and then the trigger is fired, in that order,
 * because the behaviours read these settings on entry. Walking needs the agent enabled and sitting
 * needs it disabled, so Sit is undone by Stand. A walk asked for before the start is held and
 * begun in OnStart, and Reset brings the character back to rest.
 */
#include "characters/character/Character.h"

#include <cmath>

#include "characters/ai/CharacterAI.h"
#include "characters/animation/CharacterAnimationManager.h"
#include "characters/character/AnimationStates.h"
#include "characters/character/CharacterManager.h"
#include "characters/character/CharacterPuppet.h"
#include "characters/character/CharacterRendererController.h"
#include "characters/customers/TipBalloon.h"
#include "characters/idles/CutsceneAI.h"
#include "core/sound/SoundManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Clip.h"
#include "engine/animation/Tween.h"
#include "engine/content/Template.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/world/NavMeshAgent.h"
#include "story/balloons/SpeechBalloon.h"
#include "story/balloons/SpeechManager.h"

namespace quimbrell {

ENGINE_COMPONENT(Character);

namespace {

// The shortest turn from one yaw to another, in degrees.
float Turn(float from, float to) { return std::remainder(to - from, 360.f); }

// Yaw 0 looks along +z and yaw 90 along +x; LookAt uses the same convention in its arctangent.
engine::Vec3 ForwardOf(float yaw) {
  const float radians = glm::radians(yaw);
  return {std::sin(radians), 0, std::cos(radians)};
}

}  // namespace

void Character::Fields(engine::Archive& a) {
  a("CharacterPanelId", CharacterPanelId);
  a("Customer", Customer);
  a("SpeechBalloonTemplate", SpeechBalloonTemplate);
  a("TipBalloonTemplate", TipBalloonTemplate);
  a("RotationSpeed", RotationSpeed);
  a("AgentSpeed", AgentSpeed);
  a("AnimationGroup", AnimationGroup);
  a("LogEnabled", LogEnabled);
  a("SitPoint", SitPoint);
  a("RendererRoot", RendererRoot);
}

void Character::OnAwake() {
  // Validate: the references come from the character's own components and children.
  if (!SitPoint) SitPoint = node->FindDeep("SitPoint");
  HeadEndPoint = node->FindDeep("HeadEnd_M");
  NeckPoint = node->FindDeep("Neck_M");
  Animator = node->Get<engine::Animator>();
  Agent = node->Get<engine::NavMeshAgent>();
  CharacterItemController = node->GetInChildren<CharacterRendererController>(true);
  // A root set in the template wins; otherwise the puppet's node is taken.
  if (!RendererRoot) {
    if (const auto puppet = node->GetInChildren<CharacterPuppet>(true)) RendererRoot = puppet->node;
  }
  // One behaviour of each kind for the animator's states.
  node->GetOrAdd<OneTimeState>();
  node->GetOrAdd<SitOneTimeState>();
  node->GetOrAdd<LoopState>();
  node->GetOrAdd<SequenceEnterState>();
  node->GetOrAdd<SequenceExitState>();
  node->GetOrAdd<SitState>();
  node->GetOrAdd<WalkState>();
  node->GetOrAdd<IdleState>();
  // Customers get no speech balloon, so the code below tests SpeechBalloon before using it.
  if (!Customer && SpeechBalloonTemplate) {
    // Beside the character rather than under it: the character's turns would turn the balloon's canvas.
    const engine::Ref<engine::Node> made = engine::Instantiate(SpeechBalloonTemplate);
    made->name = node->name + " SpeechBalloon";
    // Kept because the balloon is no child of the character and OnDestroy has to remove it
    // separately.
    speechBalloonRoot = made;
    if (const auto balloon = made->GetInChildren<class SpeechBalloon>(true))
      SpeechBalloon = &balloon->Init(this);
  }
  if (Agent) {
    // The agent stands still until the walk state is entered.
    Agent->isStopped = true;
    Agent->speed = AgentSpeed;
  }
}

void Character::OnStart() {
  // An earlier ChangeClip may have done the set-up already; doing it again would put the default
  // idle clip over a newer one.
  if (!animationReady) SetupAnimation();
  // Set before the held walk is begun, or MoveToCustomAnimation would only store it again.
  started = true;
  if (auto walk = std::exchange(pendingWalk, std::nullopt))
    MoveToCustomAnimation(walk->target, walk->animation, walk->speedFactor,
                          std::exchange(OnTargetReached, {}));
}

void Character::OnDestroy() {
  if (SpeechBalloon) {
    SpeechBalloon->Hide();
    if (speechBalloonRoot) speechBalloonRoot->Destroy();
  }
  if (characters) characters->CharacterDestroyed(node->name, this);
}

void Character::OnUpdate() { UpdateFacing(); }

engine::Ref<CharacterAI> Character::GetAI() const { return node->Get<CharacterAI>(); }

float Character::Yaw() const { return node->localEuler.y; }

// Picks the side of the puppet to show from the signs of two dot products. With the camera looking
// along +z, a character at yaw 0 looks the same way and shows its back, while one at yaw 180 shows
// its front. Since it runs every frame, neither a turn nor a camera move has to report itself.
void Character::UpdateFacing() {
  if (!RendererRoot) return;
  if (!puppet) puppet = RendererRoot->Get<CharacterPuppet>();
  const auto camera = engine::Camera::Main();
  if (!puppet || !camera) return;
  const engine::Quat view = camera->node->Rotation();
  const engine::Vec3 forward = ForwardOf(Yaw());
  const engine::Vec3 cameraForward = view * engine::Vec3(0, 0, 1);
  const engine::Vec3 cameraRight = view * engine::Vec3(1, 0, 0);
  const bool back = glm::dot(forward, cameraForward) > 0;
  puppet->Face(back, glm::dot(forward, cameraRight) > 0);
}

// Animation set-up and clip slots.

void Character::SetupAnimation() {
  // Set first, because ChangeClip below calls this method while the flag is false and the two
  // would call each other without end.
  animationReady = true;
  if (!Animator) return;
  const auto idle = animations->GetAnimationData("Idle", AnimationGroup, CharacterAnimationOverrides);
  if (!idle->Clips.empty()) ChangeClip(CharacterAnimationStateType::Idle, idle->Clips.front().AnimationClip);
}

// The enum's name is also the name of the animator state whose clip is replaced. A null clip
// leaves the present one in place. Set-up goes first, so that its idle clip cannot overwrite the
// one given here.
void Character::ChangeClip(CharacterAnimationStateType state, const std::shared_ptr<engine::Clip>& clip) {
  if (!animationReady) SetupAnimation();
  if (Animator && clip) Animator->OverrideClip(engine::EnumName(state), clip);
}

template <class T>
engine::Ref<T> Character::Behaviour() const {
  return node->Get<T>();
}

std::vector<engine::Ref<GenericAnimationStateBehaviour>> Character::GetAnimations() const {
  return node->GetAll<GenericAnimationStateBehaviour>();
}

std::shared_ptr<CharacterAnimationData> Character::Resolve(const std::string& name) {
  return animations->GetAnimationData(name, AnimationGroup, CharacterAnimationOverrides);
}

std::string Character::CurrentState() const {
  return Animator ? std::string(Animator->CurrentState()) : std::string();
}

// Placement and walking.

Character& Character::SetPosition(engine::Vec3 position) {
  // The agent is off while the node jumps, so that it takes up again from the new place. It is
  // left stopped, and unlike Stop this does not call OnTargetReached.
  Agent->SetEnabled(false);
  node->SetPosition(position);
  Agent->SetEnabled(true);
  Agent->isStopped = true;
  return *this;
}

Character& Character::SetPosition(engine::Vec3 position, engine::Vec3 eulerRotation) {
  // Only the yaw is taken, which keeps the body upright.
  node->localEuler = {0, eulerRotation.y, 0};
  return SetPosition(position);
}

void Character::MoveTo(engine::Ref<engine::Node> target, TargetReached callback) {
  MoveTo(target->Position(), std::move(callback));
}

void Character::MoveTo(engine::Vec3 target, TargetReached callback) {
  // The speed factor is also the agent's base speed, so the agent walks at AgentSpeed².
  MoveToCustomAnimation(target, "Walk", AgentSpeed, std::move(callback));
}

void Character::MoveToCustomAnimation(engine::Vec3 target, const std::string& walkAnimation,
                                      float speedFactor, TargetReached callback) {
  destination = target;
  // Only the last walk asked for before the start is kept, together with its callback.
  if (!started) {
    pendingWalk = PendingWalk{target, walkAnimation, speedFactor};
    OnTargetReached = std::move(callback);
    return;
  }
  if (!Agent->IsEnabled()) Agent->SetEnabled(true);
  Agent->SetDestination(target);
  OnTargetReached = std::move(callback);
  // A character already walking just heads for the new target: clip and speed stay, and the
  // earlier callback is replaced without being called.
  if (IsMoving()) return;

  const auto walk = Resolve(walkAnimation);
  if (!walk->Clips.empty()) {
    ChangeClip(CharacterAnimationStateType::Walk, walk->Clips.front().AnimationClip);
    Behaviour<WalkState>()->RequiredItems = walk->Clips.front().Items;
  }
  Animator->SetFloat("WalkSpeed", speedFactor);
  // Worked out from AgentSpeed rather than the agent's current speed, so factors do not pile up
  // from walk to walk. With AgentSpeed 2 and a factor of 0.5 the agent moves at 1.
  Agent->speed = AgentSpeed * speedFactor;
  // This only asks for the walk. IsMoving stays false until the walk state is entered, so a second
  // call before then goes through the whole set-up again.
  Animator->SetBool("StartWalk", true);
}

bool Character::IsMoving() const { return Agent && Agent->IsEnabled() && !Agent->isStopped; }

void Character::Stop() {
  // A walk whose state has not been entered yet does not count as moving, so it is neither stopped
  // nor reported here; Reset withdraws it through StartWalk.
  if (!IsMoving()) return;
  Animator->SetBool("StopWalk", true);
  Animator->SetBool("StartWalk", false);  // a walk that the callback begins sets it again
  // Stopped before the callback runs, so that inside it RotateTo and LookAt are not refused and a
  // new walk gets its own clip and speed.
  Agent->isStopped = true;
  // The callback stays for the next walk or Reset; a copy is called, since it may begin a new walk.
  if (TargetReached callback = OnTargetReached) callback(Agent->HasPath(), Agent->PathStatus());
}

// Turning.

void Character::TurnTowards(engine::Vec3 eulerAngles, Callback callback) {
  // Ends a turn still under way, so that two never write the yaw at once.
  turning.Renew();
  const float start = Yaw();
  // From 350 to 10 degrees the turn is 20, not -340. At a RotationSpeed of 200 it takes 0.1
  // seconds and ends at yaw 370, which is the same heading as 10.
  const float turn = Turn(start, eulerAngles.y);
  // A RotationSpeed of zero or less turns at once instead of dividing by it.
  const float seconds = RotationSpeed > 0 ? std::abs(turn) / RotationSpeed : 0;
  engine::tween::Value(turning, 0, 1, seconds,
                       [this, start, turn](float t) { node->localEuler.y = start + turn * t; })
      .SetEase(engine::Ease::Linear)
      .OnComplete(turning, [callback = std::move(callback)] {
        if (callback) callback();
      });
}

void Character::RotateTo(engine::Vec3 eulerAngles, Callback callback) {
  // A walk steers the yaw itself, so a turn is refused meanwhile and its callback is not called.
  if (IsMoving()) return;
  TurnTowards(eulerAngles, std::move(callback));
}

void Character::LookAt(engine::Vec3 point, Callback callback) {
  if (IsMoving()) return;
  const engine::Vec3 toward = point - node->Position();
  // A point right above, below or at the character gives no direction. The callback still runs, so
  // that a chain of actions goes on.
  if (glm::length(engine::Vec2(toward.x, toward.z)) < 1e-4f) {
    if (callback) callback();
    return;
  }
  TurnTowards({0, glm::degrees(std::atan2(toward.x, toward.z)), 0}, std::move(callback));
}

void Character::Wave(Callback callback) {
  // The wave waits for the end of the turn, and the callback for the end of the wave.
  RotateTo({0, 90, 0}, [this, callback = std::move(callback)] { PlayAction("Wave", {}, callback); });
}

// Turns the body a little each frame toward where it is going, more slowly the closer it gets. The
// angle is in radians while the rate and yaw are in degrees, so the angle acts as a weight. Moving
// straight to its right at full length, the body has an angle of 1.57 and a rate of 360, about 565
// degrees a second or 9.4 in a frame of 1/60 second. Without movement the angle is 0 and the yaw
// stays.
void Character::RotateToMovementDirection(engine::Vec3 velocity) {
  if (glm::length(velocity) > 1) velocity = glm::normalize(velocity);
  const engine::Vec3 local = glm::inverse(engine::FromEuler({0, Yaw(), 0})) * velocity;
  const float angle = std::atan2(local.x, local.z);
  const float rate = engine::Lerp(360.f, 180.f, engine::Clamp01(local.z));
  node->localEuler.y += angle * rate * engine::Time::Delta();
}

// Animation.

bool Character::PlayAction(const std::string& animationName, std::optional<float> duration,
                           Callback onFinish) {
  const auto data = Resolve(animationName);
  // The checked access makes an animation without clips throw instead of reading past the list.
  const auto first = [&]() -> const CharacterAnimationClipData& { return data->Clips.at(0); };
  using Type = CharacterAnimationStateType;
  switch (data->StateType) {
    case Type::Loop: {
      ChangeClip(Type::Loop, first().AnimationClip);
      const auto loop = Behaviour<LoopState>();
      // Must come before the trigger, since LoopState looks at its duration on entry.
      if (duration) loop->SetDuration(*duration);
      loop->FinishCallback = std::move(onFinish);
      loop->RequiredItems = first().Items;
      Animator->SetTrigger("Loop");
      return true;
    }
    case Type::OneTime:
    case Type::SitOneTime: {
      ChangeClip(data->StateType, first().AnimationClip);
      const engine::Ref<GenericAnimationStateBehaviour> state =
          data->StateType == Type::OneTime
              ? engine::Ref<GenericAnimationStateBehaviour>(Behaviour<OneTimeState>())
              : engine::Ref<GenericAnimationStateBehaviour>(Behaviour<SitOneTimeState>());
      state->FinishCallback = std::move(onFinish);
      state->RequiredItems = first().Items;
      Animator->SetTrigger(engine::EnumName(data->StateType));
      return true;
    }
    case Type::SequenceEnter:
    case Type::SequenceExit: {
      if (data->Clips.size() < 2)
        throw std::runtime_error("A sequence needs two clips or more: " + animationName);
      // The clips take turns in two animator states. Of A, B, C and D, A goes into the enter state
      // and B into the exit state; when the enter state is left, C takes its place, and when the
      // exit state is left, D does.
      _sequenceQueue.assign(data->Clips.begin(), data->Clips.end());
      const auto enter = Behaviour<SequenceEnterState>();
      const auto exit = Behaviour<SequenceExitState>();
      ChangeClip(Type::SequenceEnter, _sequenceQueue.front().AnimationClip);
      enter->RequiredItems = _sequenceQueue.front().Items;
      _sequenceQueue.pop_front();
      ChangeClip(Type::SequenceExit, _sequenceQueue.front().AnimationClip);
      exit->RequiredItems = _sequenceQueue.front().Items;
      _sequenceQueue.pop_front();
      enter->FinishCallback = [this] { AdvanceSequence(CharacterAnimationStateType::SequenceEnter); };
      exit->FinishCallback = [this] { AdvanceSequence(CharacterAnimationStateType::SequenceExit); };
      sequenceEnd = onFinish;
      enter->SequenceEndFinishCallback = onFinish;
      exit->SequenceEndFinishCallback = onFinish;
      // The exit state is a kind of LoopState and can be timed; the enter state has no timer.
      if (duration) exit->SetDuration(*duration);
      Animator->SetTrigger(engine::EnumName(data->StateType));
      return true;
    }
    // Kinds such as Walk or Sit have their own methods and cannot be played as an action. The
    // finish callback is dropped, so callers have to look at the result.
    default:
      engine::Log::Error("Cannot found animation related to:" + animationName);
      return false;
  }
}

void Character::AdvanceSequence(CharacterAnimationStateType finished) {
  if (!_sequenceQueue.empty()) {
    // Copied, because removing the front entry would destroy what a reference points to.
    const CharacterAnimationClipData next = _sequenceQueue.front();
    _sequenceQueue.pop_front();
    // The next clip goes into the state just left, not into the one that takes over now.
    ChangeClip(finished, next.AnimationClip);
    const auto state = finished == CharacterAnimationStateType::SequenceEnter
                           ? engine::Ref<GenericAnimationStateBehaviour>(Behaviour<SequenceEnterState>())
                           : engine::Ref<GenericAnimationStateBehaviour>(Behaviour<SequenceExitState>());
    state->RequiredItems = next.Items;
    return;
  }
  // Emptied before the call, so that the other state, which also finds the queue empty when it is
  // left, does not report the end twice.
  if (Callback end = std::exchange(sequenceEnd, nullptr)) end();
  Animator->SetBool("SequenceEnter", false);
}

void Character::PlayShortAction() {
  const auto shortIdle = animations->GetRandomShortIdle(AnimationGroup, CharacterAnimationOverrides);
  if (!shortIdle || shortIdle->Clips.empty()) return;
  ChangeClip(CharacterAnimationStateType::ShortIdle, shortIdle->Clips.front().AnimationClip);
  Animator->SetTrigger("ShortIdle");
}

void Character::PlaySitAction(const std::string& animationName, Callback onFinish) {
  const auto data = Resolve(animationName);
  if (data->Clips.empty()) return;
  // The clip goes into the SitOneTime state whatever kind the data names, so that the character
  // stays seated.
  ChangeClip(CharacterAnimationStateType::SitOneTime, data->Clips.front().AnimationClip);
  Behaviour<SitOneTimeState>()->FinishCallback = std::move(onFinish);
  Animator->SetTrigger("SitOneTime");
}

void Character::StopAction() {
  // Cleared first, so that a sequence cut short here ends instead of loading its next clip.
  _sequenceQueue.clear();
  if (!Animator || Animator->IsIn("Idle")) return;
  Animator->SetTrigger("Stop");
  // Taken now by a state that answers it; cleared where none does, so that it never fires later.
  Animator->Update(0);
  Animator->ResetTrigger("Stop");
}

bool Character::IsIdle() const { return Animator && Animator->IsIn("Idle"); }

void Character::JumpToAnimation(const std::string& stateName) { Animator->Play(stateName); }

void Character::PlaySound(const std::string& soundId) {
  // A hidden character makes no sound, since Hide switches the renderer root off.
  if (RendererRoot && RendererRoot->IsActive() && sounds) sounds->PlaySound(soundId);
}

// Sitting.

void Character::ChangeSeat(engine::Vec3 seatPosition, engine::Vec3 seatEulerRotation) {
  // The yaw comes first, because the shift below runs along the new forward direction.
  node->localEuler = {0, seatEulerRotation.y, 0};
  node->SetPosition(seatPosition);
  if (SitPoint) {
    // The sit point lands on the seat; its sideways offset does not count.
    const engine::Vec3 forward = ForwardOf(Yaw());
    // With yaw 0, the seat at (0, 1, 0) and the sit point at (0.1, 0.5, 0.2) in the body, the node
    // goes to (0, 0.5, -0.2).
    node->SetPosition(node->Position() - engine::Vec3(0, SitPoint->localPosition.y, 0) -
                      forward * SitPoint->localPosition.z);
  }
}

void Character::Sit(engine::Vec3 seatPosition, engine::Vec3 seatEulerRotation,
                    const std::string& sitAnimation) {
  // Switched off before the move, so that the agent does not steer a body that belongs on a seat.
  if (Agent) Agent->SetEnabled(false);
  ChangeSeat(seatPosition, seatEulerRotation);
  const auto sit = Resolve(sitAnimation);
  if (!sit->Clips.empty()) ChangeClip(CharacterAnimationStateType::Sit, sit->Clips.front().AnimationClip);
  // Both walk flags are cleared, or an old walk request could pull the character out of the
  // sitting state.
  Animator->SetBool("StopWalk", false);
  Animator->SetBool("StartWalk", false);
  _sitting = true;
  Animator->Play("Sit");
}

void Character::Stand(engine::Vec3 standPosition) {
  // Moved before the agent is enabled, so that it starts from the standing place and not from the
  // seat.
  node->SetPosition(standPosition);
  Agent->SetEnabled(true);
  Agent->isStopped = true;
  _sitting = false;
  Animator->Play("Idle");
}

// Visibility.

void Character::Hide() {
  // Made transparent rather than closed, so that Show can bring back a line still being spoken.
  if (SpeechBalloon) SpeechBalloon->SetImageAlpha(0);
  if (_tipBalloon) _tipBalloon->SetVisible(false);
  if (RendererRoot) RendererRoot->SetActive(false);
}

void Character::Show() {
  if (SpeechBalloon) SpeechBalloon->SetImageAlpha(1);
  if (_tipBalloon) _tipBalloon->SetVisible(true);
  if (RendererRoot) RendererRoot->SetActive(true);
}

// Looks only at the root's own switch, the one Show and Hide set, and not at whether a parent is
// inactive.
bool Character::IsShown() const { return RendererRoot && RendererRoot->IsActiveSelf(); }

// Made on the first request and kept; null for a character without a template for it.
engine::Ref<TipBalloon> Character::GetTipBalloon() {
  if (!_tipBalloon && TipBalloonTemplate) {
    _tipBalloon = engine::Instantiate<TipBalloon>(TipBalloonTemplate, node);
    _tipBalloon->Init(this);
  }
  return _tipBalloon;
}

void Character::Reset(bool forceAnimatorReset) {
  // Dropped before Stop is called below, so that nobody takes the reset for an arrival.
  OnTargetReached = nullptr;
  // A walk asked for before the start goes too, as one whose walk state has not begun does.
  pendingWalk.reset();
  if (IsMoving()) Stop();
  turning.Renew();
  if (Animator) Animator->SetBool("StartWalk", false);
  // A seated character keeps its seat, pose and props unless forced; its walk, turn, speech and
  // routines end in either case.
  if (!_sitting || forceAnimatorReset) {
    if (_sitting) {
      // A forced reset takes the character off its seat, so the place it held is given up as well.
      if (const auto ai = GetAI()) ai->RemoveCurrentLocator();
    }
    if (Animator && animationReady) {
      for (const auto& [parameter, value] : Animator->ParameterValues()) Animator->SetFloat(parameter, 0);
      // A trigger fired but not yet taken would otherwise pull the character out of Idle again.
      for (const char* trigger :
           {"Loop", "OneTime", "SitOneTime", "SequenceEnter", "SequenceExit", "ShortIdle", "Stop"}) {
        Animator->ResetTrigger(trigger);
      }
      Animator->Play("Idle");
    }
    _sitting = false;
    if (CharacterItemController) CharacterItemController->HideAll();
  }
  if (SpeechBalloon) SpeechBalloon->Hide();
  // Ends a group of lines too: no further line follows the hidden one, and the group's callback is
  // not called.
  StopAllRoutines();
}

void Character::ShowSpeechBubbleGroup(std::vector<SpeechBubbleData> lines, Callback callback) {
  Run(SpeechGroup(std::move(lines), std::move(callback)));
}

// The lines are taken by value, because the routine goes on after its caller has returned.
engine::Routine Character::SpeechGroup(std::vector<SpeechBubbleData> lines, Callback callback) {
  for (const SpeechBubbleData& line : lines) {
    // Without a balloon the lines are skipped and the callback runs at once.
    if (!SpeechBalloon) break;
    // Shared with the balloon's callback, which may outlive this routine when Reset ends it.
    const auto done = std::make_shared<bool>(false);
    SpeechBalloon->Show(speeches ? speeches->Localize(line.Text) : line.Text, line.Duration,
                        [done] { *done = true; });
    co_await engine::Until([done] { return *done; });
  }
  if (callback) callback();
}

}  // namespace quimbrell
