#pragma once

#include <optional>
#include <vector>

#include "match3/model/Vocabulary.h"
#include "match3/model/board/SquarePosition.h"

// A rainbow takes every drop of one colour, while input, gravity and the spawners stand still.
namespace Match3::RainbowConsumer {

// `selectedType` is the colour that it was swapped with, or None; or the type of its partner in a combo,
// which stood on `secondaryPosition` and which the taken drops turn into.
void ConsumeRainbow(SquarePosition position, std::optional<SquarePosition> secondaryPosition,
                    DropType selectedType);
void ConsumeRainbowRainbow(SquarePosition comboPosition, SquarePosition secondaryPosition);
void ConsumeRainbowHammer(SquarePosition position, DropType selectedType);

// The squares of the selected colour, or else of one of the two most common ones. Draws a random number.
std::vector<SquarePosition> GetRainbowTriggerPositions(DropType selectedType, bool discardTargets,
                                                       bool includeObstacles);
std::vector<SquarePosition> GetRainbowComboTriggerPositions();
// The chance, in percent, that the most common colour is taken rather than the second.
int GetRainbowComboProbability(DropType selectedType);

}  // namespace Match3::RainbowConsumer
