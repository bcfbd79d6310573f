/*
 * Registers the script commands that play a level, and holds the board helpers the other drive
 * sources share. A command turns square coordinates into screen points and sends gestures there,
 * or reads the game's managers directly. The managers are reached through their Instance pointers,
 * so HasBoard comes before nearly every use of them. Waiting works by stepping the session frame
 * by frame: AwaitRest waits for a quiet board, and Autoplay starts from such a board and steps
 * until the level ends. Both give up through ThrowStall, which reports what the game was busy
 * with.
 */
#include "tests/drive/Board.h"

#include "app/loading/LoadingManager.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/storage/File.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/board/SquareModel.h"
#include "match3/model/drops/DropModel.h"
#include "match3/model/level/LevelManager.h"
#include "match3/model/level/LevelText.h"
#include "match3/model/obstacles/ObstacleModel.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"

namespace drive {

using namespace Match3;
using engine::Error;
using engine::Time;

namespace {

// How long the board must stay quiet without a break before AwaitRest calls it at rest.
constexpr double restSeconds = 2;
// AwaitRest may take this long in total, while Autoplay allows it anew after each move.
constexpr double patienceSeconds = 90;

void RequireBoard() {
  if (!HasBoard()) throw Error("no level is being played");
}

// Reads two arguments in a row, column first, so `first` is 0 for a command's first square and 2
// for its second.
engine::Vec2 ScreenPointOf(const Arguments& arguments, int first) {
  return ScreenCentreOfSquare(arguments.Integer(first), arguments.Integer(first + 1));
}

LevelData ReadLevelFile(const std::filesystem::path& file) {
  const std::string text = engine::File::Read(file);
  // Both formats end up as JSON, so that a text grid passes through the same ReadLevel as a .json
  // file.
  const std::string json = file.extension() == ".json" ? text : engine::ToJson(LevelText::Parse(text).data);
  const auto level = LevelManager::ReadLevel(file.string(), json);
  if (!level) throw Error("no board can be built from it");
  return *level;
}

void PlayLevel(Session& session, const Arguments& arguments) {
  // A level played as the editor's comes back to the editor, from where the next one starts as well.
  if (!HasBoard() && !engine::Scenes::Find("MainScene") && !engine::Scenes::Find("Match3EditorScene"))
    RunCommand(session, "boot");
  const engine::Inject<quimbrell::LoadingManager> loading;
  // The level has to be in place before LoadMatch3Scene is called below.
  engine::Inject<LevelManager>()->editorLevelData = ReadLevelFile(arguments[0]);
  const auto isOpen = [&] { return !loading->IsLoading(); };
  // Lets a load that is still running finish before the next one is asked for.
  session.RunUntil(isOpen, 30, "the curtain is still closed");
  loading->LoadMatch3Scene();
  session.RunUntil(isOpen, 30, "the curtain is still closed");
  AwaitRest(session);
}

void DoubleTap(Session&, const Arguments& arguments) {
  for (int tap = 0; tap < 2; ++tap) TapAt(ScreenPointOf(arguments, 0));
}

void PlayWithAgent(Session& session, const Arguments& arguments) {
  Autoplay(session, engine::FromTree<AgentType>(arguments[0]));
}

void PrintBoard(Session&, const Arguments&) {
  RequireBoard();
  using engine::Json;
  // Taken from the managers as they stand at this moment. The command does not wait for rest, so a
  // script that wants a settled board runs await-rest first.
  Json board = {{"moves", LimitManager::Instance->GetRemainingMoves()},
                {"goals", Json::array()},
                {"squares", Json::array()}};
  for (const auto& goal : TargetManager::Instance->currentTargets) {
    board["goals"].push_back({{"type", goal->targetType}, {"current", goal->current}, {"goal", goal->goal}});
  }
  for (const SquareModel* square : BoardManager::Instance->GetAllSquares()) {
    // Squares of type None are left out, so the list can be shorter than columns times rows.
    // Readers must go by x and y, not by the index.
    if (square->type == SquareType::None) continue;
    Json obstacles = Json::array();
    // A square may have no container, and its obstacles are then an empty array.
    if (square->container) {
      for (const ObstacleModel* obstacle : square->container->obstacles) obstacles.push_back(obstacle->type);
    }
    const DropType drop = square->HasDrop() ? square->Drop()->type : DropType::None;
    board["squares"].push_back(
        {{"x", square->pos.col}, {"y", square->pos.row}, {"drop", drop}, {"obstacles", obstacles}});
  }
  fmt::print("{}\n", engine::PrintJson(board));
}

// The initialiser makes the call, so the commands are registered during static initialisation and
// nothing else has to name them. The flag itself carries no information.
const bool added = AddCommands({
    {"level FILE", "plays that level (.json, or a text grid) as the editor would, and waits for rest",
     PlayLevel},
    {"swipe COL ROW COL ROW", "drags from one square to another; 0 0 is the bottom left",
     [](Session&, const Arguments& arguments) {
       Drag(ScreenPointOf(arguments, 0), ScreenPointOf(arguments, 2), 4);
     }},
    {"double-tap COL ROW", "taps a square twice", DoubleTap},
    {"expect-drop COL ROW DROP", "compares the square's drop with a DropType's name, as Bomb or Color2",
     [](Session&, const Arguments& arguments) {
       RequireBoard();
       const SquareModel* square = SquarePosition::New(arguments.Integer(0), arguments.Integer(1)).Square();
       // A position without a square reads as None, just as a square without a drop does.
       const DropType drop = square && square->HasDrop() ? square->Drop()->type : DropType::None;
       if (engine::EnumName(drop) != arguments[2]) throw Error("the square holds {}", engine::EnumName(drop));
     }},
    {"tap-square COL ROW", "taps a square once, as a hammer or the debug menu's tap action would want",
     [](Session&, const Arguments& arguments) { TapAt(ScreenPointOf(arguments, 0)); }},
    {"await-rest", "runs until the board is at rest or the level has ended",
     [](Session& session, const Arguments&) { AwaitRest(session); }},
    {"autoplay AGENT",
     "lets SemiPro, Aggressive, Whale or Professional play until the level is won or out of moves",
     PlayWithAgent},
    {"moves N", "starts the try and sets the moves left, so that any level can be won or lost",
     [](Session&, const Arguments& arguments) {
       RequireBoard();
       LimitManager::Instance->MakeFirstMoveActions();
       // AddMove takes a difference, not a total. With 20 moves left, `moves 5` adds 5 - 20 = -15.
       LimitManager::Instance->AddMove(arguments.Integer(0) - LimitManager::Instance->GetRemainingMoves());
     }},
    {"board", "prints the moves, goals and squares as one line of JSON", PrintBoard},
});

}  // namespace

// The manager alone is not enough: it also needs a current level. The order matters, as the second
// half dereferences the first.
bool HasBoard() { return BoardManager::Instance && BoardManager::Instance->currentLevel; }

engine::Vec2 ScreenCentreOfSquare(int col, int row) {
  RequireBoard();
  return engine::Camera::Main()->WorldToScreen(WorldPositionOf(SquarePosition::New(col, row)));
}

void ThrowStall(std::string_view what) {
  // Without a board only the message is given, because the longer report below reads managers that
  // belong to a level.
  if (!HasBoard()) throw Error("{}: no level is being played", what);
  throw Error("{}: state {}, {} moves left\nanimations:\n{}\nlocks:\n{}", what,
              engine::EnumName(StateManager::Instance->state), LimitManager::Instance->GetRemainingMoves(),
              AnimationTracker::Instance->PrintAnimations(), BoardManager::Instance->PrintLocks());
}

bool AwaitRest(Session& session) {
  // Fixed once at the start. Activity on the board restarts the quiet stretch but never moves this
  // deadline, so a board that keeps animating still ends in a throw.
  const double deadline = Time::Unscaled() + patienceSeconds;
  // Each busy frame sets restsSince to the present. If the last animation is seen at 10.0 s, the
  // loop runs on until 12.0 s.
  for (double restsSince = Time::Unscaled(); Time::Unscaled() < restsSince + restSeconds; session.Step()) {
    if (HasBoard() && StateManager::Instance->HasEnded()) return false;
    if (Time::Unscaled() > deadline) ThrowStall("the board never comes to rest");
    // A missing board counts as busy, so the wait also covers the time before a level is set up.
    if (!HasBoard() || StateManager::Instance->IsUserActionsLocked() ||
        AnimationTracker::Instance->IsAnyPlaying()) {
      restsSince = Time::Unscaled();
    }
  }
  // The loop can finish right after a Step in which the level ended, so the state is asked once
  // more.
  return !StateManager::Instance->HasEnded();
}

void Autoplay(Session& session, AgentType agent) {
  // If the level ends during the wait, the agent is not started at all.
  if (!AwaitRest(session)) return;
  AutoPlayManager::Instance->Start(agent);
  // No real count of moves is -1, so the first pass always sees a change and replaces the deadline
  // of 0 before it is compared.
  int moves = -1;
  for (double deadline = 0; !StateManager::Instance->HasEnded(); session.Step()) {
    const int made = LimitManager::Instance->GetMadeMoves();
    // exchange stores the new count and returns the old one. Each change grants another 90
    // seconds, so a long game may run far beyond that as long as moves keep coming.
    if (std::exchange(moves, made) != made) deadline = Time::Unscaled() + patienceSeconds;
    if (Time::Unscaled() > deadline) ThrowStall("the agent gets nowhere");
  }
  AutoPlayManager::Instance->Terminate();
}

}  // namespace drive
