/*
 * Turns level text into a running match-3 board, drives the rules directly and reads the result
 * back as text. Parse makes the level data, Build loads it into a scene that is opened once and
 * then reused, and Play adds the waiting a fresh board needs. The input methods and the readers go
 * through manager singletons, so a level has to be built before they are called. Input returns
 * without running a frame, so a test normally calls Rest before it compares Board with Grid.
 */
#include "tests/support/BoardTest.h"

#include "core/popups/PopupManager.h"
#include "economy/EconomySetup.h"
#include "engine/base/Text.h"
#include "liveops/events/WeeklyEventManager.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/drops/DropModel.h"
#include "match3/model/gravity/SpawnManager.h"
#include "match3/model/level/LevelFault.h"
#include "match3/model/level/LevelManager.h"
#include "match3/model/level/LevelModel.h"
#include "match3/model/level/LevelText.h"
#include "match3/model/level/LevelWords.h"
#include "match3/model/obstacles/ObstacleModel.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/input/PlayerControlManager.h"
#include "match3/rules/matching/TriggerRouter.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"

using namespace Match3;

namespace {

constexpr double LongestTriggerDelay = 1.25;
constexpr double CalmSeconds = 1;

bool IsBusy() {
  const BoardManager& board = *BoardManager::Instance;
  // A locked square counts as busy even when no animation, spawn or target commit is pending.
  const auto isLocked = [&](const SquareModel* square) { return board.IsLocked(square->pos); };
  return AnimationTracker::Instance->IsAnyPlaying() || SpawnManager::Instance->IsSpawning() ||
         TargetManager::Instance->HasCommits() || std::ranges::any_of(board.GetAllSquares(), isLocked);
}

}  // namespace

LevelData BoardTest::Parse(std::string_view levelText) {
  std::string text = engine::ReplaceAll(std::string(levelText), " / ", "\n");
  // The word is looked for anywhere in the text, so "g r / r g" becomes "grid", "g r", "r g" on
  // three lines, while a text with settings has to bring its own "grid" or they would land below
  // the added one.
  if (text.find("grid") == std::string::npos) text = fmt::format("grid\n{}", engine::Trim(text));

  // The default goes first, so that a moves line in the text comes after it.
  LevelData level = LevelText::Parse("moves 99\n" + text).data;
  // Added only after parsing, so goals from the text replace this one instead of joining it.
  if (level.targets.empty()) level.targets = {{TargetType::Color6, 999}};
  return level;
}

void BoardTest::RunStreakEvent() {
  Start<quimbrell::WeeklyEventManager>();
  Get<quimbrell::PopupManager>()->AddQueueLock("BoardTest");  // the event's own popup
  const auto events = Get<quimbrell::WeeklyEventManager>();
  quimbrell::WeeklyEventInfo& streak =
      *events->EditEventInfo(events->GetEventId(quimbrell::WeeklyEventType::StreakEvent));
  // Days 0 to 6 and hours 0 to 23 cover the week. The reference edits the manager's own entry, so
  // these values must be in place before ResetEvent.
  streak.startDay = streak.startHour = streak.weekMargin = streak.minLevel = 0;
  streak.endDay = 6;
  streak.endHour = 23;
  streak.everyXWeek = 1;
  events->ResetEvent(streak.id);
}

void BoardTest::OpenScene() {
  if (BoardManager::Instance) return;
  Start<LevelManager, quimbrell::InventoryManager>();
  quimbrell::RegisterEconomyHandlers(*engine::ProjectContext::Get());
  const auto loading = engine::Scenes::Load("Match3Scene");
  // A finished load is not enough: callers use the current level right after this returns.
  if (!RunUntil([&] {
        return loading->isDone && BoardManager::Instance && BoardManager::Instance->currentLevel;
      })) {
    throw engine::Error("The match-3 scene did not build a level");
  }
}

void BoardTest::Build(const LevelData& level) {
  // Checked before the scene is touched, so a faulty level leaves any earlier board as it was.
  if (const auto fault = FindLevelFault(level)) throw engine::Error("This level cannot be built: {}", *fault);
  OpenScene();
  BoardManager::Instance->Match3Roots->SetActive(true);
  TargetManager::Instance->dropTweenContainer->SetActive(true);

  LevelManager& levels = *Get<LevelManager>();
  // The level is handed over through this field, which is cleared once the load returns.
  levels.editorLevelData = level;
  levels.LoadFromEditor();
  levels.editorLevelData.reset();
  if (!idleChecks) HintManager::Instance->DisableHints();
}

void BoardTest::Build(std::string_view levelText) { Build(Parse(levelText)); }

void BoardTest::Play(std::string_view levelText) {
  Build(levelText);
  if (BoardManager::Instance->IsMultipleBoard()) {
    BoardManager::Instance->StartMultipleBoardAnimation(nullptr);
    // A failed ASSERT leaves only Play, not the calling test, and skips the wait below.
    ASSERT_TRUE(RunUntil([] { return !StateManager::Instance->IsUserActionsLocked(); }));
    if (!idleChecks) HintManager::Instance->DisableHints();
  }
  RunFor(LongestTriggerDelay + 0.05);
}

void BoardTest::Swipe(int fromCol, int fromRow, int toCol, int toRow) {
  // The second argument is an offset, not a target: from (1, 1) to (1, 0) it is {0, -1}, one row
  // down.
  PlayerControlManager::Instance->OnSwap(At(fromCol, fromRow), {toCol - fromCol, toRow - fromRow});
}

void BoardTest::DoubleTap(int col, int row) { PlayerControlManager::Instance->OnDoubleClick(At(col, row)); }

void BoardTest::Hit(int col, int row, TriggerSource source, int sourceId, DropType color) {
  TriggerRouter::Trigger(At(col, row), source, sourceId, color);
}

void BoardTest::CountMove() { LimitManager::Instance->TriggerMove(); }

// Each busy check restarts the calm period: if the last one is at 3.0 seconds, this ends at about
// 4.0. Even an idle board therefore runs for CalmSeconds.
void BoardTest::Rest() {
  double lastBusy = engine::Time::Now();
  const bool hasRested = RunUntil(
      [&] {
        if (IsBusy()) lastBusy = engine::Time::Now();
        return engine::Time::Now() - lastBusy >= CalmSeconds;
      },
      120);
  EXPECT_TRUE(hasRested) << Board() << "\nAnimations:\n"
                         << AnimationTracker::Instance->PrintAnimations() << "Locks:\n"
                         << BoardManager::Instance->PrintLocks();
}

std::string BoardTest::Cell(int col, int row) const {
  // This must come before the square is dereferenced.
  if (!At(col, row).IsPlayable()) return ".";
  const SquareModel& square = *At(col, row).Square();
  if (square.IsEmpty()) return "_";

  std::vector<std::string> words;
  if (square.HasDrop()) words.push_back(LevelWords::WordFor(square.Drop()->type));
  for (const ObstacleModel* obstacle : square.container->obstacles) {
    words.push_back(obstacle->type == ObstacleType::BlockPlaceholder ? "#"
                                                                     : LevelWords::WordFor(obstacle->type));
  }
  return fmt::to_string(fmt::join(words, "+"));
}

std::string BoardTest::Board() const {
  const LevelModel& level = *BoardManager::Instance->currentLevel;
  std::string text;
  // Row 0 is the bottom, so counting down puts the top row first.
  for (int row = level.height - 1; row >= 0; --row) {
    for (int col = 0; col < level.width; ++col) text += Cell(col, row) + ' ';
    text += '\n';
  }
  return Grid(text);
}

// Board's output passes through here too, so spacing and line breaks do not affect a comparison:
// "g  r" above "r g" gives "g r / r g".
std::string BoardTest::Grid(std::string_view rows) {
  std::vector<std::string> lines;
  for (const std::string_view row : engine::Split(rows, "/\n")) {
    lines.push_back(fmt::to_string(fmt::join(engine::Split(row), " ")));
  }
  return fmt::to_string(fmt::join(lines, " / "));
}

int BoardTest::Collected(TargetType goal) const {
  const TargetModel* target = TargetManager::Instance->GetTargetModel(goal);
  // Throwing keeps a goal the level lacks from looking like one with no progress.
  if (!target) throw engine::Error("The level has no goal {}", engine::EnumName(goal));
  return target->current;
}

int BoardTest::MovesLeft() const { return LimitManager::Instance->GetRemainingMoves(); }
