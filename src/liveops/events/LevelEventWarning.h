#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Label;
}  // namespace engine

namespace quimbrell {

class LocalizedLabelUI;
class Match3ResultTracker;
class OrangeEventHelper;
class WeeklyEventManager;

// Tells a player about to give a level up what the weekly events would lose with it: the streak at stake,
// the oranges that the level's power-ups have picked, or, where the popup has room for it, a delivery
// week's bonus for a win at the first try. A warning that waits for leaving shows nothing at first: each tap
// on leave shows the next loss instead, the bonus before the oranges, and the streak last.
class LevelEventWarning : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // False once no loss is left to show, and leaving may go ahead.
  bool ShowNext();

 private:
  void OnStart() override;

  engine::Inject<WeeklyEventManager> events;
  engine::Inject<OrangeEventHelper> oranges;
  engine::Inject<Match3ResultTracker> resultTracker;

  engine::Ref<engine::Node> streakWarning;
  engine::Ref<engine::Node> orangeWarning;
  engine::Ref<LocalizedLabelUI> orangeText;
  engine::Ref<engine::Label> orangeAmount;  // "+" and the oranges, where the popup has room for it
  engine::Ref<engine::Node> deliveryWarning;
  engine::Ref<LocalizedLabelUI> deliveryText;
  bool waitsForLeave = false;
  std::vector<engine::Ref<engine::Node>> unshown;  // in the order they are shown
};

}  // namespace quimbrell
