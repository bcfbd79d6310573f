#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Random (version 4) UUIDs. They have a generator of their own, so drawing one never changes how a level
// plays out.
class Uuid {
 public:
  static std::string New();  // 36 characters, hyphenated, lower case

  // Makes the ids that follow repeatable. Until then they differ from run to run.
  static void Seed(std::uint64_t seed);
};

}  // namespace engine
