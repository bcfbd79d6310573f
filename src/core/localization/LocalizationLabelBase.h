#pragma once

#include "core/localization/ILocalizationSubscriber.h"
#include "core/localization/Replacements.h"
#include "engine/scene/Component.h"

namespace quimbrell {

class LocalizationManager;

// Keeps a text component showing the translation of a key, from its start and through language changes:
//
//   label->SetLocalizationTextKey("ui.gift.coins", {"Amount", 50});
class LocalizationLabelBase : public engine::Component, public ILocalizationSubscriber {
 public:
  void Fields(engine::Archive& a) override;

  void SetLocalizationTextKey(std::string key);  // keeps the replacements
  void SetLocalizationTextKey(std::string key, Replacements rpList);
  void SetReplacementList(Replacements rpList);
  void RefreshLabel();

  const std::string& LocalizationKey() const { return localizationKey; }
  std::string GetLocalizedText() const;

  LocalizationLabelBase& AddOnTextRefreshed(engine::Owner owner, engine::Action<const std::string&> callback);
  void RemoveOnTextRefreshed(engine::Owner owner) { OnTextRefreshed.Unsubscribe(owner); }
  void ClearAllEvents() { OnTextRefreshed.Clear(); }

  void LanguageChanged(const LanguageChangedSignal&) override { RefreshLabel(); }
  void Subscribe() override;
  void CancelSubscription() override;

  // The text component's own text, untranslated.
  virtual std::string GetText() const = 0;
  virtual void SetText(std::string text) = 0;

 protected:
  void OnStart() override;
  // Finds the text component. It is tried again at every refresh until it succeeds.
  virtual bool Init() = 0;
  virtual std::string PostProcessText(std::string text) const { return text; }

 private:
  bool CanTranslate() const;
  void RefreshWhenReady();

  engine::Inject<LocalizationManager> _localizationManager;
  std::string localizationKey;  // when there is none, the authored text is taken for it
  Replacements replacementList;
  bool usePartialTranslation = false;  // need not wait for the full table
  bool disableUpdateUILabel = false;   // only announces its text
  engine::Event<const std::string&> OnTextRefreshed;

  engine::RoutineHandle waitingRefresh;
  bool isInitialized = false;
  bool _isStarted = false;
};

namespace LocalizationLabelListExtensions {

void SetLocalizationTextKey(const auto& labels, const std::string& key, const Replacements& rpList) {
  for (const auto& label : labels) label->SetLocalizationTextKey(key, rpList);
}
void SetReplacementList(const auto& labels, const Replacements& rpList) {
  for (const auto& label : labels) label->SetReplacementList(rpList);
}

}  // namespace LocalizationLabelListExtensions

}  // namespace quimbrell
