#pragma once

#include "match3/model/Vocabulary.h"
#include "match3/model/board/SquarePosition.h"

// The one way to hit what stands on a square besides its drop. The block is asked first, then the obstacles,
// then the gnome ice, until one of them takes or refuses the hit. `sourceId` lets a block tell the hits of
// one effect from those of the next.
namespace Match3::TriggerRouter {

void Trigger(SquarePosition position, TriggerSource source, DropType sourceType = DropType::None);
void Trigger(SquarePosition position, TriggerSource source, int sourceId, DropType sourceType);

// The four neighbours. Walls stop Neighbor and DropDestroy hits.
void TriggerAround(SquarePosition position, TriggerSource source, DropType sourceType = DropType::None);
void TriggerAround(SquarePosition position, TriggerSource source, int sourceId, DropType sourceType);

}  // namespace Match3::TriggerRouter
