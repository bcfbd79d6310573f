// Players who run at the same time, each in a program of their own, wait for one another through words left
// in a folder that they share.

#include "engine/storage/File.h"
#include "tests/drive/Script.h"

namespace drive {
namespace {

using namespace engine;

constexpr double defaultPatience = 60;

std::filesystem::path WordFile(const Session& session, const std::string& word) {
  if (session.options.meeting.empty()) throw Error("only players who run at once, with --meeting, meet");
  if (word.empty() || word.find_first_of("/.") != std::string::npos) throw Error("a word is a plain name");
  return session.options.meeting / word;
}

void WriteWord(const Session& session, const std::string& word, const std::string& text) {
  const auto file = WordFile(session, word);
  std::filesystem::create_directories(file.parent_path());
  // Whole or not at all, for a player who reads it at that moment.
  const auto part = file.string() + ".part";
  File::Write(part, text);
  std::filesystem::rename(part, file);
}

void Tell(Session& session, const Arguments& a) { WriteWord(session, a[0], a.Count() > 1 ? a.Rest(1) : ""); }

void AwaitWord(Session& session, const Arguments& a) {
  const auto file = WordFile(session, a[0]);
  const double patience = a.Number(1, defaultPatience);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(patience);
  while (!std::filesystem::exists(file)) {
    if (std::chrono::steady_clock::now() >= end)
      throw Error("nobody told \"{}\" within {} s of real time", a[0], patience);
    session.StepAtRealPace();  // so that the game's polls go on
  }
  if (a[0] == "server-resumed") session.ThawBackend();
}

}  // namespace

std::string AwaitWordText(Session& session, const std::string& word, double patience) {
  AwaitWord(session, Arguments(fmt::format("{} {}", word, patience)));
  return File::Read(WordFile(session, word));
}

void TellWord(Session& session, const std::string& word, const std::string& text) {
  WriteWord(session, word, text);
}

namespace {

void WaitReal(Session& session, const Arguments& a) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(a.Number(0));
  while (std::chrono::steady_clock::now() < end) {
    session.StepAtRealPace();  // so that the game's polls go on
  }
}

// The scenario around the players keeps the backend: it is asked through words, and answers with words.
void Backend(Session& session, const Arguments& a) {
  struct Change {
    std::string_view how, request, answer, stale;
  };
  static constexpr Change changes[] = {{"stop", "stop-server", "server-stopped", ""},
                                       {"start", "start-server", "server-started", ""},
                                       {"pause", "pause-server", "server-paused", "server-resumed"},
                                       {"resume", "resume-server", "server-resumed", ""}};
  const auto change = std::ranges::find(changes, a[0], &Change::how);
  if (change == std::end(changes)) throw Error("the backend can stop, start, pause or resume");
  for (const std::string_view old : {change->answer, change->stale}) {
    std::error_code ignored;
    if (!old.empty()) std::filesystem::remove(WordFile(session, std::string(old)), ignored);
  }
  WriteWord(session, std::string(change->request), a.Count() > 1 ? a[1] : "");
  AwaitWord(session, Arguments(std::string(change->answer)));
  if (a[0] == "pause") session.FreezeBackend(a.Count() > 1 ? a.Number(1) : 1);
  if (a[0] == "resume") session.ThawBackend();
}

[[maybe_unused]] const bool added = AddCommands({
    {"tell WORD [TEXT]", "leaves that word, with a text, for the players who run at the same time", Tell},
    {"await-word WORD [S]",
     "runs until another player has told that word; fails after S seconds of real time (60)", AwaitWord},
    {"wait-real S",
     "runs the game for S seconds of real time, as await-word does, for another program to act", WaitReal},
    {"backend stop|start|pause [S]|resume",
     "has the scenario stop the backend, start it again on its port, freeze it for S seconds (then "
     "await-word server-resumed), or end the freeze now, and waits until it has",
     Backend},
});

}  // namespace
}  // namespace drive
