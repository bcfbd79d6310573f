/*
 * Ties code to the states of a character's animator. On start each behaviour subscribes to the
 * animator's events and answers those that carry the enum name of its own StateType. Entering a
 * state shows its props and leaving it runs the finish callback; the loop and sit states also run
 * a routine between the two, and the walk state steers the agent each frame.
 */
#include "characters/character/AnimationStates.h"

#include "characters/ai/CharacterAI.h"
#include "characters/character/Character.h"
#include "characters/character/CharacterRendererController.h"
#include "characters/customers/CustomerAI.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/world/NavMeshAgent.h"

namespace quimbrell {

ENGINE_COMPONENT(OneTimeState);
ENGINE_COMPONENT(SitOneTimeState);
ENGINE_COMPONENT(LoopState);
ENGINE_COMPONENT(SequenceEnterState);
ENGINE_COMPONENT(SequenceExitState);
ENGINE_COMPONENT(SitState);
ENGINE_COMPONENT(WalkState);

void GenericAnimationStateBehaviour::OnStart() {
  character = node->Get<Character>();
  animator = node->Get<engine::Animator>();
  if (character) itemController = character->CharacterItemController;
  if (!animator) return;
  // The name is fixed here, so StateType must be set before the start, as the constructors do.
  const std::string state = engine::EnumName(StateType);
  animator->stateEntered.Subscribe(this, [this, state](const std::string& name) {
    if (name == state) OnStateEnter();
  });
  if (UpdatesEachFrame()) {
    animator->stateUpdated.Subscribe(this, [this, state](const std::string& name) {
      if (name == state) OnStateUpdate();
    });
  }
  animator->stateExited.Subscribe(this, [this, state](const std::string& name) {
    if (name == state) OnStateExit();
  });
}

void GenericAnimationStateBehaviour::ShowItems() {
  if (!itemController) return;
  itemController->HideAll();
  for (const int item : RequiredItems) itemController->ShowItem(item);
}

void GenericAnimationStateBehaviour::OnStateEnter() { ShowItems(); }

void GenericAnimationStateBehaviour::OnStateExit() {
  if (FinishCallback) {
    const auto callback = FinishCallback;  // it stays set; a copy may set another meanwhile
    callback();
  }
}

// Call it before the state is entered, since only the entry starts the timer.
void LoopState::SetDuration(float seconds) {
  Duration = seconds;
  timed = true;
}

void LoopState::OnStateEnter() {
  GenericAnimationStateBehaviour::OnStateEnter();
  if (timed && character) running = character->Run(Loop(Duration));
}

engine::Routine LoopState::Loop(float seconds) {
  co_await engine::Seconds(seconds);
  if (character->LogEnabled) engine::Log::Info(character->node->name + " timed animation finish.");
  animator->SetTrigger(ExitParameter);
  // Once the time is up, a later loop plays untimed unless a new duration is set.
  timed = false;
}

void LoopState::OnStateExit() {
  GenericAnimationStateBehaviour::OnStateExit();
  running.Stop();
}

void SitState::OnStateEnter() {
  GenericAnimationStateBehaviour::OnStateEnter();
  const auto customer = node->Get<CustomerAI>();
  if (!customer || !character) return;
  // Rebuilt on every entry, so that a dish that appeared since weighs in at once.
  _sitVariationTriggers.clear();
  // Repeated entries serve as weights. With a dish and company the list holds six: eating has
  // three chances in six, talking two and raising a hand one. Alone without a dish, only the
  // raised hand is left.
  if (customer->HasDish()) _sitVariationTriggers.insert(_sitVariationTriggers.end(), 3, "SitEat");
  if (customer->IsInGroup()) _sitVariationTriggers.insert(_sitVariationTriggers.end(), 2, "SitSpeak");
  _sitVariationTriggers.push_back("SitHandRaise");
  running = character->Run(Gestures());
}

engine::Routine SitState::Gestures() {
  while (!_sitVariationTriggers.empty()) {
    // The wait comes first, so nobody gestures the moment they sit down.
    co_await engine::Seconds(engine::Random::Cosmetic().Range(5, 30));
    const auto& gesture = _sitVariationTriggers[engine::Random::Cosmetic().Range(
        0, static_cast<int>(_sitVariationTriggers.size()))];
    character->PlaySitAction(gesture);
  }
}

void SitState::OnStateExit() {
  GenericAnimationStateBehaviour::OnStateExit();
  running.Stop();
}

void WalkState::OnStateEnter() {
  if (!character) return;
  _agent = character->Agent;
  animator->SetBool("StartWalk", false);  // taken, as a trigger would be
  // Only now may the agent move, so the body does not slide along before the walk animation
  // begins.
  if (_agent) _agent->isStopped = false;
  ShowItems();
}

void WalkState::OnStateUpdate() {
  if (!_agent || !_agent->IsEnabled() || _agent->isStopped) return;
  // Faster time covers more ground per frame, so the tolerance grows with it: 0.1 at scale 1, 0.3
  // at scale 3.
  _agent->stoppingDistance = engine::Time::Scale() / 10;
  // An agent without a path has no distance left to measure, and its remaining distance reads as endless:
  // a walk that found no path ends here, as one cut short, rather than walking on the spot for ever.
  const bool noPath = !_agent->HasPath() && !_agent->PathPending();
  if (!noPath && _agent->RemainingDistance() - _agent->stoppingDistance > 0) {
    character->RotateToMovementDirection(_agent->DesiredVelocity());
    return;
  }
  if (!_agent->HasPath() || _agent->PathPending()) {
    if (_agent->PathPending()) {
      if (character->LogEnabled) engine::Log::Info(character->node->name + " path pending.");
      return;
    }
    // The walk still ends through Stop below, whose callback then hears that there is no path.
    engine::Log::Error(character->node->name + " path terminated early.");
  }
  character->Stop();
}

// Cleared on leaving, or the next walk would find it set and end at once.
void WalkState::OnStateExit() { animator->SetBool("StopWalk", false); }

}  // namespace quimbrell
