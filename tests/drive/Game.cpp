// The game's own start, and the way from there to the main HUD.

#include "app/QuitHelper.h"
#include "app/SceneFlow.h"
#include "core/popups/PopupManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/injection/Context.h"
#include "engine/storage/Profile.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"

namespace drive {

using namespace engine;

namespace {

constexpr double patience = 60;

void TapWhenInReach(Session& session, const char* name) {
  session.RunUntil([&] { return CanTap(name); }, patience, fmt::format("{} is out of reach", name));
  Tap(name);
}

void Boot(Session& session, const Arguments&) {
  session.RunUntil([] { return bool(Find("playButton")); }, patience, "still loading");
  if (Find("PrivacyPopup")) TapWhenInReach(session, "PrivacyPopup/AcceptButton");
  TapWhenInReach(session, "playButton");
  session.RunUntil([] { return !Scenes::Find(quimbrell::SceneNames::Preloader) && !Find("Fade"); }, patience,
                   "still on the title screen");

  const auto popups = ProjectContext::Get()->Resolve<quimbrell::PopupManager>();
  const auto isClear = [&] {
    if (popups->IsAnyPopupOpen()) popups->CurrentPopup()->Close();
    return !popups->IsAnyPopupOpen() && CanTap("Hud/PlayButton");
  };
  session.RunUntil(isClear, patience, "the HUD is out of reach");
}

[[maybe_unused]] const bool added = AddCommands({
    {"boot", "goes through consent and Play, and past whatever opens by itself, to the main HUD", Boot},
    {"restart", "restarts the game within the process",
     [](Session&, const Arguments&) { quimbrell::QuitHelper::RestartGame("The script"); }},
    {"await-quit", "runs until the game quits by itself",
     [](Session& session, const Arguments&) {
       session.RunUntil(Application::IsQuitting, patience, "still running");
     }},
    {"disk-room BYTES", "lets the profile grow by only that much more",
     [](Session&, const Arguments& a) { Profile::SetSizeLimit(Profile::UsedBytes() + a.Integer(0)); }, false},
});

}  // namespace

void LaunchGame(Session&) { Scenes::Load(quimbrell::SceneNames::Welcome); }

}  // namespace drive
