#pragma once

#include <optional>
#include <string>

namespace Match3 {

struct LevelData;

// Why no board can be built from the record, or why the level could neither be played nor end; empty when
// it can. A level that is merely odd, or cannot be won, has no fault.
std::optional<std::string> FindLevelFault(const LevelData& levelData);

}  // namespace Match3
