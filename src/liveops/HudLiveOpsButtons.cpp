/*
 * Opens the popups of the daily gift and the weekly events from their HUD buttons, and decides
 * which of those buttons show. OnStart wires the clicks and subscribes to the signals of both
 * managers; each signal leads to Refresh, which works everything out again from the managers and
 * keeps no state of its own.
 */
#include "liveops/HudLiveOpsButtons.h"

#include "core/localization/time/SimpleTimeUI.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "liveops/dailygift/DailyGiftManager.h"
#include "liveops/dailygift/DailyGiftPopup.h"
#include "liveops/events/EventPopups.h"
#include "liveops/events/WeeklyEventManager.h"

namespace quimbrell {

ENGINE_COMPONENT(HudLiveOpsButtons);

// The strings name the references in the archive, so renaming one cuts it off from data stored
// under the old name.
void HudLiveOpsButtons::Fields(engine::Archive& a) {
  a("DailyGiftReadyButton", DailyGiftReadyButton);
  a("DeliveryEventButton", DeliveryEventButton);
  a("OrangeEventButton", OrangeEventButton);
  a("StreakEventButton", StreakEventButton);
  a("DeliveryEventTime", DeliveryEventTime);
  a("OrangeEventTime", OrangeEventTime);
  a("StreakEventTime", StreakEventTime);
}

void HudLiveOpsButtons::OnStart() {
  // Only when nothing else is open, as the HUD's other buttons.
  const auto guarded = [this](const engine::Ref<engine::Button>& button, engine::Action<> show) {
    // The check for open popups runs at each click, not when the button is wired.
    button->onClick.Subscribe(this, [this, show = std::move(show)] {
      if (!popups->IsAnyPopupOpen()) show();
    });
  };
  // Readiness is asked again at the click, because the button only changes on a Refresh and may
  // still show a gift that is gone.
  guarded(DailyGiftReadyButton, [this] {
    // The boxes come out of the button.
    if (gifts->IsDailyGiftReady())
      popups->Show<DailyGiftPopup>(nullptr, DailyGiftReadyButton->node->Position());
  });
  guarded(DeliveryEventButton, [this] { popups->Show<DeliveryEventPopup>(); });
  guarded(OrangeEventButton, [this] { popups->Show<OrangeEventPopup>(); });
  guarded(StreakEventButton, [this] { popups->Show<StreakEventPopup>(); });

  // One generic handler fits every signal type, since the signal's content is not used.
  const auto refresh = [this](const auto&) { Refresh(); };
  signalBus->Subscribe<DailyGiftReadySignal>(this, refresh);
  signalBus->Subscribe<DailyGiftClaimedSignal>(this, refresh);
  signalBus->Subscribe<WeeklyEventRefreshUISignal>(this, refresh);
  signalBus->Subscribe<WeeklyEventStartedSignal>(this, refresh);
  signalBus->Subscribe<WeeklyEventEndedSignal>(this, refresh);
  signalBus->Subscribe<WeeklyEventCompletedSignal>(this, refresh);
  // Sets the buttons once at the start, before any signal has come.
  Refresh();
}

void HudLiveOpsButtons::Refresh() {
  DailyGiftReadyButton->node->SetActive(gifts->IsReady() && gifts->IsDailyGiftReady());

  const auto event = [this](const engine::Ref<engine::Button>& button, const engine::Ref<SimpleTimeUI>& time,
                            WeeklyEventType type) {
    // The order matters: the event's details are asked for only once the manager is ready. An
    // event still marked active but with no time left hides its button.
    const bool isActive = events->IsReady() && events->GetEventInfo(type) && events->IsEventActive(type) &&
                          events->GetRemainingTime(type) > 0;
    button->node->SetActive(isActive);
    // The time label is optional, while the buttons are used unchecked and must be set.
    if (isActive && time) time->Set(static_cast<int>(events->GetRemainingTime(type)));
  };
  // The delivery event, when it runs, stands for the oranges too.
  event(DeliveryEventButton, DeliveryEventTime, WeeklyEventType::DeliveryEvent);
  event(OrangeEventButton, OrangeEventTime, WeeklyEventType::OrangeEvent);
  // This has to follow both calls above, as the orange call would switch its button on again. With
  // both events running, only the delivery button stays.
  if (DeliveryEventButton->node->IsActiveSelf()) OrangeEventButton->node->SetActive(false);
  event(StreakEventButton, StreakEventTime, WeeklyEventType::StreakEvent);
}

}  // namespace quimbrell
