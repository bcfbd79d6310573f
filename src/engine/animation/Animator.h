#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Clip.h"
#include "engine/scene/Node.h"

namespace engine {

// Plays a StateMachine on its node, with or without drawing: <Node component="Animator" machine="Popup"/>.
//
// A clip's events go to the Events function of every component on this node, each once and in order however
// long the frame. A handler may play another state, or deactivate or pool the node; the rest of the
// interrupted clip's events are then dropped. What one state animates and the next does not goes back to
// its authored value. Reactivating the node starts over from the default state with cleared parameters;
// disabling only the component freezes it.
class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  void Fields(Archive& a) override;

  // For an animator added by code. It starts over in the machine's default state.
  void SetMachine(std::shared_ptr<StateMachine> value);

  // Starts the state over and shows its pose at once. Nothing happens on an inactive node or for an
  // unknown state.
  void Play(std::string_view state, float normalizedTime = 0);
  // Advances now. A step of 0 takes pending transitions and shows the pose.
  void Update(float seconds);

  bool HasState(std::string_view state) const;
  std::string_view CurrentState() const;
  bool IsIn(std::string_view state) const { return CurrentState() == state; }
  float NormalizedTime() const;  // 1 at the clip's end; a loop counts on
  float StateLength() const;

  void SetSpeed(float value);
  void SetUnscaled(bool value) { unscaled = value; }

  // A trigger stays set until a transition takes it.
  void SetTrigger(std::string_view name) { SetParameter(name, 1, true); }
  void ResetTrigger(std::string_view name) { SetParameter(name, 0, true); }
  void SetBool(std::string_view name, bool value) { SetParameter(name, value, false); }
  void SetInt(std::string_view name, int value) { SetParameter(name, static_cast<float>(value), false); }
  void SetFloat(std::string_view name, float value) { SetParameter(name, value, false); }
  bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
  float GetFloat(std::string_view name) const;
  std::map<std::string, float> ParameterValues() const;  // but for the triggers

  // For this instance only; null takes the override away. A state's own clip is named as the state.
  void OverrideClip(std::string_view original, std::shared_ptr<Clip> replacement);

  // The tracks that find no field under this node, for the packer to refuse.
  std::vector<std::string> UnboundTracks();

  // State behaviours. Entered comes with the first step in the state, and Exited also on interruption
  // (but not when the node is deactivated). Each gets the state's name.
  Event<const std::string&> stateEntered;
  Event<const std::string&> stateUpdated;
  Event<const std::string&> stateExited;

 private:
  friend struct AnimatorSystem;
  struct Property;
  struct Parameter {
    float value = 0;
    bool isTrigger = false;
  };
  using State = StateMachine::State;

  void OnEnable() override;
  void OnDisable() override;

  bool EnsureStarted();
  void Enter(const State& next, float normalizedTime);
  bool AnnounceEntry();
  bool TakeTransition(bool isAtEnd);
  bool Holds(const std::string& condition) const;
  bool SendEventsUpTo(float clipTime);
  void Advance(float seconds);
  void Wake();

  const std::vector<int>& PropertiesOf(const Clip& bound);
  int Bind(const Clip::Track& track);
  void ShowPose(float clipTime);
  void SetParameter(std::string_view name, float value, bool isTrigger);

  std::shared_ptr<StateMachine> machine;
  float speed = 1;
  bool unscaled = false;
  std::map<std::string, std::shared_ptr<Clip>, std::less<>> overrides;
  std::unordered_set<std::shared_ptr<Asset>> retired;  // replaced, but the tables below may point into them
  std::map<std::string, Parameter, std::less<>> parameters;

  std::vector<std::unique_ptr<Property>> properties;
  std::map<const Clip*, std::vector<int>> clipProperties;  // a property for each track; -1 for none

  const State* state = nullptr;
  std::shared_ptr<Clip> clip;
  const std::vector<int>* clipIndices = nullptr;  // the clip's entry in clipProperties, looked up once
  float time = 0;                                 // within the current loop
  int loops = 0;
  std::size_t nextEvent = 0;
  int epoch = 0;  // changes when the state is left, so that code which called out can tell
  bool needsRestart = true;
  bool isEntryAnnounced = false;
  bool isResting = false;
  bool isListed = false;
};

}  // namespace engine
