/*
 * Drives the drawer with the level's sound switches and its way out. The exit button and the back
 * key both pass CanExit and end in AskOrExit, which leaves at once or opens LevelQuitPopup. The
 * panel keeps no copy of the sound settings: a press changes SoundManager, and ShowSwitches then
 * reads both settings back.
 */
#include "session/leaving/SettingsPanel.h"
#include "tools/CheatManager.h"
#include "tools/DebugManager.h"

#include "app/loading/LoadingManager.h"
#include "core/popups/PopupManager.h"
#include "core/sound/AudioSwitchView.h"
#include "core/sound/SoundManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/tutorials/Match3TutorialManager.h"
#include "session/LevelScene.h"
#include "session/leaving/LevelQuitPopup.h"
#include "session/tips/TipManager.h"

namespace quimbrell {

ENGINE_COMPONENT(SettingsPanel);

void SettingsPanel::Fields(engine::Archive& a) {
  a("animator", animator);
  a("SettingsButton", SettingsButton);
  a("MusicButton", MusicButton);
  a("SoundButton", SoundButton);
  a("ExitButton", ExitButton);
  a("MusicButtonComponent", MusicButtonComponent);
  a("SoundButtonComponent", SoundButtonComponent);
}

void SettingsPanel::OnStart() {
  SettingsButton->onClick.Subscribe(this, &SettingsPanel::SettingsButtonClick);
  MusicButton->onClick.Subscribe(this, &SettingsPanel::MusicButtonClick);
  SoundButton->onClick.Subscribe(this, &SettingsPanel::SoundButtonClick);
  ExitButton->onClick.Subscribe(this, &SettingsPanel::Exit);
}

// A popup covers the exit button, and so its key: the level behind it may be locked, or given up already.
void SettingsPanel::OnUpdate() {
  if (!engine::Input::WasPressed(engine::Key::Escape)) return;
  if (!CanExit() || loadingManager->IsLoading() || !LevelScene::IsActive() || popupManager->IsAnyPopupOpen())
    return;
  engine::Input::Consume(engine::Key::Escape);  // or the quit popup that it opens would take it too
  AskOrExit();
}

void SettingsPanel::Open() {
  animator->Play("Open");
  isOpen = true;
  ShowSwitches();
}

void SettingsPanel::Close() {
  animator->Play("Close");
  isOpen = false;
}

void SettingsPanel::MusicButtonClick() {
  if (cheatManager->CanCheat() && Match3::DebugManager::Instance)
    Match3::DebugManager::Instance->ShowDebugUI();
  soundManager->SetMusicEnable(!soundManager->MusicEnable());
  ShowSwitches();
}

void SettingsPanel::SoundButtonClick() {
  soundManager->SetSoundEnable(!soundManager->SoundEnable());
  ShowSwitches();
}

void SettingsPanel::ShowSwitches() {
  MusicButtonComponent->Init(soundManager->MusicEnable());
  SoundButtonComponent->Init(soundManager->SoundEnable());
}

// Leaving is barred while there is a tutorial and once the match has ended. AskOrExit does not
// repeat this test, so a new caller must make it first.
bool SettingsPanel::CanExit() const {
  return !Match3::Match3TutorialManager::Instance->HasTutorial() &&
         !Match3::StateManager::Instance->HasEnded();
}

void SettingsPanel::Exit() {
  if (!CanExit()) return;
  // The drawer is shut before the question, so it is not left open if the player chooses to go on.
  Close();
  AskOrExit();
}

void SettingsPanel::AskOrExit() {
  if (!Match3::LimitManager::Instance->AnyMoveUsed()) {
    // Leaving a tip level unplayed still moves the tip level on, as LevelQuitPopup::RecordQuit
    // does for one left later.
    if (tipManager->IsCurrentLevelTip) tipManager->IncreaseTipLevel();
    return loadingManager->LoadMainScene();
  }
  // The stopped time and the lock are undone in different places: LevelQuitPopup::OnClose sets the
  // scale back to 1, and its ContinueButtonClick unlocks the actions. Another way back into play
  // would need to do both.
  engine::Time::SetScale(0);
  popupManager->Show<LevelQuitPopup>()->Init();
  Match3::StateManager::Instance->LockUserActions();
}

}  // namespace quimbrell
