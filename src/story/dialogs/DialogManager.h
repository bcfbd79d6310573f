#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/managers/BaseManager.h"
#include "engine/signals/Promise.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {

class DialogDataManager;
class DialogWindowFactory;
struct Dialog;
struct Speech;

// A dialog starts (true) or ends (false). Synchronous.
struct DialogSignal {
  const ::quimbrell::Dialog* Dialog = nullptr;
  bool IsStarted = false;
};

// A speech is shown (true) or the player has gone past it (false). The last speech of a dialog has no end
// signal: the dialog's end follows it.
struct SpeechSignal {
  const ::quimbrell::Dialog* Dialog = nullptr;
  const ::quimbrell::Speech* Speech = nullptr;
  bool IsStarted = false;
};

// Plays a dialog speech by speech in the scene's dialog window. It keeps no current dialog: one in
// progress is held by the window's pending actions, and a new dialog takes the window over.
class DialogManager : public BaseManager {
 public:
  // Throws for an id the catalogue lacks, before any signal.
  void StartDialog(const std::string& id);
  // The dialog must outlive its run (catalogue records do). One without speeches starts and ends at once.
  void StartDialog(const Dialog& dialog);

  // Waits that are checked once a frame, and so never end inside the call that asks for them.
  engine::PromiseTimer& Timer() { return timer; }

 private:
  bool CanInitialize() const override;
  bool IsUseAssetLoader() const override { return false; }
  engine::Routine InitializeManager() override;
  void OnUpdate() override;
  void ShowSpeechList(const Dialog& dialog, std::vector<const Speech*> list, std::function<void()> endAction);
  void ShowSpeech(const Dialog& dialog, const Speech& speech, std::function<void()> nextAction,
                  std::function<void()> endAction);

  engine::Inject<DialogDataManager> dataManager;
  engine::Inject<DialogWindowFactory> windowFactory;
  engine::Inject<engine::SignalBus> signalBus;
  engine::PromiseTimer timer;
};

}  // namespace quimbrell
