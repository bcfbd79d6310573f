/*
 * Builds cutscenes from their catalogue records and plays them one at a time. A play request finds
 * the record, has the command factory turn its data into a Cutscene, makes that the current one
 * and starts it; a completion callback later clears it and signals the end. Pausing, resuming,
 * skipping and the state listings work on that same current cutscene. The names under construction
 * are tracked separately, so that a build which comes back to itself is cut short. The two
 * validation methods walk the catalogue and build without playing, and they log what fails.
 */
#include "story/cutscenes/CutsceneManager.h"

#include "story/balloons/SpeechManager.h"

#include <algorithm>

#include "characters/animation/CharacterAnimationManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "engine/FrameRecorder.h"
#include "engine/base/Log.h"
#include "engine/injection/Container.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/cutscenes/CutsceneSkipButton.h"

namespace quimbrell {

namespace {

// GetCutsceneDataList returns a reference, so it needs a list that outlives the call when there is
// no collection.
const std::vector<std::shared_ptr<CutsceneData>> noCutscenes;

// Turns the factory's parameter reading off for as long as it lives.
struct WithoutParameters {
  // The flag is static and shared by every factory. Keeping the earlier value, instead of assuming
  // true, lets these guards nest, and the destructor restores it on an exception too.
  WithoutParameters() : before(std::exchange(CutsceneCommand::Factory::ProcessCommandData, false)) {}
  ~WithoutParameters() { CutsceneCommand::Factory::ProcessCommandData = before; }
  bool before;
};

}  // namespace

ENGINE_COMPONENT(CutsceneManager);

// Waits for the cutscene catalogue, and for the speeches only where a speech manager is bound.
bool CutsceneManager::CanInitialize() const {
  // The speech commands look their balloon lines up as they are built.
  return BaseManager::CanInitialize() && _cutsceneDataManager->IsReady() &&
         (!_speeches || _speeches->IsReady());
}

engine::Routine CutsceneManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

engine::Promise CutsceneManager::PlayCutsceneByName(const std::string& cutsceneName) {
  const auto record = GetCutsceneDataByName(cutsceneName);
  if (!record) {
    LogManager::sendLogWarningEvent("Could not find cutscene named:" + cutsceneName);
    return engine::Promise::Resolved();
  }
  return PlayCutsceneByData(record);
}

engine::Promise CutsceneManager::PlayCutsceneById(int cutsceneId) {
  const auto record = GetCutsceneDataById(cutsceneId);
  if (!record) {
    LogManager::sendLogWarningEvent("Could not find cutscene id:" + std::to_string(cutsceneId));
    return engine::Promise::Resolved();
  }
  return PlayCutsceneByData(record);
}

// The build comes before the check for a current cutscene. A request that is then rejected has
// still been built, and an error of building is thrown from this call, not delivered through the
// promise.
engine::Promise CutsceneManager::PlayCutsceneByData(std::shared_ptr<const CutsceneData> record) {
  return Play(CreateCutscene(std::move(record)));
}

engine::Promise CutsceneManager::Play(std::shared_ptr<Cutscene> cutscene) {
  // When a cutscene is already current, the new one is dropped and StartCutscene rejects the
  // request, because the running or paused one is no longer Idle.
  if (!currentCutscene) {
    currentCutscene = cutscene;
    // This is the name that PlayLastCutscene replays; SetCutscene leaves it as it was.
    DebugCurrentCutsceneName = cutscene->CutsceneName;
  }
  return StartCutscene();
}

std::shared_ptr<Cutscene> CutsceneManager::GetCutscene(const std::string& cutsceneName) {
  return BuildUnlessBeingBuilt(GetCutsceneDataByName(cutsceneName));
}

std::shared_ptr<Cutscene> CutsceneManager::GetCutsceneById(int cutsceneId) {
  // The record of that id itself: a later record of a name taken already is found by its id alone.
  return BuildUnlessBeingBuilt(GetCutsceneDataById(cutsceneId));
}

std::shared_ptr<Cutscene> CutsceneManager::BuildUnlessBeingBuilt(std::shared_ptr<const CutsceneData> record) {
  if (!record) return nullptr;
  // If A is being built, with B inside it, the list is {A, B}. A request for A from within B finds
  // the name and gets null, which ends the recursion.
  if (std::ranges::find(building, record->name) != building.end()) {
    LogManager::sendLogErrorEvent("Cutscene " + record->name + " reaches itself while it is built; left out",
                                  LogPriority::HIGH, "CutsceneManager", "GetCutscene");
    return nullptr;
  }
  return CreateCutscene(std::move(record));
}

// Goes straight to the build, without the check for a name that is being built already.
std::shared_ptr<Cutscene> CutsceneManager::GetCutsceneByData(std::shared_ptr<const CutsceneData> record) {
  return CreateCutscene(std::move(record));
}

// The record must not be null. The commands are created in the order of the record's data, and
// each receives the cutscene it belongs to, which at that point holds only the commands before it.
std::shared_ptr<Cutscene> CutsceneManager::CreateCutscene(std::shared_ptr<const CutsceneData> record) {
  const engine::FrameRecorder::Scope scope("cutscene build");
  // Made on the first build and then reused, with the container of this manager's node.
  if (!_cutsceneCommandFactory)
    _cutsceneCommandFactory = std::make_unique<CutsceneCommand::Factory>(*node->GetContainer());
  auto cutscene = std::make_shared<Cutscene>(record->name, record->id);
  // Pushed before any command is created, because creating one may ask for a sub-cutscene and the
  // check has to see this name by then.
  building.push_back(record->name);
  try {
    for (const auto& command : record->data)
      cutscene->commandList.push_back(_cutsceneCommandFactory->Create(command, *cutscene));
  } catch (...) {
    // A name left behind after a failed build would make every later GetCutscene for it return
    // null.
    building.pop_back();
    throw;
  }
  building.pop_back();
  return cutscene;
}

const std::vector<std::shared_ptr<CutsceneData>>& CutsceneManager::GetCutsceneDataList() const {
  const auto& collection = _cutsceneDataManager->GetCollection();
  return collection ? collection->Cutscenes : noCutscenes;
}

std::shared_ptr<const CutsceneData> CutsceneManager::GetCutsceneDataByName(const std::string& name) const {
  const auto& collection = _cutsceneDataManager->GetCollection();
  return collection ? collection->GetCutsceneDataByName(name) : nullptr;
}

std::shared_ptr<const CutsceneData> CutsceneManager::GetCutsceneDataById(int id) const {
  const auto& collection = _cutsceneDataManager->GetCollection();
  return collection ? collection->GetCutsceneDataById(id) : nullptr;
}

// Only makes the cutscene current; StartCutscene has to follow to run it. On false the current one
// is untouched.
bool CutsceneManager::SetCutscene(std::shared_ptr<Cutscene> cutscene) {
  if (currentCutscene) return false;
  currentCutscene = std::move(cutscene);
  return true;
}

engine::Promise CutsceneManager::StartCutscene() {
  const engine::FrameRecorder::Scope scope("cutscene start");
  // A Cutscene object starts from Idle only, so playing the same story again takes a newly built
  // one.
  if (!currentCutscene || currentCutscene->CurrentState != Cutscene::State::Idle) {
    return engine::Promise::Rejected(std::make_exception_ptr(
        engine::Error("CutsceneManager.StartCutscene Current CutsceneState is not Idle")));
  }
  // A hold of its own keeps this run alive through the signal and the start, whatever happens to
  // currentCutscene meanwhile.
  const std::shared_ptr<Cutscene> cutscene = currentCutscene;
  LogManager::sendLogEvent("CutsceneManager cutscene started : " + cutscene->CutsceneName);
  // Fired before Start, so listeners have reacted by the time the first command runs.
  _signalBus->Fire(CutsceneSignal{.IsStarted = true});
  const engine::Promise completion = cutscene->Start();
  // Attached first, so it runs before whatever the caller attaches: they find no cutscene current.
  // Weakly: the run holds its own completion, so a strong hold here would keep it for ever.
  completion.Then(this, [this, weak = std::weak_ptr(cutscene)] {
    // Ignores the end of a run that is no longer the current one. If the run itself is gone,
    // lock() gives null, which cannot equal the non-null current cutscene.
    if (!currentCutscene || currentCutscene != weak.lock()) return;
    LogManager::sendLogEvent("CutScene Completed");
    // Cleared before the signal, so a listener that asks finds no cutscene running and may start
    // the next one.
    completedCutscene = std::exchange(currentCutscene, nullptr);
    _signalBus->Fire(CutsceneSignal{.IsStarted = false});
  });
  return completion;
}

void CutsceneManager::SkipCutscene() {
  if (!currentCutscene) return;
  // Logged first, because skipping can complete the run and leave currentCutscene null.
  LogManager::LogAction(LogConstants::CUTSCENE_SKIP, currentCutscene->CutseneId, {}, {}, 0,
                        LogPriority::NORMAL);
  // Nothing is cleared here: the callback attached in StartCutscene does that once the run
  // completes.
  currentCutscene->Skip();
}

// Pauses only a started cutscene; the result tells the caller whether there is something to
// resume.
bool CutsceneManager::PauseCutscene() {
  if (!currentCutscene || currentCutscene->CurrentState != Cutscene::State::Started) return false;
  LogManager::sendLogEvent("CutsceneManager cutscene paused : " + currentCutscene->CutsceneName);
  currentCutscene->Pause();
  return true;
}

void CutsceneManager::ResumeCutscene() {
  if (!currentCutscene || currentCutscene->CurrentState != Cutscene::State::Paused) return;
  LogManager::sendLogEvent("CutsceneManager cutscene resumed : " + currentCutscene->CutsceneName);
  currentCutscene->Resume();
}

void CutsceneManager::PlayLastCutscene() {
  // The empty Catch absorbs the rejection that comes while another cutscene is current.
  PlayCutsceneByName(DebugCurrentCutsceneName).Catch(this, [](std::exception_ptr) {});
}

void CutsceneManager::ParseValidation() {
  // With parameter reading off, the build below only creates the commands. Their parameters are
  // read one by one afterwards, so each failure can be logged with its command's id and name.
  const WithoutParameters off;
  for (const auto& record : GetCutsceneDataList()) {
    if (record->status == "0") continue;
    std::shared_ptr<Cutscene> cutscene;
    try {
      cutscene = CreateCutscene(record);
    } catch (const std::exception& error) {
      LogManager::sendLogErrorEvent(record->name + " failed to build.\n" + error.what());
      continue;
    }
    for (const auto& command : cutscene->commandList) {
      // Caught per command, so one bad command does not hide the errors of those after it.
      try {
        command->ProcessCommandData();
      } catch (const std::exception& error) {
        LogManager::sendLogErrorEvent(record->name + " id:" + std::to_string(command->CommandId()) +
                                      " command:" + command->CommandName() +
                                      " failed to process validation.\n" + error.what());
      }
    }
  }
}

// Checks each record in three steps and stops at its first finding: duplicate ids, then
// requirements that cannot be met, then the build. A record with several problems shows the next
// one only after the first is solved.
void CutsceneManager::RequirementValidation() {
  const WithoutParameters off;
  for (const auto& record : GetCutsceneDataList()) {
    if (record->status == "0") continue;
    // Duplicate ids are reported only for records that use requirements.
    if (record->IsUsesRequirements() && record->HasDuplicateIds()) {
      LogManager::sendLogErrorEvent(record->name + " has duplicate id's.");
      continue;
    }
    if (record->HasInvalidRequirements()) {
      LogManager::sendLogErrorEvent(record->name + " cannot complete their requirements.");
      continue;
    }
    try {
      // The result is thrown away; all that matters is whether building throws.
      CreateCutscene(record);
    } catch (const std::exception& error) {
      LogManager::sendLogErrorEvent(record->name + " failed to build.\n" + error.what());
    }
  }
}

// Starts from every animation name outside the idle and sit states, then strikes out those that a
// catalogue command names. With "Wave" and "Jump" collected and one command that plays "Wave", the
// report reads "Count:1" and then "Jump".
void CutsceneManager::FindUnUsedAnimationCommands() {
  const engine::InjectOptional<CharacterAnimationManager> animations;
  if (!animations || !animations->Collection()) return;
  std::vector<std::string> unused;
  for (const CharacterAnimationData& animation : animations->Collection()->CharacterAnimationData) {
    using enum CharacterAnimationStateType;
    if (animation.StateType == ShortIdle || animation.StateType == Idle || animation.StateType == Sit)
      continue;
    // Several animations may share a name; it is listed and counted once.
    if (std::ranges::find(unused, animation.AnimationName) == unused.end())
      unused.push_back(animation.AnimationName);
  }
  for (const auto& record : GetCutsceneDataList()) {
    if (record->status == "0") continue;
    for (const auto& command : record->data) {
      // The two commands keep the animation name under different parameters. Any other command
      // gives null and is passed over.
      const char* key = command->commandName == "CharacterPlayAnimation"  ? "AnimationName"
                        : command->commandName == "CharacterCustomWalkTo" ? "StateName"
                                                                          : nullptr;
      if (key && command->HasParam(key)) std::erase(unused, command->GetParam(key));
    }
  }
  std::string report = "Count:" + std::to_string(unused.size());
  for (const std::string& name : unused) report += "\n" + name;
  LogManager::sendLogErrorEvent(report);
}

// Lists the commands that have begun and not ended, which shows what a cutscene that does not
// finish is still waiting for.
void CutsceneManager::ListNotFinishedCommands() {
  if (!currentCutscene) return;
  for (const auto& command : currentCutscene->commandList) {
    if (command->CurrentState == CutsceneCommand::State::Started) {
      LogManager::sendLogEvent(std::to_string(command->CommandId()) + ". " + command->CommandName() +
                               " not finished.");
    }
  }
}

void CutsceneManager::ListCurrentStateOfCommands() {
  if (!currentCutscene) return;
  for (const auto& command : currentCutscene->commandList) {
    LogManager::sendLogEvent(std::to_string(command->CommandId()) + ". " + command->CommandName() + " " +
                             engine::EnumName(command->CurrentState));
  }
}

}  // namespace quimbrell
