#pragma once

#include "core/localization/time/TimeFormat.h"
#include "engine/scene/Component.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {

class LocalizationLabelBase;

// Shows a duration as the [[timespan]] of a localized label. The key "ui.time.span" is just that.
class TimeSpanUI : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetTimeSpan(engine::TimeSpan duration);
  void UpdateTranslation();

  TimeFormat DisplayFormat = TimeFormat::Default;
  int DisplayUnit = 2;  // how many units at most, from 1 to 4

 protected:
  void OnStart() override;

  engine::TimeSpan Duration{0};
  bool IsStarted = false;

 private:
  engine::Inject<LocalizationManager> _localizationManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::Ref<LocalizationLabelBase> _displayLabel;
};

}  // namespace quimbrell
