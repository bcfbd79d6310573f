#include "tests/soak/WholeGame.h"

#include <malloc.h>

#include <fstream>
#include "app/SceneFlow.h"
#include "app/loading/LoadingManager.h"

#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/FrameRecorder.h"
#include "engine/render/TexturesHeld.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/state/StateManager.h"
#include "session/MockScoreManager.h"
#include "story/quests/ExtendedQuestManager.h"
#include "story/tasks/TasksPopup.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"
#include "tests/soak/Run.h"
#include "tools/autoplay/AutoPlayer.h"

namespace soak {

using namespace Match3;
using quimbrell::AutoPlayer;

namespace {

// The longest that the bot may take over a task and its cutscene, or the café over loading a level.
constexpr double stallSeconds = 1800;

bool IsScene(std::string_view name) { return engine::Scenes::Active().Name() == name; }

// The figure of that line of the process's status, as "VmRSS:", in kB.
long StatusKilobytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::stol(line.substr(field.size()));
  }
  return 0;
}

long ResidentKilobytes() { return StatusKilobytes("VmRSS:"); }

// What resident memory holds once a level has ended, in kB: the heap's live and free bytes, and of the live,
// what the device's textures and its decodes hold. A texture's pixels lie on the heap.
std::string MemorySplit(long resident) {
  const struct mallinfo2 heap = mallinfo2();
  const engine::TexturesHeld held = engine::TexturesHeld::Now();
  const auto kB = [](size_t bytes) { return bytes >> 10; };
  const size_t live = heap.uordblks + heap.hblkhd;
  return fmt::format(
      "resident {} kB: heap live {} (textures {}: pictures {}, sheets {} ({}, {} of pictures on them), "
      "spare sheets {}, "
      "spare textures {}, made ahead {}, going {}, layers {}, glyphs {}; decodes {}, "
      "{} of them kept once drawn, {} for the scene; the rest {}), "
      "heap free {} (its top {}), the rest {} (files mapped {}, shared {})",
      resident, kB(live), kB(held.Textures()), kB(held.pictures), kB(held.sheets), held.sheetCount,
      kB(held.onSheets), kB(held.spareSheets), kB(held.spareTextures), kB(held.madeAhead), kB(held.going),
      kB(held.layers), kB(held.glyphs), kB(held.decodes), kB(held.decodesKeptOnceDrawn),
      kB(held.decodesKeptForScene), (long)kB(live) - (long)kB(held.Textures() + held.decodes),
      kB(heap.fordblks), kB(heap.keepcost), resident - (long)kB(live + heap.fordblks),
      StatusKilobytes("RssFile:"), StatusKilobytes("RssShmem:"));
}

// What each picture holds of the textures and decodes, by what holds it, a line each from the largest down to
// 64 kB: the pieces of one picture at one size and look, which are many, in one line.
void PrintHeldByPicture() {
  std::map<std::pair<std::string, std::string>, std::tuple<size_t, int, int, int>> grouped;
  for (const engine::TexturesHeld::Part& part : engine::TexturesHeld::Listed().parts) {
    auto& [bytes, count, width, height] = grouped[{part.name, part.what}];
    bytes += part.bytes;
    ++count;
    width = part.width;
    height = part.height;
  }
  std::vector<std::pair<size_t, std::string>> lines;
  for (const auto& [key, value] : grouped) {
    const auto& [bytes, count, width, height] = value;
    if (bytes < (64 << 10)) continue;
    lines.emplace_back(bytes, fmt::format("  {:>7} kB {} {}x{}: {}{}", bytes >> 10, key.first, width, height,
                                          key.second, count > 1 ? fmt::format(" ({})", count) : ""));
  }
  std::ranges::sort(lines, std::greater{});
  for (const auto& [bytes, line] : lines) fmt::print("{}\n", line);
  std::fflush(stdout);
}

struct Story {
  int tasksDone = 0;
  int questsLeft = 0;
  bool isClosingReached = false;  // the quest that lists no more tasks has come in
  bool isTaskUnpaid = false;      // an open task asks for more stars than are held

  // Between two quests none is open either, until the next one comes in.
  bool IsOver() const { return questsLeft == 0 && isClosingReached; }
};

Story ReadStory() {
  Story story;
  const engine::InjectOptional<quimbrell::ExtendedQuestManager> quests;
  if (!quests || !quests->IsReady()) return story;
  for (const auto& quest : quests->GetActiveQuests()) {
    const bool isOpen = quest->QuestState == quimbrell::QuestStateType::Active ||
                        quest->QuestState == quimbrell::QuestStateType::New;
    if (quest->Id == quimbrell::TasksTab::ClosingQuestId) story.isClosingReached |= isOpen;
    if (!quests->GetStoryQuest(quest->Id) || quest->Id == quimbrell::TasksTab::ClosingQuestId) continue;
    // A quest that was over when the game started keeps no tasks of its own: all that it lists were done.
    const bool isOver = quest->IsCompleted() || quest->QuestState == quimbrell::QuestStateType::Accepted;
    if (isOver && quest->ActiveTaskList.empty() && quest->questInfo())
      story.tasksDone += int(quest->questInfo()->Tasks.size());
    for (const auto& task : quest->ActiveTaskList)
      story.tasksDone += task->State == quimbrell::TaskState::Completed;
    story.questsLeft += isOpen;
  }
  return story;
}

// The bot has just asked for the level: it is played here, and the bot is told to go on once the café is
// back.
void PlayTheLevel(drive::Session& session, const WholeGameRun& run, const Story& before,
                  WholeGameOutcome& outcome) {
  const engine::Inject<quimbrell::LoadingManager> loading;
  session.RunUntil([&] { return IsScene(quimbrell::SceneNames::Match3) && !loading->IsLoading(); },
                   stallSeconds, "the level does not open");
  const engine::Inject<LevelManager> levels;
  // Past the last level no star comes from a win, so whatever task is left stays unpaid.
  if (levels->IsRandomMode() && before.questsLeft > 0)
    throw engine::Error("a task could not be paid with the stars that the {} levels gave",
                        engine::Inject<quimbrell::MockScoreManager>()->GetLevel() - 1);
  ++outcome.levelsPlayed;
  const int level = engine::Inject<quimbrell::MockScoreManager>()->GetLevel();
  const int firstFrame = engine::Time::FrameCount();
  const std::uint64_t boards = PlayAtRest(session, AgentType::SemiPro);
  const int movesMade = LimitManager::Instance->GetMadeMoves();
  const int movesLeft = LimitManager::Instance->GetRemainingMoves();  // before the end bonus spends them
  AwaitResultPopup(session);
  const bool isWon = StateManager::Instance->state == BoardState::Complete;
  outcome.levelsWon += isWon;
  AutoPlayer::RunWithMatch3 = true;
  if (isWon) {
    session.RunUntil([] { return drive::CanTap("LevelSuccessPopup") || !drive::Find("LevelSuccessPopup"); },
                     60, "the success popup takes no tap");
    for (int tap = 0; drive::Find("LevelSuccessPopup") && tap < 40; ++tap) {
      if (drive::CanTap("LevelSuccessPopup")) drive::Tap("LevelSuccessPopup");
      session.RunFor(0.5);
    }
  } else {
    loading->LoadMainScene();
  }
  session.RunUntil([&] { return IsScene(quimbrell::SceneNames::Main) && !loading->IsLoading(); }, 120,
                   "the café does not come back after the level");
  // What was played, as it ends: two runs of a seed that play the same give the same lines, whatever their
  // frames took.
  fmt::print(
      "{}: level {} {} in {} moves, {} left, {} stars held, {} tasks done (from frame {}, boards {:016x})\n",
      run.LevelName(), level, isWon ? "won" : "lost", movesMade, movesLeft,
      engine::Inject<quimbrell::InventoryManager>()->GetValue(quimbrell::ScoreType::Star),
      ReadStory().tasksDone, firstFrame, boards);
  std::fflush(stdout);
  // After a single level, the first is the last.
  outcome.lastLevelKilobytes = ResidentKilobytes();
  fmt::print("{}: after level {}, {}\n", run.LevelName(), outcome.levelsPlayed,
             MemorySplit(outcome.lastLevelKilobytes));
  std::fflush(stdout);
  if (run.isListingHeld) PrintHeldByPicture();
  if (outcome.levelsPlayed == 1) outcome.firstLevelKilobytes = outcome.lastLevelKilobytes;
}

// In a window: the frames of each level and the café round it as they go, and the whole game's at its end, so
// that a run cut short still leaves its figures.
class FrameReports {
 public:
  static constexpr int longestKept = 20;
  static constexpr int longestShownEach = 3;

  void Report(const std::string& stretch) {
    engine::FrameRecorder::Summary part = engine::FrameRecorder::Take();
    engine::FrameRecorder::Add(whole, part, longestKept);
    if (part.longest.size() > longestShownEach) part.longest.resize(longestShownEach);
    if (part.busiest.size() > longestShownEach) part.busiest.resize(longestShownEach);
    fmt::print("{}: {}", stretch, engine::FrameRecorder::Describe(part));
    std::fflush(stdout);
  }

  engine::FrameRecorder::Summary whole;
};

}  // namespace

std::string WholeGameRun::Arguments() const {
  return fmt::format("--whole-game --seed {} --runs 1{}{}{}{}{}", seed,
                     mostTasks > 0 ? fmt::format(" --tasks {}", mostTasks) : "", inWindow ? " --window" : "",
                     inWindow && !isPaced ? " --unpaced" : "", isListingHeld ? " --pictures-held" : "",
                     profile.empty() ? "" : fmt::format(" --profile {}", profile));
}

WholeGameOutcome PlayWholeGame(const WholeGameRun& run, const std::string& faultPicture) {
  drive::Session session({.profile = run.profile,
                          .seed = run.seed,
                          .isDevelopment = true,
                          .drawsInWindow = run.inWindow,
                          .isPaced = run.isPaced});
  engine::Log::printLevel = engine::LogType::Exception;
  if (run.inWindow) engine::FrameRecorder::Start(FrameReports::longestKept);
  FrameReports frames;
  WholeGameOutcome outcome;
  try {
    drive::RunCommand(session, "boot");
    drive::RunCommand(session, "bot");
    const engine::Inject<quimbrell::LoadingManager> loading;
    while (true) {
      bool isLevelAsked = false;
      Story before;
      session.RunUntil(
          [&] {
            // Cleared before the level is built, so that the bot's own agent does not start: SemiPro plays.
            if (AutoPlayer::RunWithMatch3 && loading->IsLoading()) {
              AutoPlayer::RunWithMatch3 = false;
              isLevelAsked = true;
              before = ReadStory();
            }
            if (isLevelAsked || (!AutoPlayer::RunAfterSceneLoad && !loading->IsLoading())) return true;
            // The story is over once the closing quest has come in: it lists no task, so the bot, holding no
            // star, would play the levels past the last, which give none, until some reward brought one.
            const Story story = ReadStory();
            return story.IsOver() || (run.mostTasks > 0 && story.tasksDone >= run.mostTasks);
          },
          stallSeconds, "the bot gets nowhere");
      if (!isLevelAsked) break;
      PlayTheLevel(session, run, before, outcome);
      if (run.inWindow)
        frames.Report(fmt::format("{} to level {} and back, {} tasks done", run.LevelName(),
                                  outcome.levelsPlayed, ReadStory().tasksDone));
    }
    const Story story = ReadStory();
    outcome.tasksDone = story.tasksDone;
    outcome.isStoryOver = story.IsOver();
    if (run.mostTasks == 0 && !outcome.isStoryOver)
      throw engine::Error("the bot stopped with {} quests left{}", story.questsLeft,
                          story.questsLeft == 0 ? ", between two of them" : "");
    outcome.level = engine::Inject<quimbrell::MockScoreManager>()->GetLevel();
  } catch (const std::exception&) {
    if (!faultPicture.empty()) drive::Shot(faultPicture);
    throw;
  }
  outcome.gameSeconds = engine::Time::Unscaled();
  if (run.inWindow) {
    frames.Report(fmt::format("{} to the end", run.LevelName()));
    fmt::print("{} whole: {}", run.LevelName(), engine::FrameRecorder::Describe(frames.whole));
  }
  session.Quit();
  return outcome;
}

}  // namespace soak
