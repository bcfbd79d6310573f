/*
 * Fetches the translation of a key and hands it to the text component that a derived class
 * supplies. The start, a new key, new replacements and a language change all lead to RefreshLabel.
 * Before OnStart the setters only store their values; while no table is usable, a routine waits
 * and then calls RefreshLabel again.
 */
#include "core/localization/LocalizationLabelBase.h"

#include "core/localization/LocalizationManager.h"

namespace quimbrell {

void LocalizationLabelBase::Fields(engine::Archive& a) {
  a("localizationKey", localizationKey);
  a("usePartialTranslation", usePartialTranslation);
  a("disableUpdateUILabel", disableUpdateUILabel);
}

void LocalizationLabelBase::OnStart() {
  // Must be set first, or RefreshLabel returns without doing anything.
  _isStarted = true;
  RefreshLabel();
  Subscribe();
}

void LocalizationLabelBase::Subscribe() {
  if (_localizationManager) _localizationManager->AddDelegate(this);
}

void LocalizationLabelBase::CancelSubscription() {
  if (_localizationManager) _localizationManager->RemoveDelegate(this);
}

void LocalizationLabelBase::SetLocalizationTextKey(std::string key) {
  localizationKey = std::move(key);
  RefreshLabel();
}

void LocalizationLabelBase::SetLocalizationTextKey(std::string key, Replacements rpList) {
  // Stored before the key is set, so that the single refresh already uses the new replacements.
  replacementList = std::move(rpList);
  SetLocalizationTextKey(std::move(key));
}

void LocalizationLabelBase::SetReplacementList(Replacements rpList) {
  replacementList = std::move(rpList);
  RefreshLabel();
}

void LocalizationLabelBase::RefreshLabel() {
  if (!_isStarted) return;
  if (!CanTranslate()) return RefreshWhenReady();

  if (!isInitialized) {
    isInitialized = Init();
    // Init comes first because it finds the component whose text is read here.
    if (localizationKey.empty()) localizationKey = GetText();
  }
  const std::string text = GetLocalizedText();
  if (!disableUpdateUILabel) SetText(text);
  // Listeners get the text even when the label itself is not updated.
  OnTextRefreshed.Fire(text);
}

bool LocalizationLabelBase::CanTranslate() const {
  return _localizationManager->IsReady() ||
         (usePartialTranslation && _localizationManager->HavePartialSupport());
}

void LocalizationLabelBase::RefreshWhenReady() {
  // One wait is enough, since the refresh reads the key and replacements as they are by then.
  if (waitingRefresh.IsRunning()) return;
  // Not the component's own Run: a label that is hidden meanwhile must still get its text.
  waitingRefresh = engine::Run(this, _localizationManager->WaitForActivation([this] { RefreshLabel(); }));
}

std::string LocalizationLabelBase::GetLocalizedText() const {
  return PostProcessText(_localizationManager->GetLocalizedString(localizationKey, replacementList));
}

LocalizationLabelBase& LocalizationLabelBase::AddOnTextRefreshed(
    engine::Owner owner, engine::Action<const std::string&> callback) {
  OnTextRefreshed.Subscribe(owner, std::move(callback));
  return *this;
}

}  // namespace quimbrell
