#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/ai/CharacterAI.h"
#include "engine/input/PointerHandlers.h"

namespace quimbrell {

class CharacterManager;
class Cutscene;
class ExtendedQuestManager;
class IdleManager;
class LocatorLoader;
struct IdleData;

// A story character between the story's cutscenes: it plays idle scenes one after another, and a tap plays
// a click scene. A story cutscene or the skin picker stops the chain; the story's next free moment, or the
// picker's end, starts it again.
class CutsceneAI : public CharacterAI, public engine::PressHandler {
 public:
  void Fields(engine::Archive& a) override;

  void StartWorking();
  // Nothing while an idle runs: the chain goes on by itself.
  void Work();
  void Stop();
  void Exit();
  bool IsLeaving() const { return leaving; }
  const std::shared_ptr<Cutscene>& CurrentIdle() const { return _cutscene; }
  void OnPointerClick(const engine::PointerEvent& event) override;

  bool LeaveOnNothingToDo = false;
  bool ListenMouseClicks = true;
  std::vector<const IdleData*> IdleHistory;

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnSkinSelection(const SkinSelectionSignal& signal) override;
  void OnCutscene(const CutsceneSignal& signal) override;

 private:
  engine::Routine NextFrame();
  engine::Routine WorkWhenNoCutscene();
  bool IsIdleRunning() const;

  engine::Inject<CharacterManager> characterManager;
  engine::Inject<IdleManager> idleManager;
  engine::InjectOptional<LocatorLoader> locatorLoader;
  engine::InjectOptional<ExtendedQuestManager> storyQuests;

  std::string _cutsceneName;
  std::shared_ptr<Cutscene> _cutscene;
  std::shared_ptr<Cutscene> _clickCutscene;
  std::vector<engine::Ref<MapLocatorGroupComponent>> _spawnLocators;
  engine::RoutineHandle pending;       // the next Work, a frame after an idle completes
  engine::RoutineHandle waitingStart;  // the first Work, once the cutscene that the café opened with is over
  engine::Lifetime chain;
  bool leaving = false;
};

// A standing story character now and then fidgets: every 10 to 19 seconds of game time, a short idle.
class IdleState : public engine::Component {
 private:
  void OnStart() override;
  void OnEnter();
  void OnUpdate() override;

  engine::Ref<Character> character;
  bool inIdle = false;
  float _stateEnterTime = 0;
  float _lastPlayTime = 0;
  float _nextPlayTime = -1;
  float _enterDelay = 5;
};

// Switches the animator off in one named state and on in every other.
class IdleCullingStateBehaviour : public engine::Component {
 public:
  void Fields(engine::Archive& a) override { a("cullingStateName", cullingStateName); }
  std::string cullingStateName;

 private:
  void OnStart() override;
};

}  // namespace quimbrell
