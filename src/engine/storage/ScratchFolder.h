#pragma once

#include <filesystem>

namespace engine {

// A new, empty folder in the system's temporary area, removed with all it holds when this object ends.
class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ~ScratchFolder();

  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

}  // namespace engine
