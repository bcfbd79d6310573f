/*
 * Lets a character react to dialogs and to the choice of item skins through signals from the
 * shared bus. Each component looks up its character when it starts, subscribes, and unsubscribes
 * when destroyed. The dialog reactions keep a flag of what they have begun, so that repeated
 * signals do not begin it twice and the end of a dialog can undo what is left. The skin reaction
 * works in two steps: entering the selection remembers the item, and leaving it uses that to find
 * a new seat.
 */
#include "characters/ai/CharacterReactions.h"

#include <limits>

#include "characters/ai/CharacterAI.h"
#include "characters/character/Character.h"
#include "engine/scene/Node.h"
#include "story/balloons/SpeechBalloon.h"
#include "story/dialogs/DialogData.h"
#include "story/dialogs/DialogManager.h"
#include "world/items/MapItemVisualController.h"
#include "world/locators/MapLocator.h"
#include "world/locators/MapLocatorGroupComponent.h"
#include "world/skins/SkinSelectionHelper.h"

namespace quimbrell {

ENGINE_COMPONENT(CharacterAnimateOnDialog);
ENGINE_COMPONENT(CharacterPhoneCallOnDialog);
ENGINE_COMPONENT(CharacterSaveChairOnSkinSelection);

void CharacterAnimateOnDialog::OnStart() {
  character = node->Get<Character>();
  // Speeches name their speaker by text, so the panel number is turned into text once for the
  // comparison in OnSpeech.
  if (character) _id = std::to_string(character->CharacterPanelId);
  // Dialogs are of the main scene; in other scenes nothing calls.
  if (!signalBus->IsDeclared<SpeechSignal>()) return;
  signalBus->Subscribe<SpeechSignal>(this, &CharacterAnimateOnDialog::OnSpeech);
  signalBus->Subscribe<DialogSignal>(this, &CharacterAnimateOnDialog::OnDialog);
}

void CharacterAnimateOnDialog::OnDestroy() {
  if (!signalBus || !signalBus->IsDeclared<SpeechSignal>()) return;
  signalBus->Unsubscribe<SpeechSignal>(this);
  signalBus->Unsubscribe<DialogSignal>(this);
}

void CharacterAnimateOnDialog::OnSpeech(const SpeechSignal& signal) {
  if (!signal.Speech || !character || signal.Speech->GetActiveSpeaker() != _id) return;
  if (signal.IsStarted) {
    // A further speech by the same speaker leaves the balloon as it is.
    if (speaking) return;
    speaking = true;
    if (character->SpeechBalloon) character->SpeechBalloon->Show("...", 0);
    return;
  }
  if (speaking) StopSpeaking();
}

void CharacterAnimateOnDialog::OnDialog(const DialogSignal& signal) {
  // Catches what OnSpeech lets pass: a speech's end that carries no speech, or that already names
  // another speaker, does not hide the balloon.
  if (!signal.IsStarted && speaking) StopSpeaking();
}

// Runs only while speaking is true, which OnSpeech sets after it has checked the character.
void CharacterAnimateOnDialog::StopSpeaking() {
  if (character->SpeechBalloon) character->SpeechBalloon->Hide();
  speaking = false;
}

void CharacterPhoneCallOnDialog::OnStart() {
  character = node->Get<Character>();
  // Dialogs are of the main scene; in other scenes nothing calls.
  if (!signalBus->IsDeclared<SpeechSignal>()) return;
  signalBus->Subscribe<SpeechSignal>(this, &CharacterPhoneCallOnDialog::OnSpeech);
  signalBus->Subscribe<DialogSignal>(this, &CharacterPhoneCallOnDialog::OnDialog);
}

void CharacterPhoneCallOnDialog::OnDestroy() {
  if (!signalBus || !signalBus->IsDeclared<SpeechSignal>()) return;
  signalBus->Unsubscribe<SpeechSignal>(this);
  signalBus->Unsubscribe<DialogSignal>(this);
}

// The dialog command may ring for a character made in the same call, before it has started.
void CharacterPhoneCallOnDialog::SetPhoneState(bool active) {
  if (!character) character = node->Get<Character>();
  // Asking for the present state does nothing, so a second phone speech in a row does not restart
  // the action.
  if (active == animating || !character) return;
  if (active) {
    character->PlayAction("PhoneCallThenSpeak", std::numeric_limits<float>::max());
  } else {
    character->StopAction();
  }
  animating = active;
}

void CharacterPhoneCallOnDialog::OnSpeech(const SpeechSignal& signal) {
  // The end of a speech changes nothing here. The phone stays up until a speech without it starts
  // or the dialog ends.
  if (signal.IsStarted && signal.Speech) SetPhoneState(signal.Speech->IsPhoneActive);
}

void CharacterPhoneCallOnDialog::OnDialog(const DialogSignal& signal) {
  if (signal.IsStarted || !animating) return;
  if (character) character->StopAction();
  animating = false;
}

void CharacterSaveChairOnSkinSelection::OnStart() {
  character = node->Get<Character>();
  ai = node->Get<CharacterAI>();
  signalBus->Subscribe<SkinSelectionSignal>(this, &CharacterSaveChairOnSkinSelection::OnSkinSelection);
}

void CharacterSaveChairOnSkinSelection::OnDestroy() {
  if (signalBus) signalBus->Unsubscribe<SkinSelectionSignal>(this);
}

void CharacterSaveChairOnSkinSelection::OnSkinSelection(const SkinSelectionSignal& signal) {
  // A signal sent during a cutscene is dropped whole, so it neither hides nor shows the character.
  if (signal.IsCutscenePlaying || !character || !ai) return;
  if (signal.IsInSelectionMode) {
    if (!ai->IsSitting()) return;
    character->Hide();
    const auto group = ai->GetCurrentLocator();
    // The item is remembered while the old seat is still in use, because the new seats are asked
    // of it once the selection ends.
    itemVisual = group ? group->node->GetInParent<MapItemVisualController>() : nullptr;
    return;
  }
  character->Show();
  const auto group = ai->GetCurrentLocator();
  // A seat whose node is still active has outlived the selection, so the character keeps it.
  if (!itemVisual || !group || group->node->IsActive()) return;
  // The seat went with the item's old look: a seat of the new one, and the sitting goes on.
  const auto groups = itemVisual->GetActiveLocatorGroups();
  if (groups.empty()) return;
  const auto next = groups[engine::Random::Cosmetic().Range(0, static_cast<int>(groups.size()))];
  // This gives up the old group and claims the new one. If the new one has no sit locator, it is
  // claimed but the character is not moved.
  ai->SetCurrentLocator(next);
  if (const auto seat = next->GetSitLocator())
    character->ChangeSeat(seat->node->Position(), seat->node->EulerAngles());
}

}  // namespace quimbrell
