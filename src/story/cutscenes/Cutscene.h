#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Lifetime.h"
#include "engine/signals/Promise.h"
#include "story/cutscenes/CutsceneCommand.h"

namespace quimbrell {

// One run of a cutscene record, never reused. Commands run one after another in list order, or, when
// some record lists requirements, each as soon as the commands it requires have completed.
//
// The start-up replay (of the area loader) builds completed cutscenes with the factory's
// ProcessCommandData off, sets executionMode to Startup and calls Start directly.
class Cutscene : public engine::Object {
 public:
  ENGINE_NESTED_ENUM(State, Idle, Started, Paused, Completed);

  Cutscene(std::string name, int id);
  ~Cutscene() override;

  // Resolves when every command has completed; already resolved when all completed inside the call.
  engine::Promise Start();
  // Running commands go on, but nothing starts and the run cannot complete until Resume.
  void Pause();
  void Resume();
  // Fast-forwards up to the next command that cannot be skipped.
  void Skip();
  // Ends the run now, whatever its commands' states, unless paused.
  void Complete();
  // One trigger pass; also run after every command completes.
  void CheckForCommandTrigger();

  State CurrentState = State::Idle;
  std::string CutsceneName;
  int CutseneId = 0;
  ExecutionMode executionMode = ExecutionMode::Normal;
  std::vector<std::unique_ptr<CutsceneCommand>> commandList;
  engine::Promise OnComplete;

 private:
  std::vector<CutsceneCommand*> GetNextCommands();
  void OnRejected(const std::exception_ptr& error);
  void StartCommand(CutsceneCommand& command);
};

}  // namespace quimbrell
