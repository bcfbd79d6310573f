/*
 * Runs a cutscene's commands to the end, either in list order or as their requirements are met.
 * Start wakes the commands and makes the first check; each command that completes triggers
 * CheckForCommandTrigger again, which starts what is ready or ends the run. Command states carry
 * the progress: Idle, then Inited once chosen, Started and Completed. Errors are logged and do not
 * stop the run.
 */
#include "story/cutscenes/Cutscene.h"

#include <algorithm>

#include "data/logs/LogManager.h"
#include "engine/base/Log.h"
#include "story/cutscenes/CutsceneData.h"

namespace quimbrell {

namespace {

// An exception_ptr can be read only by throwing it again. A null pointer, or something thrown that
// is not a std::exception, gives the fallback text.
std::string Describe(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown error";
}

}  // namespace

Cutscene::Cutscene(std::string name, int id) : CutsceneName(std::move(name)), CutseneId(id) {}

Cutscene::~Cutscene() = default;

engine::Promise Cutscene::Start() {
  OnComplete = engine::Promise();
  CurrentState = State::Started;
  if (executionMode != ExecutionMode::Startup) {
    for (const auto& command : commandList) {
      // Caught for each command separately, so one failure does not keep the rest from being
      // woken.
      try {
        command->Awake();
      } catch (...) {
        OnRejected(std::current_exception());
      }
    }
  }
  CheckForCommandTrigger();
  return OnComplete;
}

void Cutscene::Pause() {
  if (CurrentState == State::Started) CurrentState = State::Paused;
}

void Cutscene::Resume() {
  if (CurrentState != State::Paused) return;
  CurrentState = State::Started;
  // Commands that completed during the pause triggered nothing, because the check returns early
  // while paused, so it is made again here.
  CheckForCommandTrigger();
}

void Cutscene::Skip() {
  executionMode = ExecutionMode::Skip;
  // Those running now; what starts while they finish follows the mode.
  std::vector<CutsceneCommand*> running;
  for (const auto& command : commandList) {
    if (command->CurrentState == CutsceneCommand::State::Started) running.push_back(command.get());
  }
  for (CutsceneCommand* command : running) {
    // The state is read again because skipping an earlier command may already have ended this one.
    if (command->CurrentState == CutsceneCommand::State::Started) command->Skip();
  }
}

void Cutscene::Complete() {
  // A paused run cannot end; the check made by Resume ends it later. A second call after the end
  // does nothing.
  if (CurrentState == State::Paused || CurrentState == State::Completed) return;
  CurrentState = State::Completed;
  if (OnComplete.IsPending()) OnComplete.Resolve();
}

void Cutscene::CheckForCommandTrigger() {
  if (CurrentState == State::Paused || CurrentState == State::Completed) return;
  const std::vector<CutsceneCommand*> next = GetNextCommands();
  if (!next.empty()) {
    for (CutsceneCommand* command : next) StartCommand(*command);
    return;
  }
  using CommandState = CutsceneCommand::State;
  const auto isIn = [this](CommandState state) {
    return std::ranges::any_of(commandList,
                               [state](const auto& command) { return command->CurrentState == state; });
  };
  // An empty list has no command in any of these states, so it completes at once and Start returns
  // a promise that is already resolved.
  if (!isIn(CommandState::Idle) && !isIn(CommandState::Inited) && !isIn(CommandState::Started)) {
    Complete();
  } else if (isIn(CommandState::Idle) && !isIn(CommandState::Inited) && !isIn(CommandState::Started)) {
    // What is left can never become ready (a requirement cycle, or an id that no command has): rather than
    // hold the story for ever, the run ends here.
    LogManager::sendLogErrorEvent(
        "Cutscene " + CutsceneName + " has commands that can never start; it ends here", LogPriority::HIGH,
        "Cutscene", "CheckForCommandTrigger");
    Complete();
  }
}

void Cutscene::StartCommand(CutsceneCommand& command) {
  // A command whose start raises (a missing item or animation, say) is logged and counted as done, so that
  // the run, and with it the story and the start-up replay, goes on.
  bool raised = false;
  try {
    command.Start();
  } catch (...) {
    raised = true;
    OnRejected(std::current_exception());
  }
  command.OnCompleted.Then(this, [this] { CheckForCommandTrigger(); })
      .Catch(this, [this](std::exception_ptr error) { OnRejected(error); });
  // Done after the handlers are attached, so that a failed command leads on to the next ones just
  // as a finished one does.
  if (raised) command.Complete();
}

std::vector<CutsceneCommand*> Cutscene::GetNextCommands() {
  std::vector<CutsceneCommand*> next;
  // One requirement anywhere changes the rule for the whole list. If only 3 requires 1, commands 1
  // and 2 start together and 3 follows 1; with no requirements at all, just the first idle command
  // is returned.
  const bool usesRequirements = std::ranges::any_of(
      commandList, [](const auto& command) { return !command->Data().requirements.empty(); });
  for (const auto& command : commandList) {
    if (command->CurrentState != CutsceneCommand::State::Idle) continue;
    if (!usesRequirements) {
      command->CurrentState = CutsceneCommand::State::Inited;
      return {command.get()};
    }
    bool ready = true;
    for (const int id : command->Data().requirements) {
      const auto required =
          std::ranges::find_if(commandList, [id](const auto& c) { return c->CommandId() == id; });
      if (required == commandList.end()) {
        LogManager::sendLogErrorEvent("Couldn't find cutscene command:" + std::to_string(id));
        ready = false;
      } else if ((*required)->CurrentState != CutsceneCommand::State::Completed) {
        ready = false;
      }
    }
    if (ready) next.push_back(command.get());
  }
  // Marked before any of them starts: if the first completes at once, the nested check neither
  // picks the second again nor takes the run for stuck.
  for (CutsceneCommand* command : next) command->CurrentState = CutsceneCommand::State::Inited;
  return next;
}

void Cutscene::OnRejected(const std::exception_ptr& error) {
  LogManager::sendLogErrorEvent(
      "Cutscene Promise Catch: " + CutsceneName + "\nError.Message : " + Describe(error) + " stack : ",
      LogPriority::HIGH, "Cutscene", "OnRejected");
}

}  // namespace quimbrell
