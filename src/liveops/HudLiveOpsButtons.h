#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class DailyGiftManager;
class PopupManager;
class SimpleTimeUI;
class WeeklyEventManager;

// The HUD's buttons of the daily gift and the weekly events, which show while they have something to offer.
class HudLiveOpsButtons : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Refresh();

 private:
  void OnStart() override;

  engine::Inject<DailyGiftManager> gifts;
  engine::Inject<WeeklyEventManager> events;
  engine::Inject<PopupManager> popups;
  engine::Inject<engine::SignalBus> signalBus;

  engine::Ref<engine::Button> DailyGiftReadyButton;
  engine::Ref<engine::Button> DeliveryEventButton;
  engine::Ref<engine::Button> OrangeEventButton;
  engine::Ref<engine::Button> StreakEventButton;
  engine::Ref<SimpleTimeUI> DeliveryEventTime;
  engine::Ref<SimpleTimeUI> OrangeEventTime;
  engine::Ref<SimpleTimeUI> StreakEventTime;
};

}  // namespace quimbrell
