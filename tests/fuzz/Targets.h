#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// What comes into the game from outside, as functions of bytes. Each swallows the errors that its callers in
// the game expect; anything else that it throws is a finding.
namespace fuzz {

struct Target {
  std::string_view name;
  void (*feed)(std::string_view bytes);
  std::vector<std::string> (*seeds)();  // sound inputs to start from
};

// Throws for an unknown name. A process runs only one target.
const Target& FindTarget(std::string_view name);

}  // namespace fuzz
