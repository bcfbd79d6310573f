#include "engine/storage/ScratchFolder.h"

#include <cstdlib>
#include <cstring>

#include "engine/storage/File.h"

namespace engine {

ScratchFolder::ScratchFolder() {
  std::string name = std::filesystem::temp_directory_path() / "quimbrell-XXXXXX";
  if (!mkdtemp(name.data())) throw IoError(fmt::format("Cannot create {}: {}", name, std::strerror(errno)));
  path = name;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace engine
