// The game's own start, and the way from there to the main HUD.

#include "app/QuitHelper.h"
#include "app/SceneFlow.h"
#include "app/loading/LoadingAnimation.h"
#include "app/loading/LoadingManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/popups/BasePopup.h"
#include "core/popups/PopupManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/base/Time.h"
#include "engine/injection/Context.h"
#include "engine/storage/Profile.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/state/StateManager.h"
#include "tests/drive/Board.h"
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
    // The story may open with a cutscene: its dialogs go on at a touch.
    if (CanTap("DialogWindow/NextButton")) Tap("DialogWindow/NextButton");
    return !popups->IsAnyPopupOpen() && CanTap("Hud/PlayButton");
  };
  session.RunUntil(isClear, patience, "the HUD is out of reach");
}

// Start-up queues popups of its own, which depend on the day: those before the wanted one are closed.
void AwaitPopup(Session& session, const Arguments& a) {
  const std::string& wanted = a[0];
  const auto popups = ProjectContext::Get()->Resolve<quimbrell::PopupManager>();
  const auto isThere = [&] {
    const auto current = popups->CurrentPopup();
    if (current && current->node->name == wanted) return !current->IsClosing();
    if (current && !current->IsClosing()) current->Close();
    return false;
  };
  session.RunUntil(isThere, a.Number(1, patience), fmt::format("{} did not open", wanted));
}

// For S seconds, every popup that opens is closed as its close button would close it.
void ClosePopups(Session& session, const Arguments& a) {
  const auto popups = ProjectContext::Get()->Resolve<quimbrell::PopupManager>();
  const double end = Time::Unscaled() + a.Number(0, 3);
  session.RunUntil(
      [&] {
        const auto current = popups->CurrentPopup();
        if (current && !current->IsClosing()) current->Close();
        return Time::Unscaled() >= end && !popups->IsAnyPopupOpen();
      },
      a.Number(0, 3) + patience, "a popup does not close");
}

// Taps whichever of the controls comes within reach, the first before the others, until the condition holds.
void TapThrough(Session& session, std::initializer_list<const char*> controls, bool (*isThrough)(),
                std::string_view what) {
  const auto step = [&] {
    if (isThrough()) return true;
    if (const auto control = std::ranges::find_if(controls, CanTap); control != controls.end()) Tap(*control);
    return false;
  };
  session.RunUntil(step, 3 * patience, what);
}

bool HasBoardOrAsksForLives() { return HasBoard() || Find("LivesPopup"); }

// A popup that the café opens by itself on the way back, with nothing to claim on it, such as a running
// tournament's standings, is closed as a player would close it, once it has stood a second. Past the last
// level the Play button says that there is none, and no level can start.
bool CloseAPopupInTheWay() {
  static Ref<Node> seen;
  static double since = 0;
  const auto current = ProjectContext::Get()->Resolve<quimbrell::PopupManager>()->CurrentPopup();
  if (current && current->node->name == "NoLevelPopup")
    throw Error("the player has played the last level: the Play button opens the NoLevelPopup");
  if (!current || current->IsClosing() || current->node->name == "LevelEnterPopup" ||
      current->node->name == "LivesPopup") {
    seen = nullptr;
    return false;
  }
  if (seen.Get() != current->node) {
    seen = current->node;
    since = Time::Unscaled();
  }
  if (Time::Unscaled() - since < 1) return false;
  current->Close();
  seen = nullptr;
  return true;
}

void WinLevel(Session& session, const Arguments&) {
  const auto start = [&] {
    TapThrough(
        session,
        {"ClaimButton", "LevelEnterPopup/tutorialFade/button", "LevelEnterPopup/PlayButton",
         "Hud/PlayButton"},
        [] { return HasBoardOrAsksForLives() || (CloseAPopupInTheWay(), false); }, "no level has started");
  };
  start();
  // A player without lives watches the video that the lives popup offers.
  if (!HasBoard()) {
    TapWhenInReach(session, "LivesPopup/RewardADBtn");
    session.RunUntil([] { return bool(Find("LivesPopup/InfiniteImage")); }, patience,
                     "the video gave no lives");
    TapWhenInReach(session, "LivesPopup/CloseButton");
    session.RunUntil([] { return !Find("LivesPopup"); }, patience, "the lives popup stays");
    start();
  }
  AwaitRest(session);
  while (Match3::StateManager::Instance->state != Match3::BoardState::Complete) {
    Match3::LimitManager::Instance->AddMove(10);
    Match3::StateManager::Instance->ContinueLevel();
    Autoplay(session, Match3::AgentType::SemiPro);
  }
  TapThrough(session, {"LevelSuccessPopup"}, [] { return !HasBoard(); }, "still in the level");
  session.RunUntil([] { return Find("Hud") && !Inject<quimbrell::LoadingManager>()->IsLoading(); }, patience,
                   "not back at the HUD");
}

[[maybe_unused]] const bool added = AddCommands({
    {"win-level", "from the HUD through the next level and back, with as many moves as it takes", WinLevel},
    {"boot", "goes through consent and Play, and past whatever opens by itself, to the main HUD", Boot},
    {"language CODE", "switches the game to that language, as the settings' button does",
     [](Session& session, const Arguments& a) {
       ProjectContext::Get()->Resolve<quimbrell::LocalizationManager>()->ChangeLanguage(a[0]);
       session.RunFor(0.5);
     }},
    {"await-popup NAME [S]", "runs until that popup is on top, closing whatever other popup opens before it",
     AwaitPopup},
    {"close-popups [S]", "for S seconds (3), closes every popup that opens, as its close button would",
     ClosePopups},
    {"restart", "restarts the game within the process",
     [](Session&, const Arguments&) { quimbrell::QuitHelper::RestartGame("The script"); }},
    {"await-curtain [S]",
     "runs until the curtain of a scene switch has closed, for a restart in the next frame",
     [](Session& session, const Arguments& a) {
       session.RunUntil(
           [] {
             const auto curtain = Scenes::FindFirst<quimbrell::LoadingAnimation>();
             return curtain && curtain->Closed();
           },
           a.Number(0, patience), "the curtain stayed open");
     }},
    {"await-quit", "runs until the game quits by itself",
     [](Session& session, const Arguments&) {
       session.RunUntil(Application::IsQuitting, patience, "still running");
     }},
    {"disk-room BYTES", "lets the profile grow by only that much more",
     [](Session&, const Arguments& a) { Profile::SetSizeLimit(Profile::UsedBytes() + a.Integer(0)); }, false},
});

}  // namespace

std::string PopupsShown() {
  std::vector<std::string> names;
  const std::function<void(const Node&)> visit = [&](const Node& node) {
    if (!node.IsActive()) return;
    if (const auto popup = node.Get<quimbrell::BasePopup>())
      names.push_back(popup->IsClosing() ? node.name + " (closing)" : node.name);
    for (const auto& child : node.ChildList()) visit(*child);
  };
  for (const auto& scene : Scenes::All()) {
    for (const auto& root : scene->Roots()) visit(*root);
  }
  return names.empty() ? "no popup" : fmt::format("{}", fmt::join(names, ", "));
}

void LaunchGame(Session&) { Scenes::Load(quimbrell::SceneNames::Welcome); }

}  // namespace drive
