#pragma once

#include "engine/storage/ScratchFolder.h"

namespace drive {

// The game's content with some sources exchanged, packed for the local backend to serve. It lets a test
// play levels of its own from the first to the last, with tuning values of its own.
class ContentVariant {
 public:
  // The files of `changes` are laid over content/. Its levels, if it has any, are the only ones.
  explicit ContentVariant(const std::filesystem::path& changes);

  std::filesystem::path Served() const;

 private:
  engine::ScratchFolder scratch;
};

// Quoted for the shell.
std::string ShellWord(const std::filesystem::path& path);

}  // namespace drive
