/*
 * Starts the engine with a fixed clock and fixed seeds for each test, moves it on frame by frame,
 * and turns leftover log messages into failures. The constructor subscribes the log, the Run
 * methods advance through Step, and TearDown shuts the loop down before it goes through the log.
 * TakeLog removes what it returns, so a message that a test has taken no longer counts against it.
 */
#include "tests/support/EngineTest.h"

#include <chrono>
#include <fstream>

#include "engine/content/Markup.h"
#include "engine/crypto/Uuid.h"
#include "engine/net/Http.h"
#include "tests/drive/Gestures.h"

using namespace engine;

namespace {

void Hear(const Lifetime& owner, std::vector<LogMessage>& log) {
  Log::Received().Subscribe(owner, [&log](const LogMessage& message) { log.push_back(message); });
}

}  // namespace

EngineTest::EngineTest() {
  using namespace std::chrono;
  Time::UseSteppedClock(sys_days(2026y / March / 2) + 12h);
  Random::Seed(1);
  Uuid::Seed(1);
  Http::SetTimeout(2);
  Hear(lifetime, log);
}

void EngineTest::TearDown() {
  // What the body subscribed often writes to its locals, which are gone by now, and the shutdown fires it: a
  // popup destroyed as its scene goes still tells the HUD. The log is heard to the end.
  lifetime.Renew();
  Hear(lifetime, log);
  Loop::Shutdown();
  for (const LogMessage& message : log) {
    if (message.type == LogType::Exception || message.text.starts_with(Assets::missingPrefix)) {
      ADD_FAILURE() << "logged: " << message.text << " " << message.where;
    }
  }
}

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) drive::Step();
}

void EngineTest::ReopenProfile() { profile.emplace(profileFolder.Path()); }

void EngineTest::RunFor(double seconds) {
  std::ignore = RunUntil([] { return false; }, seconds);
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, double seconds) {
  // The microsecond of slack keeps rounding in the summed frame times from costing one frame more.
  const double end = Time::Unscaled() + seconds - 1e-6;
  while (!condition()) {
    // The condition is asked before the time, so one that comes true on the last frame still
    // counts.
    if (Time::Unscaled() >= end) return false;
    Step();
  }
  return true;
}

bool EngineTest::RunUntilInRealTime(const std::function<bool()>& condition, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    Step();
  }
  return true;
}

void EngineTest::AddMarkup(std::string_view definitions) {
  const MarkupFile file{"test.xml", fmt::format("<Assets>{}</Assets>", definitions)};
  Assets::Mount(sources.emplace_back(std::make_shared<MarkupSource>(CompileMarkup({file}))));
}

std::vector<std::string> EngineTest::TakeLog(LogType type) {
  std::vector<std::string> texts;
  // The predicate runs once for each message, so copying and removing take a single pass.
  std::erase_if(log, [&](const LogMessage& message) {
    if (message.type == type) texts.push_back(message.text);
    return message.type == type;
  });
  return texts;
}

long ReadCallsOnThisThread() {
  std::ifstream io("/proc/thread-self/io");
  std::string key;
  long value = 0;
  // Each line is a name and a number, such as "syscr: 12", and the name is read with its colon. A
  // file that cannot be opened gives -1.
  while (io >> key >> value) {
    if (key == "syscr:") return value;
  }
  return -1;
}

long ReadCallsOfAsking() {
  // The difference is what one asking adds to the count.
  const long first = ReadCallsOnThisThread();
  return ReadCallsOnThisThread() - first;
}
