#pragma once

#include <cstdint>
#include <string>

#include "match3/model/Vocabulary.h"
#include "tools/autoplay/AutoPlayManager.h"

namespace drive {
class Session;
}

namespace soak {

// One level, played once by a new player who has just reached it.
struct Run {
  std::string LevelName() const;
  // What repeats it.
  std::string Arguments() const;

  Match3::LevelType type = Match3::LevelType::Master;
  int level = 1;
  Match3::AgentType agent = Match3::AgentType::SemiPro;
  std::uint32_t seed = 1;
};

struct Outcome {
  bool isWon = false;
  int movesMade = 0;
  double gameSeconds = 0;
};

// Lets the agent play the open level move by move, each at rest, checking the board between them. Returns a
// fingerprint of the drops on each board that a move was made on: the same level played the same gives the
// same.
std::uint64_t PlayAtRest(drive::Session& session, Match3::AgentType type);
// Until the level's success or out-of-moves popup shows.
void AwaitResultPopup(drive::Session& session);

// Starts the whole game, so it needs a process of its own. Throws at a fault, after drawing the frame into
// `faultPicture` if that is given.
Outcome Play(const Run& run, const std::string& faultPicture);

}  // namespace soak
