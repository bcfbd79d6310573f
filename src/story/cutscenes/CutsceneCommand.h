#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Enum.h"
#include "engine/injection/Inject.h"
#include "engine/signals/Promise.h"

namespace engine {
class Container;
}

namespace quimbrell {

class Cutscene;
class CutsceneManager;
class CutsceneSkipButton;
struct CutsceneCommandData;

// How a cutscene runs; one value for each run.
ENGINE_ENUM(ExecutionMode, Normal, Startup, Skip, Idle, Promo, MapPromo);

// Replays its lasting effect at load (start-up mode). It reads its own parameters first, since the
// replay builds cutscenes without reading them.
struct IExecuteOnStartup {
  virtual ~IExecuteOnStartup() = default;
  virtual void ExecuteStartup() = 0;
};
// Plays in full even in a skipped cutscene, which it returns to normal play; fades the skip button out
// while it runs (a StartDialog excepted).
struct INotSkipableCommand {
  virtual ~INotSkipableCommand() = default;
};
// Meant for the idle scenes of story characters.
struct IIdleOnlyCommand {
  virtual ~IIdleOnlyCommand() = default;
};

// One step of a cutscene. A command ends only through Complete, which it must call once its work is done:
// at once, or from a tween, timer, promise or signal. The runner starts it; nothing else does.
class CutsceneCommand : public engine::Object {
 public:
  ENGINE_NESTED_ENUM(State, Idle, Started, Completed, Inited);
  class Factory;

  ~CutsceneCommand() override;

  virtual std::string ToString() const;
  // Once on every command when its cutscene starts, in any mode but start-up.
  virtual void Awake() {}
  virtual void Execute() {}
  // The end state at once.
  virtual void ExecuteInstant() {}
  // These two complete after 0.1 s of real time.
  virtual void ExecutePromo();
  virtual void ExecuteMapPromo();
  // The cutscene is being skipped while this runs.
  virtual void Skip() {}
  // A second call does nothing.
  virtual void Complete();
  // Reads the parameters into fields; throws for a missing or unparsable one.
  virtual void ProcessCommandData() {}

  void Start();
  bool IsHideSkipButton() const;
  void LogState(const std::string& modeText) const;

  const CutsceneCommandData& Data() const { return *commandData; }
  const std::string& CommandName() const;
  int CommandId() const;
  Cutscene& GetCutscene() const { return *cutscene; }

  State CurrentState = State::Idle;
  engine::Promise OnCompleted;

 protected:
  // A StartDialog leaves the skip button shown, so that the player can skip the dialog itself.
  virtual bool KeepsSkipButton() const { return false; }
  CutsceneSkipButton* SkipButton() const;

  engine::InjectOptional<CutsceneManager> cutsceneManager;
  std::string cutsceneName;
  std::shared_ptr<const CutsceneCommandData> commandData;
  Cutscene* cutscene = nullptr;  // owns this command

 private:
  void Dispatch();
  engine::Lifetime promoWait;
};

// Builds commands by their class name, each a new object injected from the container.
class CutsceneCommand::Factory {
 public:
  using Maker = std::unique_ptr<CutsceneCommand> (*)(engine::Container&);

  explicit Factory(engine::Container& container);
  // The factory of the active scene's container.
  Factory();

  // Throws "Cutscene command implementation not found for NAME", or what reading the parameters throws.
  std::unique_ptr<CutsceneCommand> Create(std::shared_ptr<const CutsceneCommandData> data, Cutscene& owner);

  // Off while the start-up replay and the validations build cutscenes.
  static inline bool ProcessCommandData = true;

  // Every command class by name. Filled by CUTSCENE_COMMAND where each class is defined.
  static std::map<std::string, Maker>& Table();
  static bool Register(const std::string& name, Maker maker);

 private:
  engine::Ref<engine::Container> container;
};

}  // namespace quimbrell
