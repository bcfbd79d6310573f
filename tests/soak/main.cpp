#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <thread>

#include "engine/Loop.h"
#include "engine/content/PackedContent.h"
#include "engine/content/TextAsset.h"
#include "match3/model/level/LevelInfo.h"
#include "tests/soak/Cafe.h"
#include "tests/soak/Run.h"
#include "tests/soak/WholeGame.h"

namespace {

using Match3::LevelType;
using soak::CafeOutcome;
using soak::CafeRun;
using soak::Outcome;
using soak::Run;
using soak::WholeGameOutcome;
using soak::WholeGameRun;

// The packed content, built once here and held for as long as this process and the runs forked from it last,
// so that no run builds it again. It is never destroyed: a run that ended would otherwise take it apart asset
// by asset, writing to every page that it shares with this process, which the kernel then copies for it.
std::vector<std::shared_ptr<engine::Asset>>& builtContent = *new std::vector<std::shared_ptr<engine::Asset>>;

// Every level that the index lists, once, whatever its variants.
std::set<std::pair<LevelType, int>> ShippedLevels() {
  engine::PackedContent::MountEverything();
  const auto index = engine::Assets::Find<engine::TextAsset>(Match3::LevelInfoCollection::Path);
  builtContent = engine::PackedContent::BuildKept();
  engine::PackedContent::ShareServed();
  engine::Loop::Shutdown();  // each run mounts what the game would
  if (!index) throw engine::Error("the content has no level index");

  std::set<std::pair<LevelType, int>> levels;
  for (const auto& info : engine::FromJson<Match3::LevelInfoCollection>(index->text).levelInfos)
    levels.emplace(info.type, info.levelNo);
  return levels;
}

// The game keeps static state, so each run gets a process, and reports through shared memory.
template <class Job, class Result>
class Workers {
 public:
  using Play = Result (*)(const Job&, const std::string& faultPicture);

  Workers(std::vector<Job> runs, Play play, unsigned hangSeconds, std::string faultPicture)
      : runs(std::move(runs)), play(play), hangSeconds(hangSeconds), faultPicture(std::move(faultPicture)) {
    const std::size_t bytes = (this->runs.size() + 1) * sizeof(std::optional<Result>);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw engine::Error("no memory for {} runs", this->runs.size());
    outcomes = {static_cast<std::optional<Result>*>(memory), this->runs.size()};
    std::ranges::uninitialized_default_construct(outcomes);
  }

  void RunAll(std::size_t atOnce) {
    for (std::size_t index = 0; index < runs.size(); ++index) {
      if (running.size() >= atOnce) Reap();
      Launch(index);
    }
    while (!running.empty()) Reap();
  }

  // Prints how many runs faulted and how fast the game ran against the processor time; the exit status.
  int Summarise() const {
    double gameSeconds = 0;
    for (const auto& outcome : outcomes) gameSeconds += outcome ? outcome->gameSeconds : 0;
    const auto faults = std::ranges::count(outcomes, false, &std::optional<Result>::has_value);
    fmt::print("{} runs, {} faults, {:.0f}x real time\n", runs.size(), faults, gameSeconds / cpuSeconds);
    return faults == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
  }

  const std::vector<Job> runs;
  std::span<std::optional<Result>> outcomes;  // none for a fault
  double cpuSeconds = 0;

 private:
  void Launch(std::size_t index) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) throw engine::Error("cannot start a process");
    running[child] = index;
    if (child > 0) return;

    alarm(hangSeconds);
    try {
      outcomes[index] = play(runs[index], faultPicture);
    } catch (const std::exception& error) {
      fmt::print("{}: {}\n", runs[index].LevelName(), error.what());
    }
    EndRun(outcomes[index] ? EXIT_SUCCESS : EXIT_FAILURE);
  }

  // The run has said all it has to say, in the shared memory and on the output. Its statics are left as they
  // are: taking them apart would only write to pages shared with this process, which the kernel then copies
  // for the run. The leak check under the sanitizers comes with a normal exit.
  [[noreturn]] static void EndRun(int status) {
#if __has_feature(address_sanitizer)
    std::exit(status);
#else
    std::fflush(nullptr);
    _exit(status);
#endif
  }

  void Reap() {
    int status = 0;
    rusage usage{};
    const std::size_t index = running.extract(wait4(-1, &status, 0, &usage)).mapped();
    for (const timeval time : {usage.ru_utime, usage.ru_stime})
      cpuSeconds += static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    if (status == 0) return;
    outcomes[index].reset();
    fmt::print("FAULT{}: quimbrell-soak {}\n",
               WIFSIGNALED(status) ? fmt::format(" ({})", strsignal(WTERMSIG(status))) : "",
               runs[index].Arguments());
  }

  const Play play;
  const unsigned hangSeconds;
  const std::string faultPicture;
  std::map<pid_t, std::size_t> running;
};

// The moves that a quarter, half, three quarters and nine tenths of the wins took: what to tune a limit by.
void PrintLevel(const Run& run, std::span<const std::optional<Outcome>> outcomes) {
  std::vector<int> moves;
  for (const auto& outcome : outcomes) {
    if (outcome && outcome->isWon) moves.push_back(outcome->movesMade);
  }
  std::ranges::sort(moves);
  fmt::print("{:<9} won {:3} % of {}", run.LevelName(), 100 * moves.size() / outcomes.size(),
             outcomes.size());
  const auto within = [&](std::size_t percent) { return moves[(moves.size() - 1) * percent / 100]; };
  if (!moves.empty())
    fmt::print(", in {} / {} / {} / {} moves", within(25), within(50), within(75), within(90));
  fmt::print("\n");
}

// From a new player to the end of the story, once a seed.
int PlayWholeGames(std::size_t count, std::uint32_t seed, int mostTasks, bool inWindow, bool isPaced,
                   bool isListingHeld, const std::string& profile, std::size_t jobs,
                   const std::string& faultPicture) {
  if (!profile.empty() && count > 1)
    throw engine::Error("one profile holds one game: --profile takes --runs 1");
  std::vector<WholeGameRun> runs;
  for (std::uint32_t i = 0; i < count; ++i)
    runs.push_back({seed + i, mostTasks, inWindow, isPaced, isListingHeld, profile});
  // Drawing every frame in a window takes the game an hour or more of wall time.
  Workers<WholeGameRun, WholeGameOutcome> workers(runs, soak::PlayWholeGame, inWindow ? 6 * 3600 : 3600,
                                                  faultPicture);
  workers.RunAll(jobs);

  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto& outcome = workers.outcomes[i];
    if (!outcome) continue;
    fmt::print(
        "{}: level {}, {} of {} levels won, {} tasks{}; resident {} kB after the first level, {} kB "
        "after the last\n",
        runs[i].LevelName(), outcome->level, outcome->levelsWon, outcome->levelsPlayed, outcome->tasksDone,
        outcome->isStoryOver ? ", the end of the story" : "", outcome->firstLevelKilobytes,
        outcome->lastLevelKilobytes);
  }
  return workers.Summarise();
}

// The café alone for some game hours at 8x, once a seed.
int PlayCafes(std::size_t count, std::uint32_t seed, double hours, std::size_t jobs,
              const std::string& faultPicture) {
  std::vector<CafeRun> runs;
  for (std::uint32_t i = 0; i < count; ++i) runs.push_back({seed + i, hours});
  Workers<CafeRun, CafeOutcome> workers(runs, soak::PlayCafe, 7200, faultPicture);
  workers.RunAll(jobs);

  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto& outcome = workers.outcomes[i];
    if (!outcome) continue;
    fmt::print(
        "{}: {:.1f} game hours, {} walks ended (longest {:.0f} s), {} sit-downs, at most {} customers, "
        "coins of the day {} at most and {} at the end, {} collected\n",
        runs[i].LevelName(), outcome->gameSeconds / 3600, outcome->walks, outcome->longestWalk,
        outcome->customersSeated, outcome->mostCustomers, outcome->mostDayCoins, outcome->dayCoins,
        outcome->collectedCoins);
  }
  return workers.Summarise();
}

// Each run's profile is a scratch folder that is thrown away at its end: in memory, its saves, fsyncs and
// cached bundles cost the processor no file system work, and what the game does stays the same.
void KeepScratchInMemory() {
  const std::filesystem::path memory = "/dev/shm";
  if (!std::getenv("TMPDIR") && access(memory.c_str(), W_OK | X_OK) == 0) setenv("TMPDIR", memory.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) try {
  std::size_t count = 1;
  std::size_t jobs = std::max(std::thread::hardware_concurrency(), 1u);
  std::uint32_t seed = 1;
  std::string agent = "SemiPro";
  std::string faultPicture;
  std::vector<int> levels, tips;

  CLI::App app("Lets an agent play every level, and reports win rates and faults.", "quimbrell-soak");
  app.add_option("--runs", count, "Of each level")->check(CLI::PositiveNumber);
  app.add_option("--seed", seed, "Of each level's first run; the others count on from it");
  app.add_option("--agent", agent, "SemiPro, Aggressive, Whale or Professional");
  app.add_option("--level", levels, "Only these levels");
  app.add_option("--tip", tips, "Only these tip levels");
  app.add_option("--jobs", jobs, "Runs at a time; one for each core by default")->check(CLI::PositiveNumber);
  app.add_option("--picture", faultPicture, "A PNG file to draw the frame of a fault into");
  bool isWholeGame = false;
  int mostTasks = 0;
  app.add_flag(
      "--whole-game", isWholeGame,
      "Plays from a new player to the end of the story as the whole-game bot goes, with SemiPro playing "
      "each level; --runs counts the games");
  app.add_option("--tasks", mostTasks, "With --whole-game: each game ends after that many tasks")
      ->check(CLI::PositiveNumber);
  double cafeHours = 0;
  app.add_option("--cafe", cafeHours,
                 "Leaves the café alone for that many game hours at 8x, its first four rooms done, checking "
                 "every walk, count and coin; --runs counts the cafés")
      ->check(CLI::PositiveNumber);
  bool inWindow = false;
  std::string profile;
  app.add_option(
      "--profile", profile,
      "With --whole-game: keeps the game's saves in that folder, and goes on from the game that an "
      "earlier run left there; --tasks still counts the tasks done since the new player");
  app.add_flag(
      "--window", inWindow,
      "With --whole-game: draws every frame in a real window, and prints the longest frames and what "
      "ran in them");
  bool isUnpaced = false;
  app.add_flag("--unpaced", isUnpaced,
               "With --window: each frame follows the last at once, where the game's frame rate paces them: "
               "the whole game's memory in a window in a fraction of the time, its frames not as a player's");
  bool isListingHeld = false;
  app.add_flag(
      "--pictures-held", isListingHeld,
      "With --window: after each level, what each picture holds of the textures and decodes, and why");
  app.footer("The four move counts are those within which 25, 50, 75 and 90 % of the wins came.");
  CLI11_PARSE(app, argc, argv);
  KeepScratchInMemory();
  if (cafeHours > 0) return PlayCafes(count, seed, cafeHours, jobs, faultPicture);
  if (isWholeGame)
    return PlayWholeGames(count, seed, mostTasks, inWindow, !isUnpaced, isListingHeld, profile, jobs,
                          faultPicture);

  // Each run is a process forked from this one: the packed content is read and indexed here, once.
  engine::PackedContent::KeepOpened();
  std::vector<Run> runs;
  for (const auto& [type, level] : ShippedLevels()) {
    const bool isChosen =
        (levels.empty() && tips.empty()) || std::ranges::count(type == LevelType::Tip ? tips : levels, level);
    for (std::uint32_t i = 0; isChosen && i < count; ++i)
      runs.push_back({type, level, engine::FromTree<Match3::AgentType>(agent), seed + i});
  }
  if (runs.empty()) throw engine::Error("there is no such level");

  Workers<Run, Outcome> workers(runs, soak::Play, 300, faultPicture);
  workers.RunAll(jobs);

  for (std::size_t first = 0; first < runs.size(); first += count)
    PrintLevel(runs[first], workers.outcomes.subspan(first, count));
  return workers.Summarise();
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return EXIT_FAILURE;
}
