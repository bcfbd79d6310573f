#pragma once

#include "engine/scene/Component.h"

namespace quimbrell {

class LocalizedLabelUI;
class OrangeEventHelper;
class WeeklyEventManager;

// Tells a player about to give a level up what the weekly events would lose with it: the streak at stake,
// or the oranges that the level's power-ups have picked.
class LevelEventWarning : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;

  engine::Inject<WeeklyEventManager> events;
  engine::Inject<OrangeEventHelper> oranges;

  engine::Ref<engine::Node> streakWarning;
  engine::Ref<engine::Node> orangeWarning;
  engine::Ref<LocalizedLabelUI> orangeText;
};

}  // namespace quimbrell
