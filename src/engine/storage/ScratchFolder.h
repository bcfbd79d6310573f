#pragma once

#include <filesystem>

namespace engine {

// A new, empty folder in the system's temporary area, removed with all it holds when this object ends, or at
// the latest when the process that made it exits, normally or by quick_exit: one that is left standing on
// purpose, as by a process that ends as it stands, goes then too.
class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ~ScratchFolder();

  const std::filesystem::path& Path() const { return path; }

  // Removes every folder that this process made and that still stands, once the writes handed to the
  // background have reached the disk: for a process that is about to end without its exit handlers. A child
  // process leaves its parent's alone.
  static void RemoveAll();

 private:
  std::filesystem::path path;
};

}  // namespace engine
