/*
 * Takes one cutscene command from start to completion. Start resets the state and the promise,
 * then Dispatch picks the variant to run from the execution mode of the owning cutscene, and
 * Complete resolves the promise. The factory looks a maker up by command name and sets the record
 * and the owner before the command can start, because Dispatch uses the owner without a null
 * check.
 */
#include "story/cutscenes/CutsceneCommand.h"

#include "data/logs/LogManager.h"
#include "engine/animation/Tween.h"
#include "engine/base/Log.h"
#include "engine/injection/Container.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/cutscenes/CutsceneSkipButton.h"

namespace quimbrell {

namespace {
constexpr float promoSeconds = 0.1f;
}

CutsceneCommand::~CutsceneCommand() = default;

std::string CutsceneCommand::ToString() const { return CommandName() + " " + engine::EnumName(CurrentState); }

const std::string& CutsceneCommand::CommandName() const {
  // A static string, because the function returns a reference and needs something lasting to refer
  // to when there is no record.
  static const std::string none;
  return commandData ? commandData->commandName : none;
}

int CutsceneCommand::CommandId() const { return commandData ? commandData->id : -1; }

void CutsceneCommand::ExecutePromo() {
  engine::tween::DelayedCall(promoWait, promoSeconds, [this] { Complete(); }).SetUnscaled();
}

void CutsceneCommand::ExecuteMapPromo() { ExecutePromo(); }

CutsceneSkipButton* CutsceneCommand::SkipButton() const {
  if (!cutsceneManager) return nullptr;
  return cutsceneManager->cutsceneSkipButton.Get();
}

bool CutsceneCommand::IsHideSkipButton() const {
  return dynamic_cast<const INotSkipableCommand*>(this) != nullptr && !KeepsSkipButton();
}

void CutsceneCommand::Start() {
  // State and promise are set before Dispatch because a command may complete inside it. Set
  // afterwards, they would overwrite Completed and replace the promise just resolved.
  CurrentState = State::Started;
  OnCompleted = engine::Promise();
  LogState("Started");
  Dispatch();
}

void CutsceneCommand::Dispatch() {
  const bool isNotSkippable = dynamic_cast<INotSkipableCommand*>(this) != nullptr;
  switch (cutscene->executionMode) {
    case ExecutionMode::Normal:
      if (IsHideSkipButton()) {
        if (auto* button = SkipButton()) button->AddHideKey(CommandName());
      }
      return Execute();
    case ExecutionMode::Skip:
      if (!isNotSkippable) return ExecuteInstant();
      if (IsHideSkipButton()) {
        if (auto* button = SkipButton()) button->AddHideKey(CommandName());
      }
      // The mode belongs to the whole cutscene, so commands started later play normally too. It
      // changes before Execute so that a command completing inside that call passes the Normal
      // test in Complete and gives back its hide key.
      cutscene->executionMode = ExecutionMode::Normal;
      return Execute();
    case ExecutionMode::Startup:
      if (auto* startup = dynamic_cast<IExecuteOnStartup*>(this)) return startup->ExecuteStartup();
      return Complete();
    case ExecutionMode::Promo:
      return ExecutePromo();
    case ExecutionMode::MapPromo:
      return ExecuteMapPromo();
    default:
      return Execute();
  }
}

void CutsceneCommand::Complete() {
  if (CurrentState == State::Completed) return;
  if (cutscene && cutscene->executionMode == ExecutionMode::Normal && IsHideSkipButton()) {
    if (auto* button = SkipButton()) button->RemoveHideKey(CommandName());
  }
  // Marked completed before the promise resolves, so that a listener calling Complete again
  // returns at the first line.
  CurrentState = State::Completed;
  promoWait.Renew();
  LogState("Completed");
  if (OnCompleted.IsPending()) OnCompleted.Resolve();
}

void CutsceneCommand::LogState(const std::string& modeText) const {
  if (!cutsceneManager || !cutsceneManager->CutsceneLogs) return;
  if (cutscene && cutscene->executionMode == ExecutionMode::Idle) return;
  // Any text but "Started" is logged in red. The format indices are positional: {4} is this
  // colour, the last argument.
  const char* color = modeText == "Started" ? "green" : "red";
  LogManager::sendLogEvent(fmt::format("<color={4}>Command {0} {1} for cutscene {2}. Id:{3}</color>",
                                       modeText, CommandName(), cutsceneName, CommandId(), color));
}

CutsceneCommand::Factory::Factory(engine::Container& container) : container(&container) {}

CutsceneCommand::Factory::Factory() : container(engine::Container::Current()) {}

std::map<std::string, CutsceneCommand::Factory::Maker>& CutsceneCommand::Factory::Table() {
  // A local static is built on first use, so the table exists for registrations that run during
  // static initialization, whatever the order of the source files.
  static std::map<std::string, Maker> table;
  return table;
}

bool CutsceneCommand::Factory::Register(const std::string& name, Maker maker) {
  if (!Table().emplace(name, maker).second) throw engine::Error("Two cutscene commands are named {}", name);
  return true;
}

std::unique_ptr<CutsceneCommand> CutsceneCommand::Factory::Create(
    std::shared_ptr<const CutsceneCommandData> data, Cutscene& owner) {
  const auto found = Table().find(data->commandName);
  if (found == Table().end()) {
    throw engine::Error("Cutscene command implementation not found for {}", data->commandName);
  }
  std::unique_ptr<CutsceneCommand> command = found->second(*container);
  // The record is moved only after the lookup and the error text have used it. Reading the
  // parameters comes last, since it needs the record in place.
  command->commandData = std::move(data);
  command->cutscene = &owner;
  command->cutsceneName = owner.CutsceneName;
  if (ProcessCommandData) command->ProcessCommandData();
  return command;
}

}  // namespace quimbrell
