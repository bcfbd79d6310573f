#pragma once

#include "core/localization/LocalizationManager.h"
#include "core/popups/PopupManager.h"
#include "core/sound/SoundManager.h"
#include "engine/render/Screen.h"
#include "tests/drive/Gestures.h"
#include "tests/support/GameTest.h"

// The real project container, with a main canvas on which a unit is a pixel.
class CoreTest : public GameTest {
 protected:
  // Builds everything, and runs no frame.
  void Create() {
    Launch();
    engine::Screen::Resize(1920, 1080);
    AddMarkup(
        R"(<Canvas name="MainCanvas"><RectTransform name="PopupContainer" anchor="stretch"/></Canvas>)");
    engine::ProjectContext::Ensure();
    canvas = engine::Instantiate("MainCanvas");
    popups = Get<quimbrell::PopupManager>();
    localization = Get<quimbrell::LocalizationManager>();
    sounds = Get<quimbrell::SoundManager>();
  }
  void AwaitManagers() {
    Start<quimbrell::PopupManager, quimbrell::LocalizationManager, quimbrell::SoundManager>();
  }
  void Boot() {
    Create();
    AwaitManagers();
    TakeLog(engine::LogType::Error);
  }

  // Puts one node of markup on the canvas. It has not started yet.
  template <class T>
  engine::Ref<T> Add(std::string_view markup) {
    const std::string name = fmt::format("Added{}", ++added);
    AddMarkup(fmt::format(R"(<Template name="{}">{}</Template>)", name, markup));
    return engine::Instantiate<T>(name, canvas);
  }

  void SwitchTo(const std::string& language) {
    localization->ChangeLanguage(language);
    ASSERT_TRUE(RunUntil([&] { return localization->ActiveLanguage() == language; }));
  }

  engine::Ref<engine::Node> canvas;
  engine::Ref<quimbrell::PopupManager> popups;
  engine::Ref<quimbrell::LocalizationManager> localization;
  engine::Ref<quimbrell::SoundManager> sounds;

 private:
  int added = 0;
};
