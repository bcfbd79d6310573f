#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/content/Asset.h"
#include "engine/storage/Profile.h"
#include "engine/storage/ScratchFolder.h"

namespace drive {

struct Options {
  std::filesystem::path profile;  // a throw-away one if empty
  std::filesystem::path markup;   // a folder of XML definitions that go in front of the packed content
  std::string backend;            // a local one is started if empty
  std::uint32_t seed = 1;
  int width = 1280;
  int height = 720;
};

// One run of the program on the stepped clock, from opening the profile to closing it. The wall clock goes
// on from where the profile's last run left it.
class Session {
 public:
  explicit Session(Options options);
  ~Session();

  // Does nothing once the game, or content alone, has been started.
  void StartGame();
  // Mounts all content, for looking at it without the game. Does nothing if the game runs.
  void StartContent();
  bool HasGame() const { return started == Started::Game; }

  // These throw at the first fault: see Check.
  void Step();
  void RunFor(double seconds);
  // Throws "`what` after N s" when the time runs out.
  void RunUntil(const std::function<bool()>& condition, double seconds, std::string_view what);
  // Throws if an exception or a missing asset was logged, or a label shows a translation key.
  void Check();
  // From now on only missing assets are faults.
  void Tolerate() { isTolerant = true; }

  // Closes as the window's button would.
  void Quit();
  // Ends the process at once, with status 0, saving nothing of the game's.
  [[noreturn]] void Kill();
  bool HasQuit() const { return hasQuit; }

  // Keeps something, such as the backend, until the application has closed.
  void Keep(std::shared_ptr<void> object) { kept.push_back(std::move(object)); }

  const Options options;

 private:
  enum class Started { Nothing, Content, Game };

  void Notice(const engine::LogMessage& message);
  void ThrowLoggedFault();
  void MountMarkup();
  void SaveClock() const;

  engine::ScratchFolder scratch;
  engine::Profile profile;
  std::vector<std::shared_ptr<void>> kept;
  std::optional<std::string> fault;
  Started started = Started::Nothing;
  bool isTolerant = false;
  bool hasQuit = false;
  engine::Lifetime lifetime;
};

// Starts the real game, as its own program does but for the window. In Game.cpp.
void LaunchGame(Session& session);

}  // namespace drive
