/*
 * Keeps a duration and passes its formatted text to a localized label, anew when the duration or
 * the language changes.
 */
#include "core/localization/time/TimeSpanUI.h"

#include "core/localization/LocalizationLabelBase.h"
#include "core/localization/LocalizationManager.h"

namespace quimbrell {

ENGINE_COMPONENT(TimeSpanUI);

void TimeSpanUI::Fields(engine::Archive& a) {
  a("displayLabel", _displayLabel);
  a("DisplayFormat", DisplayFormat);
  a("DisplayUnit", DisplayUnit);
}

void TimeSpanUI::OnStart() {
  // Must come before the update, which does nothing until this is set. A duration given earlier is
  // kept and first shown here.
  IsStarted = true;
  UpdateTranslation();
  signalBus->Subscribe<LanguageChangedSignal>(this, &TimeSpanUI::UpdateTranslation);
}

void TimeSpanUI::SetTimeSpan(engine::TimeSpan duration) {
  Duration = duration;
  UpdateTranslation();
}

void TimeSpanUI::UpdateTranslation() {
  if (!IsStarted) return;
  _displayLabel->SetReplacementList(
      {"timespan", FormatDuration(*_localizationManager, Duration, DisplayFormat, DisplayUnit)});
}

}  // namespace quimbrell
