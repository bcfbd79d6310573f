#include "packer/Problems.h"

namespace packer {

void Problems::Add(std::string message) {
  // A mistake in a template comes up again wherever the template is used.
  if (std::ranges::count(messages, message) == 0) messages.push_back(std::move(message));
}

void Problems::Try(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& error) {
    Add(error.what());
  }
}

void Problems::Raise() const {
  if (!messages.empty()) throw std::runtime_error(fmt::format("{}", fmt::join(messages, "\n")));
}

}  // namespace packer
