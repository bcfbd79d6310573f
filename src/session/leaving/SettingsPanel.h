#pragma once

#include "engine/injection/Inject.h"
#include "engine/scene/Node.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace quimbrell {

class AudioSwitchView;
class CheatManager;
class LoadingManager;
class PopupManager;
class SoundManager;
class TipManager;

// The level's drawer with the music, sound and exit buttons. The back key is the exit button.
class SettingsPanel : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void Open();
  void Close();
  bool CanExit() const;
  // Before the first move nothing is at stake, so it leaves without asking.
  void AskOrExit();

 private:
  void OnStart() override;
  void OnUpdate() override;

  void SettingsButtonClick() { isOpen ? Close() : Open(); }
  void MusicButtonClick();
  void SoundButtonClick();
  void Exit();
  void ShowSwitches();

  engine::Inject<PopupManager> popupManager;
  engine::Inject<LoadingManager> loadingManager;
  engine::Inject<SoundManager> soundManager;
  engine::Inject<TipManager> tipManager;
  engine::Inject<CheatManager> cheatManager;

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Button> SettingsButton, MusicButton, SoundButton, ExitButton;
  engine::Ref<AudioSwitchView> MusicButtonComponent, SoundButtonComponent;
  bool isOpen = false;
};

}  // namespace quimbrell
