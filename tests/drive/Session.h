#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/GameEnvironment.h"
#include "engine/Window.h"
#include "engine/content/Asset.h"
#include "engine/storage/ScratchFolder.h"
#include "tests/drive/ContentVariant.h"

namespace drive {

class Session;

struct Options {
  std::filesystem::path profile;  // a throw-away one if empty
  std::filesystem::path markup;   // a folder of XML definitions that go in front of the packed content
  std::filesystem::path content;  // a folder of sources that the local backend serves in place of the game's
  std::string backend;            // a local one is started if empty
  std::string starter;            // JSON, merged into the sections that the local backend gives a new player
  std::filesystem::path meeting;  // a folder that players who run at once share, to wait for one another
  std::uint32_t seed = 1;
  bool isDevelopment = false;  // the Development platform
  bool drawsInWindow = false;  // every frame, in a real window
  bool isPaced = true;         // a window's frames come at the game's frame rate, as a player's do
  bool printsLooks = false;    // where-commands also print the colour drawn there
  int width = 1280;
  int height = 720;
};

// How long a wait may last: its seconds on the game's clock and on the real one both, for the stepped clock
// runs far ahead of a backend that answers in real time, and more so on a busy machine. Once the game's
// seconds are past, the game steps at a few times the real pace until the real ones are past too.
class Patience {
 public:
  explicit Patience(double seconds);
  bool IsOver() const;
  void Step(Session& session) const;

 private:
  double gameEnd;
  std::chrono::steady_clock::time_point realEnd;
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
  // A frame that draws texts from outside, such as the names in a club's rows, any of which may look like a
  // key: its labels are not taken for untranslated keys.
  void StepOverOutsideTexts();
  void RunFor(double seconds);
  // Throws "`what` after N s" when the time runs out, as Patience counts it.
  void RunUntil(const std::function<bool()>& condition, double seconds, std::string_view what);
  // Steps, then lets a few milliseconds of real time pass: the game runs at a few times the real pace, for
  // another program to act meanwhile.
  void StepAtRealPace();
  // While the backend is frozen on purpose, for that long or until thawed, the game gives up on a request
  // soon; otherwise it waits as long as a busy machine's backend may take to answer.
  void FreezeBackend(double seconds);
  void ThawBackend();
  // Throws if an exception or a missing asset was logged, or a label shows a translation key.
  void Check();
  // From now on only missing assets are faults.
  void Tolerate() { isTolerant = true; }

  // Closes as the window's button would.
  void Quit();
  // Hands over to a player in a real window, until that is closed.
  void ShowWindow();
  // Ends the process at once, with status 0, saving nothing of the game's.
  [[noreturn]] void Kill();
  bool HasQuit() const { return hasQuit; }

  const Options options;

 private:
  enum class Started { Nothing, Content, Game };

  void Notice(const engine::LogMessage& message);
  void ThrowLoggedFault();
  void MountMarkup();
  std::filesystem::path ClockFile() const { return profileFolder / "drive-clock"; }
  void SaveClock() const;
  void StepUnchecked();

  std::optional<engine::ScratchFolder> scratch;  // the throw-away profile, if none was given
  std::filesystem::path profileFolder;
  std::optional<ContentVariant> content;
  std::optional<quimbrell::GameEnvironment> environment;
  std::optional<engine::Window> window;
  std::shared_ptr<engine::AssetSource> markup;
  std::optional<std::string> fault;
  std::optional<std::chrono::steady_clock::time_point> thawAt;
  Started started = Started::Nothing;
  bool isTolerant = false;
  bool hasQuit = false;
  engine::Lifetime lifetime;
};

// Starts the real game within the session's environment. In Game.cpp.
void LaunchGame(Session& session);

}  // namespace drive
