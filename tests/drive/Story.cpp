#include "engine/Engine.h"
#include "story/cutscenes/CutsceneManager.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"

namespace drive {
namespace {

using namespace engine;

void Skip(Session& session, const Arguments& a) {
  session.RunUntil([] { return CanTap("CutsceneSkipButton"); }, a.Number(0, 30),
                   "no cutscene that may be skipped is playing");
  Tap("CutsceneSkipButton");
}

// Touches the dialog window, as a player reading along would, until no cutscene of the story plays.
void ReadDialogs(Session& session, const Arguments& a) {
  // Only the café's scene has cutscenes; a script may ask while it is still on its way there.
  const auto isPlaying = [] {
    const InjectOptional<quimbrell::CutsceneManager> manager;
    return !manager || manager->IsAnyCutsceneRunning();
  };
  session.RunUntil([&] { return bool(Find("DialogWindow/NextButton")); }, a.Number(0, 30), "no dialog came");
  const std::string check = a.Count() > 1 ? a[1] : "";
  const auto read = [&] {
    if (CanTap("DialogWindow/NextButton")) {
      // The line is whole once the button to go on shows.
      const std::vector<std::string> faults =
          check.empty() ? std::vector<std::string>{} : Unreadable("DialogWindow");
      if (check == "readable" && !faults.empty()) throw Error("{}", faults[0]);
      for (const std::string& fault : faults) fmt::print("{}\n", fault);
      Tap("DialogWindow/NextButton");
    }
    // A food that the story unlocks is shown in the cookbook, which the reader closes.
    if (CanTap("TasksPopup/CloseButton")) Tap("TasksPopup/CloseButton");
    // A letter or a newspaper is the script's to read and claim.
    return !isPlaying() || CanTap("LetterPopup/ClaimButton") || CanTap("NewspaperPopup/ClaimButton");
  };
  session.RunUntil(read, a.Number(0, 30) * 4, "the cutscene goes on");
}

[[maybe_unused]] const bool added = AddCommands({
    {"skip [S]", "presses the cutscene's skip button, once it can be pressed; fails after S seconds (30)",
     Skip},
    {"read-dialogs [S] [readable|unreadable]",
     "awaits a dialog, then touches each on, and closes the cookbook, until the story's cutscene is over or "
     "a "
     "letter waits to be claimed; with readable, fails at a line that expect-readable would fail, and with "
     "unreadable prints what reads badly in each line as the unreadable command does",
     ReadDialogs},
});

}  // namespace
}  // namespace drive
