#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "story/cutscenes/CutsceneCommand.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {

struct NewspaperData;
class LoadingManager;
class NewspaperManager;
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

 private:
  // Once a title: a replay at start-up finds it there already.
  const NewspaperData* Deliver();

  engine::Inject<NewspaperManager> newspapers;
  engine::Inject<PopupManager> popups;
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

 private:
  engine::Inject<PopupManager> popups;
  engine::Inject<engine::SignalBus> signalBus;
};

// The player names the duck or the dog ("PetName").
class PetNameEnter : public CutsceneCommand, public INotSkipableCommand {
 public:
  void ProcessCommandData() override;
  void Execute() override;
  void ExecuteInstant() override { Complete(); }

 private:
  std::string PetName = "Duck";
  engine::Inject<engine::SignalBus> signalBus;
};

// Unlocks a dish, shown in the tasks popup; the replay unlocks it again without ceremony.
class FoodUnlock : public CutsceneCommand, public IExecuteOnStartup, public INotSkipableCommand {
 public:
  void ProcessCommandData() override;
  void Execute() override;
  void ExecuteInstant() override;
  void ExecuteStartup() override;

 private:
  int FoodId = 0;
};

// Seats a group of customers at once.
class SpawnCustomer : public CutsceneCommand {
 public:
  void Execute() override;
  void ExecuteInstant() override { Execute(); }
};

// Rez says what she thinks of the player's latest levels, at most once between two results.
class MakeMatch3Conclusion : public CutsceneCommand, public IIdleOnlyCommand {
 public:
  void Execute() override;
  void ExecuteInstant() override { Execute(); }

 private:
  void OneDone();

  int parallelActions = 2;
};

// Shows the café from outside as a day goes by, and opens on the new day.
class ShowCafe : public CutsceneCommand, public INotSkipableCommand {
 public:
  void ProcessCommandData() override;
  void Execute() override;
  void ExecuteInstant() override { Execute(); }

 private:
  static constexpr char hideKey[] = "ShowCafe";

  float _transitionDuration = 2;
  int areaId = 0;
  std::string locatorName;
  engine::Ref<engine::Node> cafePicture, fadeNode;
};

}  // namespace quimbrell
