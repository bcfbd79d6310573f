#pragma once

#include <cstdint>
#include <string>

namespace soak {

// The whole-game bot's road from a new player to the end of the story: a task, then a level, and a level
// whenever the stars pay for no task; but SemiPro really plays each level, where the bot would win it
// outright.
struct WholeGameRun {
  std::string LevelName() const { return "game " + std::to_string(seed); }
  std::string Arguments() const;  // what repeats it

  std::uint32_t seed = 1;
  int mostTasks = 0;      // stops there when above 0
  bool inWindow = false;  // draws every frame in a real window, and prints the longest frames at the end
  bool isPaced =
      true;  // in the window, at the game's frame rate; otherwise each frame follows the last at once
  bool isListingHeld = false;  // prints after each level what each picture holds of the memory counted
  // Where the game keeps its saves and its backend's data, and goes on from what an earlier run there left; a
  // throw-away folder when empty.
  std::string profile;
};

struct WholeGameOutcome {
  int level = 0;  // the player's, at the end
  int levelsPlayed = 0;
  int levelsWon = 0;
  int tasksDone = 0;
  bool isStoryOver = false;
  double gameSeconds = 0;
  long firstLevelKilobytes = 0;  // resident, once the first level is played
  long lastLevelKilobytes = 0;   // and once the last is
};

// Starts the whole game, so it needs a process of its own. Throws at a fault: a logged exception, a stall, or
// a task that the stars of the levels could not pay.
WholeGameOutcome PlayWholeGame(const WholeGameRun& run, const std::string& faultPicture);

}  // namespace soak
