#pragma once

#include <functional>
#include <string>
#include <vector>

#include "characters/animation/CharacterAnimationData.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace quimbrell {

class Character;
class CharacterRendererController;

// What one state of a character's animator does as it is entered, played and left. The character adds one
// of each kind beside its animator, and sets their callbacks and props before it fires the state's trigger.
class GenericAnimationStateBehaviour : public engine::Component {
 public:
  // Called each time the state is left, also when another trigger cuts it short.
  std::function<void()> FinishCallback;
  std::vector<int> RequiredItems;
  CharacterAnimationStateType StateType = CharacterAnimationStateType::None;

  virtual void OnStateEnter();
  virtual void OnStateUpdate() {}
  virtual void OnStateExit();

 protected:
  // Only states that act while they play hear of every frame of them.
  virtual bool UpdatesEachFrame() const { return false; }
  void OnStart() override;
  void ShowItems();

  engine::Ref<Character> character;
  engine::Ref<CharacterRendererController> itemController;
  engine::Ref<engine::Animator> animator;
};

class OneTimeState : public GenericAnimationStateBehaviour {
 public:
  OneTimeState() { StateType = CharacterAnimationStateType::OneTime; }
};

class SitOneTimeState : public GenericAnimationStateBehaviour {
 public:
  SitOneTimeState() { StateType = CharacterAnimationStateType::SitOneTime; }
};

// Plays until "Stop", or for Duration once that is set.
class LoopState : public GenericAnimationStateBehaviour {
 public:
  LoopState() { StateType = CharacterAnimationStateType::Loop; }
  void SetDuration(float seconds);
  void OnStateEnter() override;
  void OnStateExit() override;
  virtual engine::Routine Loop(float seconds);

  float Duration = 0;
  std::string ExitParameter = "Stop";
  bool timed = false;

 private:
  engine::RoutineHandle running;
};

class SequenceEnterState : public GenericAnimationStateBehaviour {
 public:
  SequenceEnterState() { StateType = CharacterAnimationStateType::SequenceEnter; }
  std::function<void()> SequenceEndFinishCallback;
};

class SequenceExitState : public LoopState {
 public:
  SequenceExitState() { StateType = CharacterAnimationStateType::SequenceExit; }
  std::function<void()> SequenceEndFinishCallback;
};

// A seated customer now and then eats, talks or waves for the waiter.
class SitState : public GenericAnimationStateBehaviour {
 public:
  SitState() { StateType = CharacterAnimationStateType::Sit; }
  void OnStateEnter() override;
  void OnStateExit() override;
  const std::vector<std::string>& Variations() const { return _sitVariationTriggers; }

 private:
  engine::Routine Gestures();

  std::vector<std::string> _sitVariationTriggers;
  engine::RoutineHandle running;
};

// Lets the agent walk, turns the body toward where it goes, and stops at arrival.
class WalkState : public GenericAnimationStateBehaviour {
 public:
  WalkState() { StateType = CharacterAnimationStateType::Walk; }
  void OnStateEnter() override;
  void OnStateUpdate() override;
  void OnStateExit() override;

 protected:
  bool UpdatesEachFrame() const override { return true; }

 private:
  engine::Ref<engine::NavMeshAgent> _agent;
};

}  // namespace quimbrell
