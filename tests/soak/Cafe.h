#pragma once

#include <cstdint>
#include <string>

namespace soak {

// The café alone, with its first four rooms done, left to its customers, story characters and pets for some
// game hours at the fastest game speed.
struct CafeRun {
  std::string LevelName() const { return "café " + std::to_string(seed); }
  std::string Arguments() const;  // what repeats it

  std::uint32_t seed = 1;
  double hours = 10;
};

struct CafeOutcome {
  double gameSeconds = 0;
  int walks = 0;            // that ended
  double longestWalk = 0;   // game seconds
  int mostCustomers = 0;    // on the map at once
  int customersSeated = 0;  // sit-downs seen
  int dayCoins = 0;         // collected and on tables at the end
  int mostDayCoins = 0;     // the same, at its highest
  int collectedCoins = 0;
};

// Starts the whole game, so it needs a process of its own. Throws at a fault: a logged exception, a walk that
// does not end, a busy or sitting count below zero, or coins past the day's cap.
CafeOutcome PlayCafe(const CafeRun& run, const std::string& faultPicture);

}  // namespace soak
