#include "engine/Engine.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"

namespace drive {
namespace {

using namespace engine;

void Skip(Session& session, const Arguments&) {
  session.RunUntil([] { return CanTap("CutsceneSkipButton"); }, 30,
                   "no cutscene that may be skipped is playing");
  Tap("CutsceneSkipButton");
}

[[maybe_unused]] const bool added = AddCommands({
    {"skip", "presses the cutscene's skip button, once it can be pressed", Skip},
});

}  // namespace
}  // namespace drive
