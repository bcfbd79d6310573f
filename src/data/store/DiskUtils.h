#pragma once

#include <filesystem>

#include "engine/signals/Event.h"

namespace quimbrell {

// A file of zeros, taken while there is room and given back block by block, so that the save can still be
// written on a full disk.
class DiskUtils {
 public:
  static constexpr int BlockSize = 128 * 1024;
  static constexpr int DefaultBlockCount = 32;
  static constexpr int AllocateSize = DefaultBlockCount * BlockSize;

  static bool AllocateBufferFile() { return AllocateBufferFileInternal(DefaultBlockCount); }
  static bool AllocateBufferFileInternal(int blockCount);
  static bool FreeBlock();  // false when none is left
  static int AllocatedBlockCount();
  static std::filesystem::path AllocationFilePath();

  static inline engine::Event<int> OnNumberOfBlockChanged;
};

}  // namespace quimbrell
