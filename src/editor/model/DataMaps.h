#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/model/Layer.h"
#include "engine/base/Math.h"
#include "match3/model/Vocabulary.h"

namespace Match3Editor::DataMaps {

// The layer of an obstacle's item; BlockPlaceholder has none.
const std::map<Match3::ObstacleType, Layer>& ObstacleLayerMap();
std::optional<Layer> LayerOf(Match3::ObstacleType type);
// The other squares that a gnome covers, from the square it is placed on; y grows upwards.
extern const std::map<Match3::GnomeType, std::vector<glm::ivec2>> GnomeSizeMap;
const std::vector<glm::ivec2>& GnomeSize(Match3::GnomeType type);
std::string GnomeTypeToShortName(Match3::GnomeType type);
// The other squares of a 2×2 block, from its top-left square.
inline const std::vector<glm::ivec2> Block = {{1, 0}, {1, -1}, {0, -1}};
// The colour that labels name a drop by; empty for what has none.
extern const std::map<Match3::DropType, std::string> DropColors;
std::string DropColor(Match3::DropType type);

}  // namespace Match3Editor::DataMaps
