#include <fstream>

#include "app/SceneFlow.h"
#include "app/loading/LoadingManager.h"
#include "core/localization/LocalizationManager.h"
#include "engine/Engine.h"
#include "engine/injection/Context.h"
#include "engine/input/Keyboard.h"
#include "session/MockScoreManager.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/quests/ExtendedQuestManager.h"
#include "story/tasks/TasksPopup.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"
#include "tests/drive/Session.h"
#include "tools/autoplay/AutoPlayer.h"
#include "tools/cheats/CheatPopup.h"
#include "tools/cutscenes/CutsceneApiRequester.h"
#include "tools/scenes/CutsceneTestCanvasController.h"

namespace drive {

using namespace engine;

namespace {

// The secret taps of the developer menu: cells 3, 5, 2 and 2 of a grid of three columns and two rows.
void OpenCheats(Session& session, const Arguments& a) {
  if (a.Count() > 0) {
    ProjectContext::Get()->Resolve<quimbrell::LocalizationManager>()->ChangeLanguage(a[0]);
    session.RunFor(0.5);
  }
  for (const int cell : {3, 5, 2, 2}) {
    TapScreenCell(cell);
    session.RunFor(0.2);
  }
  session.RunUntil([] { return bool(Find("CheatPopup")); }, 5, "the developer menu");
  session.RunFor(0.5);
}

// Chooses a command of the open developer menu, as a tap on its row would, wherever the list is scrolled.
void ChooseCheat(Session& session, const Arguments& a) {
  const Ref<Node> row = Find("CheatPopup/Cheat_" + a[0]);
  if (!row) throw Error("The developer menu has no command {}", a[0]);
  row->Get<quimbrell::CheatButtonItem>()->OnCheatSelected();
  session.RunFor(0.3);
}

// As the developer menu's AutoPlay starts it: a random skin at each choice, and levels between the tasks.
void StartBot(Session& session, const Arguments&) {
  using quimbrell::AutoPlayer;
  session.RunUntil([] { return bool(Find("AutoPlayer")); }, 30, "the café is not open");
  AutoPlayer::ItemIndex = 0;
  AutoPlayer::RunWithMatch3 = AutoPlayer::RunAfterSceneLoad = true;
  Find("AutoPlayer")->Get<AutoPlayer>()->Run();
}

// Until the bot stops by itself in the café. It must have left no task of the story undone.
void AwaitBot(Session& session, const Arguments& a) {
  int levels = 0;
  bool inLevel = false;
  const Inject<quimbrell::LoadingManager> loading;
  session.RunUntil(
      [&] {
        const bool isLevel = Scenes::Active().Name() == quimbrell::SceneNames::Match3;
        levels += isLevel && !inLevel;
        inLevel = isLevel;
        return !quimbrell::AutoPlayer::RunAfterSceneLoad && !isLevel && !loading->IsLoading();
      },
      a.Number(0, 3600), "the bot goes on");
  const Inject<quimbrell::ExtendedQuestManager> story;
  auto left =
      story->GetActiveQuests(std::vector{quimbrell::QuestStateType::Active, quimbrell::QuestStateType::New});
  // The story's last quest lists no task: it stands for the end.
  std::erase_if(left, [](const auto& quest) { return quest->Id == quimbrell::TasksTab::ClosingQuestId; });
  fmt::print("the bot played {} levels; {} quests are left\n", levels, left.size());
  std::fflush(stdout);
  if (!left.empty()) throw Error("the bot stopped with quest {} still to do", left.front()->Id);
}

// Until the player has reached that level and is back in the café, as the bot plays on: a save of that depth.
void AwaitLevel(Session& session, const Arguments& a) {
  const Inject<quimbrell::LoadingManager> loading;
  const InjectOptional<quimbrell::MockScoreManager> score;
  const int level = a.Integer(0);
  session.RunUntil(
      [&] {
        return score && score->GetLevel() >= level &&
               Scenes::Active().Name() == quimbrell::SceneNames::Main && !loading->IsLoading();
      },
      a.Number(1, 3600), fmt::format("level {} is not reached", level));
}

void SetClipboard(Session&, const Arguments& a) { Keyboard::SetClipboard(a.Rest(0)); }

void ExpectCutscene(Session&, const Arguments& a) {
  const bool wanted = a[0] == "true";
  const Ref<quimbrell::CutsceneManager> cutscenes = Scenes::FindFirst<quimbrell::CutsceneManager>();
  const bool running = cutscenes && cutscenes->IsAnyCutsceneRunning();
  if (running != wanted) throw Error("{}", running ? "a cutscene is running" : "no cutscene is running");
}

// The cutscene test scene's uploads of the whole catalogue to the content server, which no control leads to.
void UploadCutscenes(Session& session, const Arguments& a) {
  const Ref<quimbrell::CutsceneTestCanvasController> controls =
      Scenes::FindFirst<quimbrell::CutsceneTestCanvasController>();
  if (!controls) throw Error("the cutscene test scene is not open");
  if (a[0] == "create") {
    controls->SendAllDataToPanelAsCreate();
  } else if (a[0] == "update") {
    controls->SendAllDataToPanelAsUpdate();
  } else if (a[0] == "update-or-delete") {
    controls->SendAllDataToPanelAsUpdateOrDeleteIfEmpty();
  } else {
    throw Error("create, update or update-or-delete");
  }
  session.RunFor(0.5);
}

// Stores one cutscene record on the content server, as an author's tool would, and prints its id.
void CreateCutsceneRecord(Session& session, const Arguments& a) {
  const auto record = FromJson<quimbrell::CutsceneData>(a.Rest(0));
  quimbrell::CutsceneApiRequester requester;
  std::optional<std::string> outcome;
  requester.Create(
      record, [&](const quimbrell::CutsceneData& stored) { outcome = fmt::format("{}", stored.id); },
      [&](const std::string& error) { outcome = "refused: " + error; });
  session.RunUntil([&] { return outcome.has_value(); }, 10, "the content server does not answer");
  if (outcome->starts_with("refused")) throw Error("{}", *outcome);
  fmt::print("cutscene record {}\n", *outcome);
  std::fflush(stdout);
}

// The newest level-test report of the folder must hold that many runs in its last batch.
void ExpectReport(Session&, const Arguments& a) {
  std::optional<std::filesystem::path> newest;
  for (const auto& entry : std::filesystem::directory_iterator(a[0])) {
    if (entry.path().extension() != ".csv") continue;
    if (!newest || std::filesystem::last_write_time(entry) > std::filesystem::last_write_time(*newest))
      newest = entry.path();
  }
  if (!newest) throw Error("{} holds no report", a[0]);
  std::ifstream file(*newest);
  int runs = 0;
  // A report of the same name is appended to; the last one counts.
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with("Version;")) runs = 0;
    runs += line.starts_with("Win;") || line.starts_with("Fail;");
  }
  if (runs != a.Integer(1)) throw Error("{} holds {} runs", newest->string(), runs);
  if (a.Count() > 2 && !newest->filename().string().starts_with(a[2]))
    throw Error("the newest report is {}", newest->filename().string());
  fmt::print("{}: {} runs\n", newest->filename().string(), runs);
}

void ExpectSpeed(Session&, const Arguments& a) {
  if (Time::Scale() != a.Number(0)) throw Error("the game runs at {}", Time::Scale());
}

[[maybe_unused]] const bool added = AddCommands({
    {"expect-report FOLDER RUNS [NAME]",
     "the newest level-test report in the folder holds that many runs, and its file name starts with NAME",
     ExpectReport},
    {"expect-speed X", "the game runs at that speed", ExpectSpeed},
    {"clipboard TEXT", "puts the text on the clipboard, as a copy elsewhere would", SetClipboard},
    {"expect-cutscene BOOL", "whether a cutscene of the current scene is running", ExpectCutscene},
    {"cutscene-record TEXT", "stores the cutscene record, in JSON, on the content server and prints its id",
     CreateCutsceneRecord},
    {"cutscene-upload HOW",
     "sends every cutscene of the catalogue to the content server from the cutscene test scene: create, "
     "update, or update-or-delete (those without commands are deleted)",
     UploadCutscenes},
    {"bot", "starts the whole-game bot as the developer menu's AutoPlay does, with levels between the tasks",
     StartBot},
    {"await-bot [S]", "runs until the whole-game bot stops by itself; fails if a quest of the story is left",
     AwaitBot},
    {"await-level N [S]", "runs until the player has reached that level and is back in the café", AwaitLevel},
    {"cheats [LANGUAGE]", "opens the developer menu by its secret taps, after switching to that language",
     OpenCheats},
    {"cheat NAME", "shows that command of the open developer menu, as a tap on its row would", ChooseCheat},
});

}  // namespace

}  // namespace drive
