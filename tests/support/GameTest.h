#pragma once

#include "app/GameEnvironment.h"
#include "tests/support/EngineTest.h"

// The real game without its scenes: packed content, the embedded backend and the project's container, on a
// throw-away profile.
//
//   Start<DataManager, TimeManager>();  // runs until these are ready
//   Get<TimeManager>()->startTimeEntry(...);
//   Kill();
//   Away(3600);
//   Start<TimeManager>();
class GameTest : public EngineTest {
 protected:
  GameTest();

  // Launches the game unless it is running. Throws when the services are not ready in time.
  template <class... Services>
  void Start() {
    Launch();
    engine::ProjectContext::Ensure();
    (AwaitReady(engine::TypeName<Services>(), [service = Get<Services>()] { return service->IsReady(); }),
     ...);
  }
  // Only the profile, content and backend, for a test that prepares files or markup before Start, or that
  // builds a container of its own.
  void Launch();

  template <class T>
  engine::Ref<T> Get(std::string_view name = {}) {
    return engine::ProjectContext::Get()->Resolve<T>(name);
  }

  // Three ways to end a run. Start begins the next on the same profile.
  void Restart();  // within the process, as the game's own restart does
  void Quit();     // as closing the window does
  void Kill();     // between two frames, saving nothing

  // Lets time pass while the game is paused or not running.
  void Away(double seconds);

  // Read at each launch. For example: options.backend.overrides =
  // R"({"starterSections":{"Common":{"l":30}}})".
  quimbrell::GameEnvironment::Options options;

 private:
  void AwaitReady(std::string_view name, const std::function<bool()>& isReady);
  void EndProcess(void (*shutDown)());

  std::optional<quimbrell::GameEnvironment> environment;
};
