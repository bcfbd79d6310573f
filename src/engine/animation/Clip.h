#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/content/Asset.h"

namespace engine {

// Keyed fields and timed events.
//
//   <Clip name="Pop" length="0.3" loop="false">                  the length defaults to the last key or event
//     <Track target="Body/Icon" field="scale" ease="OutQuad" keys="0: 1; 0.1: 1.3 0.8; 0.3: 1 @OutBack"/>
//     <Event time="0.2" name="OnStartFall" number="1"/>
//   </Clip>
//
// The target is found as by Node::FindDeep; none means the animator's own node. The field is the node's or
// a component's ("tint", "Image.tint"), or one part of it ("position.y", "tint.a"). Floats, vectors and
// colours blend, by the ease of the key being approached (default: the track's, else Linear). Any other
// field (active, sprite, order, text) takes each key's value as it is passed.
class Clip : public Asset {
 public:
  struct Key {
    float time;
    Ease ease;
    Json value;    // as authored
    Vec4 numbers;  // the same, when it is numbers or a colour
    int count;     // how many of those were given
  };

  struct Track {
    void Fields(Archive& a);

    std::string target;
    std::string field;
    Ease ease = Ease::Linear;
    std::string text;
    std::vector<Key> keys;
  };

  struct TimedEvent {
    void Fields(Archive& a);

    float time = 0;
    std::string name;
    int number = 0;
  };

  void Fields(Archive& a) override;
  void OnLoaded() override;

  float length = 0;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<TimedEvent> events;  // in order of time
};

// A state machine over clips. Its first state is the default one.
//
//   <StateMachine name="Popup">
//     <State name="Enter" clip="PopupEnter" next="Idle" speed="1"/>      next: where to go at the clip's end
//     <State name="Idle" loop="true"> <Track .../> </State>              a state may hold its own clip, or
//     none <State name="Walk"> <Transition to="Idle" when="!walking" atEnd="true"/> </State> <Transition
//     to="Exit" when="Exit"/>                                from any state
//   </StateMachine>
//
// Conditions are words that must all hold: "name" (a trigger or bool), "!name", "n=2", "n!=2", "v>0.1",
// "v<1".
class StateMachine : public Asset {
 public:
  struct Transition {
    void Fields(Archive& a);

    std::string to;
    std::vector<std::string> when;
    bool atEnd = false;
  };

  struct State {
    void Fields(Archive& a);

    std::string name;
    std::shared_ptr<Clip> clip;  // never null once loaded
    std::shared_ptr<Clip> ownClip = std::make_shared<Clip>();
    float speed = 1;
    std::string next;
    std::vector<Transition> transitions;
  };

  void Fields(Archive& a) override;
  void OnLoaded() override;

  const State* Find(std::string_view name) const;

  std::vector<State> states;
  std::vector<Transition> anyStateTransitions;
};

}  // namespace engine
