#pragma once

#include "app/SceneFlow.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/dialogs/DialogWindow.h"
#include "tests/drive/Gestures.h"
#include "tests/support/GameTest.h"

// The whole game, scenes and all.
class AppTest : public GameTest {
 protected:
  void LoadFirstScene() {
    Launch();
    engine::Scenes::Load(quimbrell::SceneNames::Welcome);
  }

  // As far as the main HUD, and whatever opens over it.
  void Boot() {
    LoadFirstScene();
    Await("playButton");
    if (drive::Find("PrivacyPopup")) Tap("AcceptButton");
    Tap("playButton");
    Require([] { return !engine::Scenes::Find(quimbrell::SceneNames::Preloader) && !drive::Find("Fade"); },
            "the HUD");
    popups = Get<quimbrell::PopupManager>();
    ReadDialogs();
  }

  // At level 1 the story's first cutscene plays: it is skipped, dialogs and all, in a few frames.
  void ReadDialogs() {
    bool sawCutscene = false;
    (void)RunUntil([&] {
      const engine::InjectOptional<quimbrell::CutsceneManager> cutscenes;
      const bool isPlaying = !cutscenes || cutscenes->IsAnyCutsceneRunning();
      if (isPlaying && cutscenes) {
        sawCutscene = true;
        if (const auto& window = quimbrell::DialogWindow::Instance; window && window->IsShown()) {
          window->Skip();
        } else {
          cutscenes->SkipCutscene();
        }
      }
      return !isPlaying && (drive::CanTap("Hud/PlayButton") || popups->IsAnyPopupOpen());
    });
    if (sawCutscene) RunFor(1);  // the HUD slides back in
  }

  void Await(const std::string& name) {
    Require([&] { return bool(drive::Find(name)); }, name);
  }

  // Waits for it to come within reach, and then for what the tap opens or closes.
  void Tap(const std::string& name) {
    Require([&] { return drive::CanTap(name); }, name);
    drive::Tap(name);
    RunFor(0.4);
  }

  engine::Ref<engine::SignalBus> Signals() { return &engine::ProjectContext::Get()->Signals(); }

  engine::Ref<quimbrell::PopupManager> popups;

 private:
  void Require(const std::function<bool()>& condition, std::string_view what) {
    if (!RunUntil(condition, 60)) throw engine::Error("{} never came", what);
  }
};
