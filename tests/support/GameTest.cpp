#include "tests/support/GameTest.h"

#include "engine/Application.h"
#include "engine/net/Http.h"
#include "engine/storage/File.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// What the game itself writes to a profile, as opposed to the embedded backend.
void CopyGameFiles(const fs::path& from, const fs::path& to) {
  for (const char* name : {"files", "preferences.json"}) {
    File::Delete(to / name);
    if (fs::exists(from / name)) fs::copy(from / name, to / name, fs::copy_options::recursive);
  }
}

}  // namespace

GameTest::GameTest() { options.profileFolder = profileFolder.Path(); }

void GameTest::Launch() {
  if (environment) return;
  profile.reset();
  environment.emplace(options);
}

void GameTest::AwaitReady(std::string_view name, const std::function<bool()>& isReady) {
  if (!RunUntil(isReady)) throw Error("{} did not become ready", name);
}

void GameTest::Restart() {
  Http::AbortAll();
  ProjectContext::Destroy();
}

void GameTest::Quit() {
  EndProcess(Application::Close);
  ReopenProfile();
}

// The engine can only be shut down in good order, so what that writes is undone afterwards.
void GameTest::Kill() {
  const ScratchFolder asItWas;
  CopyGameFiles(profileFolder.Path(), asItWas.Path());
  EndProcess(Loop::Shutdown);
  CopyGameFiles(asItWas.Path(), profileFolder.Path());
  ReopenProfile();
}

void GameTest::EndProcess(void (*shutDown)()) {
  const DateTime now = Time::UtcNow();
  const double timeout = Http::Timeout();
  shutDown();
  environment.reset();
  Time::UseSteppedClock(now);
  Http::SetTimeout(timeout);
}

void GameTest::Away(double seconds) {
  if (environment) Application::SetPaused(true);
  Time::Skip(seconds);
  if (environment) Application::SetPaused(false);
}
