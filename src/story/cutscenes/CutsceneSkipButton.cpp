/*
 * Shows, hides and fades the skip button in step with the cutscene signal. The signal decides
 * whether the button's node is active, while hide keys and clicks only fade the canvas group. All
 * fades share one sequence handle, so each change finishes the running fade before it starts
 * another.
 */
#include "story/cutscenes/CutsceneSkipButton.h"

#include "data/logs/LogManager.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tweens.h"
#include "session/MockScoreManager.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/dialogs/DialogWindow.h"
#include "story/quests/ExtendedQuestManager.h"

namespace quimbrell {

namespace {
constexpr float fadeSeconds = 0.25f;
constexpr int skippableAboveLevel = 2;
}  // namespace

ENGINE_COMPONENT(CutsceneSkipButton);

void CutsceneSkipButton::Fields(engine::Archive& a) {
  a("button", button);
  a("canvasGroup", canvasGroup);
}

void CutsceneSkipButton::OnStart() {
  button->onClick.Subscribe(this, [this] { OnClick(); });
  // Lets code that has the manager reach this button and its hide keys.
  cutsceneManager->cutsceneSkipButton = this;
  signalBus->Subscribe<CutsceneSignal>(this, &CutsceneSkipButton::OnCutscene);
  node->SetActive(false);
}

void CutsceneSkipButton::OnDestroy() {
  if (signalBus) signalBus->Unsubscribe<CutsceneSignal>(this);
}

void CutsceneSkipButton::OnCutscene(const CutsceneSignal& signal) {
  // CanSkip is asked once, as the cutscene starts; a change during the run does not show or hide
  // the button.
  node->SetActive(signal.IsStarted && CanSkip());
}

bool CutsceneSkipButton::CanSkip() const {
  // Level 3 and above may always skip; levels 1 and 2 need an active quest.
  if (mockScoreManager->GetLevel() > skippableAboveLevel) return true;
  return questManager && questManager->HasActiveQuest();
}

void CutsceneSkipButton::OnClick() {
  // An open dialog takes the click, and the cutscene itself is then not skipped.
  if (const auto& window = DialogWindow::Instance; window && window->IsShown()) {
    window->Skip();
  } else {
    cutsceneManager->SkipCutscene();
  }
  canvasGroup->interactable = false;
  ForceFinishActiveSequence();
  // Fades out for 0.25 s, waits 0.25 s and fades back, unless a hide key is held by then.
  sequence = engine::Sequence(this)
                 .Append(engine::tween::Fade(canvasGroup, 0, fadeSeconds))
                 .AppendInterval(fadeSeconds)
                 .AppendCallback([this] {
                   if (keys.IsOpen()) FadeIn(0);
                 });
}

void CutsceneSkipButton::FadeIn(float delay) {
  sequence = engine::Sequence(this)
                 .AppendInterval(delay)
                 .Append(engine::tween::Fade(canvasGroup, 1, fadeSeconds))
                 .AppendCallback([this] { canvasGroup->interactable = true; });
}

void CutsceneSkipButton::AddHideKey(const std::string& commandName) {
  const bool wasOpen = keys.IsOpen();
  keys.AddLock(commandName);
  // Only the first key starts the fade; later ones are just added.
  if (!wasOpen) return;
  // Must precede the next line: finishing a fade-in makes the group interactable again.
  ForceFinishActiveSequence();
  canvasGroup->interactable = false;
  sequence = engine::tween::Fade(canvasGroup, 0, fadeSeconds);
}

void CutsceneSkipButton::RemoveHideKey(const std::string& commandName) {
  keys.RemoveLock(commandName);
  if (!keys.IsOpen()) return;
  ForceFinishActiveSequence();
  FadeIn(fadeSeconds);
}

// The handle is emptied before Complete, since a callback may store a new sequence in it.
void CutsceneSkipButton::ForceFinishActiveSequence() {
  // Finishing may start the fade back, which is finished in its turn.
  for (int i = 0; i < 3 && sequence.IsActive(); ++i) std::exchange(sequence, {}).Complete();
}

}  // namespace quimbrell
