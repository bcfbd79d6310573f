#include "liveops/streak/StreakEventPackItem.h"

#include "engine/Engine.h"

namespace quimbrell {

ENGINE_COMPONENT(StreakEventPackBoosterItem);
ENGINE_COMPONENT(StreakEventPackItem);

void StreakEventPackItem::Fields(engine::Archive& a) { a("BoosterItems", BoosterItems); }

}  // namespace quimbrell
