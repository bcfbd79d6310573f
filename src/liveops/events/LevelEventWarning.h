#pragma once

#include "engine/scene/Component.h"

namespace quimbrell {

class LocalizedLabelUI;
class Match3ResultTracker;
class OrangeEventHelper;
class WeeklyEventManager;

// Tells a player about to give a level up what the weekly events would lose with it: the streak at stake,
// the oranges that the level's power-ups have picked, or, where the popup has room for it, a delivery
// week's bonus for a win at the first try.
class LevelEventWarning : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;

  engine::Inject<WeeklyEventManager> events;
  engine::Inject<OrangeEventHelper> oranges;
  engine::Inject<Match3ResultTracker> resultTracker;

  engine::Ref<engine::Node> streakWarning;
  engine::Ref<engine::Node> orangeWarning;
  engine::Ref<LocalizedLabelUI> orangeText;
  engine::Ref<engine::Node> deliveryWarning;
  engine::Ref<LocalizedLabelUI> deliveryText;
};

}  // namespace quimbrell
