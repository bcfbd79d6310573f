#pragma once

#include <functional>
#include <string>
#include <vector>

namespace packer {

// Gathers the mistakes of one step, so that a single run reports them all.
class Problems {
 public:
  void Add(std::string message);
  // An error from `step` becomes a problem.
  void Try(const std::function<void()>& step);
  // Throws them, one a line, if there are any.
  void Raise() const;

 private:
  std::vector<std::string> messages;
};

}  // namespace packer
