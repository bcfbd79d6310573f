/*
 * Counts down to an instant of the server's clock and writes the time left into a label. Set fixes
 * the end as an absolute time and each step computes the rest anew, so a restart by OnEnable or a
 * language change loses no time.
 */
#include "core/localization/time/SimpleTimeUI.h"

#include "backend/sdk/Timestamp.h"
#include "core/localization/LocalizationManager.h"
#include "core/utils/Utils.h"
#include "engine/ui/Label.h"

namespace quimbrell {

using namespace std::chrono_literals;
using NimbCore::Timestamp;

ENGINE_COMPONENT(SimpleTimeUI);

void SimpleTimeUI::Fields(engine::Archive& a) { a("label", text); }

void SimpleTimeUI::Subscribe() { _localizationManager->AddDelegate(this); }

void SimpleTimeUI::CancelSubscription() { _localizationManager->RemoveDelegate(this); }

void SimpleTimeUI::Set(int seconds) {
  endTime = Timestamp::GetServerDateTime() + std::chrono::seconds(seconds);
  Restart();
}

void SimpleTimeUI::Restart() {
  // The old routine has to go first, or two would write to the same label. Before the first Set
  // there is no end time, and nothing runs.
  StopAllRoutines();
  if (endTime && IsActiveAndEnabled()) Run(CountDown());
}

engine::Routine SimpleTimeUI::CountDown() {
  while (true) {
    // Rounds down, so 0.4 s left already shows zero and ends the countdown. Past the end the value
    // is negative, hence the max.
    const auto left = std::chrono::floor<std::chrono::seconds>(*endTime - Timestamp::GetServerDateTime());
    text->SetText(Describe(std::max(left, 0s)));
    if (left <= 0s) co_return;
    OnStep(static_cast<int>(left.count() % 60));
    co_await engine::Seconds(wait);
  }
}

std::string SimpleTimeUI::Describe(std::chrono::seconds left) const {
  const auto inUnits = [&](std::chrono::seconds unit, const char* key) {
    return fmt::format("{} {}", left / unit, _localizationManager->GetLocalizedString(key));
  };
  // The division drops the rest: 71 hours give 2 days.
  if (left >= 48h) return inUnits(24h, "ui.time.day.plural");
  if (left >= 24h) return inUnits(1h, "ui.time.hour.plural");
  return Utils::ChangeTimeValueToHMSValue(static_cast<int>(left.count()));
}

}  // namespace quimbrell
