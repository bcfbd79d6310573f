#pragma once

#include <gmock/gmock.h>

#include "engine/Loop.h"
#include "engine/content/Asset.h"
#include "engine/content/Template.h"
#include "engine/injection/Context.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Profile.h"
#include "engine/storage/ScratchFolder.h"

// A fresh engine on the stepped clock, with a fixed seed and a throw-away profile. A frame waits for the
// requests in flight. The test fails if an exception or a missing asset is logged and it has not taken that
// message with TakeLog.
class EngineTest : public testing::Test {
 protected:
  EngineTest();
  // Shuts the engine down while the derived fixture's members still exist.
  void TearDown() override;

  void Step(int frames = 1);
  void RunFor(double seconds);
  // False when the time runs out first.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double seconds = 30);
  // The same for what other threads do, in the machine's time, while the stepped clock runs as fast as the
  // frames go: false when that many seconds of real time run out first.
  [[nodiscard]] bool RunUntilInRealTime(const std::function<bool()>& condition, double seconds);

  // Mounts templates, scenes, clips and catalogues written in the test, in front of all other content.
  void AddMarkup(std::string_view definitions);

  // Removes and returns the texts of that type that have been logged so far.
  std::vector<std::string> TakeLog(engine::LogType type);

  // Closes the profile, which saves its preferences, and opens it again as the next start would.
  void ReopenProfile();

  engine::Lifetime lifetime;
  engine::ScratchFolder profileFolder;
  std::optional<engine::Profile> profile{profileFolder.Path()};

 private:
  std::vector<engine::LogMessage> log;
  std::vector<std::shared_ptr<engine::AssetSource>> sources;
};

// The read calls that this thread has made so far, as the system counts them, those that asking makes
// included.
long ReadCallsOnThisThread();
// The read calls that one asking of ReadCallsOnThisThread makes itself.
long ReadCallsOfAsking();
