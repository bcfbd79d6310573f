#pragma once

#include <vector>

#include "match3/model/Vocabulary.h"
#include "match3/model/board/SquarePosition.h"

// A firework is two rockets that leave its square in opposite directions, and hit each square as their
// animation reports it.
namespace Match3::FireworkConsumer {

// One that a plane has carried is `fromCombo`, and spares the neighbours of its square.
void ConsumeFireworkPowerUp(SquarePosition position, DropType fireworkType, bool fromCombo);
void ConsumeFireworkFirework(SquarePosition primaryPosition, SquarePosition comboPosition);
void ConsumeBombFirework(SquarePosition primaryPosition, SquarePosition comboPosition);

// The playable squares of its line, its own first, whatever may stop a rocket.
std::vector<SquarePosition> GetFireworkTriggerPositions(SquarePosition position, DropType primaryType);
// For the agents: only the three by three squares in the middle of the combo.
std::vector<SquarePosition> GetBombFireworkPositions(SquarePosition position);

}  // namespace Match3::FireworkConsumer
