#include "data/store/DiskUtils.h"

#include "engine/storage/File.h"
#include "engine/storage/Profile.h"

namespace quimbrell {

using engine::File;

std::filesystem::path DiskUtils::AllocationFilePath() {
  return engine::Profile::PersistentFolder() / "buffer_file";
}

int DiskUtils::AllocatedBlockCount() {
  return static_cast<int>(File::Size(AllocationFilePath()) / BlockSize);
}

bool DiskUtils::FreeBlock() {
  const int blocks = AllocatedBlockCount();
  return blocks > 0 && AllocateBufferFileInternal(blocks - 1);
}

bool DiskUtils::AllocateBufferFileInternal(int blockCount) {
  blockCount = std::max(blockCount, 0);
  const int held = AllocatedBlockCount();
  if (held == blockCount) return true;

  // The zeros take room on the disk, a block at a time, so that a growth that the disk cuts short keeps the
  // blocks made before: a file that is merely extended takes none.
  try {
    if (held > blockCount) File::Truncate(AllocationFilePath(), std::uint64_t{BlockSize} * blockCount);
    for (int i = held; i < blockCount; ++i)
      File::Reserve(AllocationFilePath(), std::uint64_t{BlockSize} * (i + 1));
  } catch (const engine::IoError&) {
    return false;
  }
  OnNumberOfBlockChanged.FireProtected(blockCount);
  return true;
}

}  // namespace quimbrell
