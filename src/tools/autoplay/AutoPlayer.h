#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class CheatManager;
class CutsceneManager;
class ExtendedQuestManager;
class InventoryManager;
class LoadingManager;
class PopupManager;
class TipManager;
class TasksPopup;
class BasePopup;
struct DialogSignal;
struct MainSceneLoaderCompleteSignal;
struct SkinSelectionSignal;

// Plays the café by itself: opens the tasks, pays a random one, walks its cutscene through skin choices,
// dialogs and popups and, when asked to, plays a level whenever the stars run out or after every task. Only
// those who may cheat can start it.
class AutoPlayer : public engine::Component {
 public:
  static constexpr float DialogTextWait = 2;

  // Kept for the whole run, across scenes, until Stop.
  static inline bool RunAfterSceneLoad = false;  // start again whenever the café has loaded
  static inline bool RunWithMatch3 = false;      // also play levels
  static inline int ItemIndex = 0;               // 0: a random skin of the first two, else 1 to 3

  // The skin button that a choice presses.
  static int GetItemIndex();

  void Fields(engine::Archive& a) override;
  void Run();
  void Stop();
  bool IsWorking() const { return work.IsRunning(); }

  engine::Ref<engine::Button> TaskButton;
  engine::Ref<engine::Button> StopButton;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnSceneLoaded(const MainSceneLoaderCompleteSignal& signal);
  void OnSkinSelection(const SkinSelectionSignal& signal);
  void OnDialog(const DialogSignal& signal);

  engine::Routine Work();
  engine::Routine CutsceneCheck(std::string prefix);
  engine::Routine PopupCheck();
  void PlayLevel();
  bool IsTopPopup(std::string_view name) const;
  // Whether the story has a task open, and whether the stars held pay one of them now.
  bool HasOpenTask() const;
  bool CanPayATask() const;
  int CountdownCount() const;
  bool DoRandomTask();
  bool IsAnswerAwaited() const;
  void BackOnTopPopup();
  void AnswerNamePopup();

  engine::Inject<PopupManager> popupManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<CutsceneManager> cutsceneManager;
  engine::Inject<CheatManager> cheatManager;
  engine::Inject<LoadingManager> loadingManager;
  engine::Inject<InventoryManager> inventoryManager;
  engine::Inject<TipManager> tipManager;
  engine::InjectOptional<ExtendedQuestManager> storyQuests;

  bool _skinSelection = false;
  bool _dialog = false;
  int cutscenesStarted = 0;
  engine::Ref<TasksPopup> tasksPopup;
  engine::Ref<BasePopup> backedPopup;  // the last one given the back key
  engine::RoutineHandle work;
};

}  // namespace quimbrell
