/*
 * Plays a single level from a fresh session to its result popup. `Play` boots the game, opens the
 * level through `EnterLevel`, lets an agent play it out, then waits for the popup before it reads
 * whether the level was won. Move counts and the board's state come from the game's own
 * singletons, so they are read while the session still runs.
 */
#include "tests/soak/Run.h"

#include "app/loading/LoadingManager.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/board/SquareModel.h"
#include "match3/model/drops/DropModel.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/tutorials/Match3TutorialManager.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/tips/TipManager.h"
#include "tests/drive/Board.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"
#include "tests/soak/Invariants.h"
#include "tools/autoplay/Agents.h"

namespace soak {

using namespace Match3;

namespace {

// Tutorial steps and shuffles take turns in which no move is made.
constexpr int mostTurnsWithoutAMove = 30;

void EnterLevel(drive::Session& session, const Run& run) {
  drive::RunCommand(session, "boot");
  // Who has just reached a level has just won the one before it, which holds back the easy mode that a
  // player long without a win is given.
  engine::Inject<quimbrell::Match3ResultTracker>()->RegisterWinTime();
  // A tip level is picked through the tip manager, so this has to be set before the scene loads.
  if (run.type == LevelType::Tip) {
    const engine::Inject<quimbrell::TipManager> tips;
    tips->SetTipLevel(run.level);
    tips->IsCurrentLevelTip = true;
  }
  engine::Inject<quimbrell::LoadingManager>()->LoadMatch3Scene();
}

}  // namespace

std::uint64_t PlayAtRest(drive::Session& session, AgentType type) {
  std::uint64_t fingerprint = 14695981039346656037u;
  // With no rest to begin with, no move is made, nothing is checked, and the starting value comes
  // back.
  if (!drive::AwaitRest(session)) return fingerprint;
  const Invariants invariants;
  const engine::Ref<PlayingAgent> agent = AutoPlayManager::Instance->AgentOf(type);
  int idleTurns = 0;
  for (bool goesOn = true; goesOn;) {
    invariants.Check();
    for (const SquareModel* square : BoardManager::Instance->GetAllSquares()) {
      const auto drop =
          square->container && square->container->drop ? square->container->drop->type : DropType::None;
      // The multiplication after each xor makes the order of the squares count: the same drops in
      // other places give another value. Empty squares go in as `None`.
      fingerprint = (fingerprint ^ static_cast<std::uint64_t>(drop)) * 1099511628211u;
    }
    const int moves = LimitManager::Instance->GetMadeMoves();
    // Professional pays no heed to tutorials, and would wait at one for ever.
    if (type == AgentType::Professional)
      std::shared_ptr(Match3TutorialManager::Instance->activeTutorial)->MockUserInput();
    agent->MakeMove();
    goesOn = drive::AwaitRest(session);
    // A turn that raises the move count sets this back to 0; 30 idle turns in a row pass, and the
    // 31st throws.
    idleTurns = LimitManager::Instance->GetMadeMoves() == moves ? idleTurns + 1 : 0;
    if (idleTurns > mostTurnsWithoutAMove) drive::ThrowStall("the agent gets nowhere");
  }
  return fingerprint;
}

void AwaitResultPopup(drive::Session& session) {
  // The popups are looked for before the count is tested, so one that shows after the last step
  // still passes.
  for (int second = 0; !drive::Find("LevelSuccessPopup") && !drive::Find("LevelOutOfMovesPopup"); ++second) {
    if (second > 120) drive::ThrowStall("the level has ended, but no popup says so");
    session.RunFor(1);
  }
}

std::string Run::LevelName() const {
  return fmt::format("{} {}", type == LevelType::Tip ? "tip" : "level", level);
}

std::string Run::Arguments() const {
  // `LevelName` doubles as the option: level 12 with seed 5 gives "--level 12 --agent SemiPro
  // --seed 5 --runs 1".
  return fmt::format("--{} --agent {} --seed {} --runs 1", LevelName(), engine::EnumName(agent), seed);
}

Outcome Play(const Run& run, const std::string& faultPicture) {
  // A tip's number is no player level, so the player starts at 1 and `EnterLevel` passes the
  // number on.
  const int playerLevel = run.type == LevelType::Tip ? 1 : run.level;
  drive::Session session(
      {.starter = fmt::format(R"({{"Common":{{"l":{}}}}})", playerLevel), .seed = run.seed});
  engine::Log::printLevel = engine::LogType::Exception;
  drive::TimeFrames(false);  // nobody asks how long they took
  int moves = 0;
  try {
    EnterLevel(session, run);
    // This branch goes round `PlayAtRest`, and so round its invariant checks between moves.
    if (run.agent == AgentType::Aggressive)
      drive::Autoplay(session, run.agent);
    else
      PlayAtRest(session, run.agent);
    moves = LimitManager::Instance->GetMadeMoves();  // before the end bonus spends the rest
    AwaitResultPopup(session);
  } catch (const std::exception&) {
    // Drawn here because the session outlives the `try` block; the rethrow then hands the same
    // exception to the caller.
    if (!faultPicture.empty()) drive::Shot(faultPicture);
    throw;
  }
  const Outcome outcome{StateManager::Instance->state == BoardState::Complete, moves,
                        engine::Time::Unscaled()};
  session.Quit();
  return outcome;
}

}  // namespace soak
