#pragma once

#include <vector>

#include "match3/model/board/SquarePosition.h"

// Bombs blast the squares around them ring by ring, at the pace of their clip.
namespace Match3::BombConsumer {

void ConsumeBomb(SquarePosition position);
void ConsumeBombBomb(SquarePosition primaryPosition, SquarePosition comboPosition);

// The playable squares of ring 1 to 5, in the order they are hit.
std::vector<SquarePosition> GetRingForBomb(SquarePosition position, int ring);
// What the blast would hit, without its own square.
std::vector<SquarePosition> GetBombTriggerPositions(SquarePosition position);
std::vector<SquarePosition> GetBombBombTriggerPositions(SquarePosition position);

}  // namespace Match3::BombConsumer
