#pragma once

#include "core/localization/ILocalizationSubscriber.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
}

namespace quimbrell {

class LocalizationManager;

// A countdown of fixed layout: "3 days", then "47 hours", and "23:59:59" within the last day.
class SimpleTimeUI : public engine::Component, public ILocalizationSubscriber {
 public:
  void Fields(engine::Archive& a) override;

  virtual void Set(int seconds);

  void LanguageChanged(const LanguageChangedSignal&) override { Restart(); }
  void Subscribe() override;
  void CancelSubscription() override;

 protected:
  // Gets the seconds of the current minute.
  virtual void OnStep(int seconds) {}

  float wait = 1;  // seconds between steps

 private:
  void OnStart() override { Subscribe(); }
  void OnEnable() override { Restart(); }

  void Restart();
  engine::Routine CountDown();
  std::string Describe(std::chrono::seconds left) const;

  engine::Inject<LocalizationManager> _localizationManager;
  engine::Ref<engine::Label> text;
  std::optional<engine::DateTime> endTime;
};

}  // namespace quimbrell
