#pragma once

#include "story/cutscenes/CutsceneCommand.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {

class LoadingManager;
class PopupManager;
class TipManager;

// Delivers a newspaper or letter of the story and shows it.
class CreateNewspaper : public CutsceneCommand, public IExecuteOnStartup, public INotSkipableCommand {
 public:
  void ProcessCommandData() override;
  void Execute() override;
  void ExecuteInstant() override;
  void ExecuteStartup() override;

  int Id = 0;
};

// Leaves the café for a level, even from a skipped cutscene.
class StartMatch3 : public CutsceneCommand {
 public:
  void Execute() override;
  void ExecuteInstant() override { Execute(); }
  void ExecutePromo() override { Execute(); }
  void ExecuteMapPromo() override { Execute(); }

 private:
  engine::Inject<PopupManager> popups;
  engine::Inject<TipManager> tips;
  engine::Inject<LoadingManager> loading;
  engine::Inject<engine::SignalBus> signalBus;
};

// The player names themself.
class PlayerNameEnter : public CutsceneCommand, public INotSkipableCommand {
 public:
  void Execute() override;
  void ExecuteInstant() override { Complete(); }
};

}  // namespace quimbrell
