#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/managers/BaseManager.h"
#include "engine/signals/Promise.h"
#include "story/cutscenes/CutsceneCommand.h"

namespace quimbrell {

class Cutscene;
class CutsceneDataManager;
class CutsceneSkipButton;
class SpeechManager;
struct CutsceneData;

// Fired when the manager's current cutscene starts (true) and when it completes (false), synchronously.
struct CutsceneSignal {
  bool IsStarted = false;
};

// Plays story cutscenes, one at a time. While one is current the HUD hides, the popup queue holds the lock
// "cutscene" and map items take no touches. Cutscenes started directly on a Cutscene (replay at start-up,
// idles, sub-cutscenes) fire no signal and are never current.
class CutsceneManager : public BaseManager {
 public:
  // Each resolves when the cutscene completes. A name or id without a record warns and resolves at once;
  // a request while another cutscene is current is rejected at once. Errors of building reach the caller.
  engine::Promise PlayCutsceneByName(const std::string& cutsceneName);
  engine::Promise PlayCutsceneById(int cutsceneId);
  engine::Promise PlayCutsceneByData(std::shared_ptr<const CutsceneData> record);

  // Built, not started; null without a record. A sub-cutscene whose name is being built higher up in the
  // same build counts as missing, so a cutscene that reaches itself cannot recurse.
  std::shared_ptr<Cutscene> GetCutscene(const std::string& cutsceneName);
  std::shared_ptr<Cutscene> GetCutsceneById(int cutsceneId);
  std::shared_ptr<Cutscene> GetCutsceneByData(std::shared_ptr<const CutsceneData> record);
  std::shared_ptr<Cutscene> CreateCutscene(std::shared_ptr<const CutsceneData> record);

  const std::vector<std::shared_ptr<CutsceneData>>& GetCutsceneDataList() const;
  std::shared_ptr<const CutsceneData> GetCutsceneDataByName(const std::string& name) const;
  std::shared_ptr<const CutsceneData> GetCutsceneDataById(int id) const;

  bool IsAnyCutsceneRunning() const { return currentCutscene != nullptr; }
  const std::shared_ptr<Cutscene>& CurrentCutscene() const { return currentCutscene; }
  // Makes it current when none is.
  bool SetCutscene(std::shared_ptr<Cutscene> cutscene);
  engine::Promise StartCutscene();
  void SkipCutscene();
  bool PauseCutscene();
  void ResumeCutscene();
  void PlayLastCutscene();

  // Developer checks, run by hand; they write what they find to the error log.
  void ParseValidation();
  void RequirementValidation();
  void FindUnUsedAnimationCommands();
  void ListNotFinishedCommands();
  void ListCurrentStateOfCommands();

  bool CutsceneLogs = false;
  std::string DebugCurrentCutsceneName;
  engine::Ref<CutsceneSkipButton> cutsceneSkipButton;

 private:
  bool CanInitialize() const override;
  bool IsUseAssetLoader() const override { return false; }
  engine::Routine InitializeManager() override;
  engine::Promise Play(std::shared_ptr<Cutscene> cutscene);
  // Null without a record, or for one whose name is being built higher up.
  std::shared_ptr<Cutscene> BuildUnlessBeingBuilt(std::shared_ptr<const CutsceneData> record);
  void OnCurrentCompleted();

  engine::Inject<CutsceneDataManager> _cutsceneDataManager;
  engine::Inject<engine::SignalBus> _signalBus;
  engine::InjectOptional<SpeechManager> _speeches;
  std::unique_ptr<CutsceneCommand::Factory> _cutsceneCommandFactory;
  std::shared_ptr<Cutscene> currentCutscene;
  // The run that completed last, kept until the next one completes: the command that completed it may
  // still be inside one of its own calls (a skip that ends an animation whose end completes it).
  std::shared_ptr<Cutscene> completedCutscene;
  std::vector<std::string> building;  // names of the cutscenes being built, outermost first
};

}  // namespace quimbrell
