/*
 * Turns a dialog into a chain of speeches shown one after another in the dialog window.
 * StartDialog announces the dialog and sorts its speeches, then ShowSpeechList shows the first and
 * hands the window a next action holding the rest. The chain therefore advances only when the
 * window runs that action.
 */
#include "story/dialogs/DialogManager.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/signals/SignalBus.h"
#include "story/dialogs/DialogData.h"
#include "story/dialogs/DialogWindow.h"

namespace quimbrell {

ENGINE_COMPONENT(DialogManager);

bool DialogManager::CanInitialize() const { return BaseManager::CanInitialize() && dataManager->IsReady(); }

engine::Routine DialogManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

void DialogManager::OnUpdate() { timer.Update(engine::Time::Delta()); }

void DialogManager::StartDialog(const std::string& id) {
  StartDialog(dataManager->GetCollection()->GetDialogById(id));
}

void DialogManager::StartDialog(const Dialog& dialog) {
  signalBus->Fire(DialogSignal{.Dialog = &dialog, .IsStarted = true});
  const auto end = [this, dialog = &dialog] {
    signalBus->Fire(DialogSignal{.Dialog = dialog, .IsStarted = false});
  };
  // A dialog without speeches is a content error; it ends as it starts rather than stop the cutscene.
  if (dialog.speechs.empty()) return end();
  std::vector<const Speech*> sorted;
  for (const Speech& speech : dialog.speechs) sorted.push_back(&speech);
  // Sorts pointers, leaving the dialog itself untouched. Speeches with equal order keep their
  // listed sequence: orders 2, 1, 1 play as second, third, first.
  std::ranges::stable_sort(sorted, {}, &Speech::order);
  ShowSpeechList(dialog, std::move(sorted), end);
}

void DialogManager::ShowSpeechList(const Dialog& dialog, std::vector<const Speech*> list,
                                   std::function<void()> endAction) {
  // The list must not be empty here; StartDialog returns early for a dialog without speeches.
  const Speech* first = list.front();
  list.erase(list.begin());
  // An empty next action makes the window fall back to the end action when the player goes on.
  if (list.empty()) return ShowSpeech(dialog, *first, nullptr, std::move(endAction));
  ShowSpeech(
      dialog, *first,
      [this, dialog = &dialog, first, list = std::move(list), endAction]() mutable {
        signalBus->Fire(SpeechSignal{.Dialog = dialog, .Speech = first, .IsStarted = false});
        ShowSpeechList(*dialog, std::move(list), std::move(endAction));
      },
      endAction);
}

void DialogManager::ShowSpeech(const Dialog& dialog, const Speech& speech, std::function<void()> nextAction,
                               std::function<void()> endAction) {
  signalBus->Fire(SpeechSignal{.Dialog = &dialog, .Speech = &speech, .IsStarted = true});
  windowFactory->Create().Init(speech, dialog.id, std::move(nextAction), std::move(endAction));
}

}  // namespace quimbrell
