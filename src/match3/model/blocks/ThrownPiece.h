#pragma once

#include <string>

#include "engine/signals/Event.h"
#include "match3/model/board/SquarePosition.h"

namespace Match3 {

// A piece that a block has thrown takes the place of whatever is on the square, bounces, and holds the square
// under `lockLabel` for a moment before gravity may take it. `create` puts the piece on the emptied square.
void LandThrownPiece(SquarePosition position, const engine::Action<>& create, const std::string& lockLabel,
                     float pauseSeconds);

}  // namespace Match3
