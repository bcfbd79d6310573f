/*
 * Shows one language as active or not, and changes to it when tapped. A language without a font
 * entry, or with its font bundle already cached, is activated at once; otherwise the tap needs a
 * connection and starts a download, whose callback makes the change. The tap handler does not
 * redraw the button: Refresh runs at start and on LanguageChangedSignal.
 */
#include "core/localization/languages/LanguageButton.h"

#include "backend/sdk/ConnectionManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/languages/FontHelper.h"
#include "core/popups/PopupManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace quimbrell {

class DownloadingPopup;

ENGINE_COMPONENT(LanguageButton);

void LanguageButton::Fields(engine::Archive& a) {
  a("SelectedText", SelectedText);
  a("UnselectedText", UnselectedText);
  a("SelectedIcon", SelectedIcon);
  a("button", _button);
}

void LanguageButton::OnStart() {
  Refresh();
  _button->onClick.Subscribe(this, &LanguageButton::OnButtonClicked);
  _signalBus->Subscribe<LanguageChangedSignal>(this, &LanguageButton::Refresh);
}

// Only the label about to be shown gets the name; the other is hidden, and gets it in the Refresh
// that shows it.
void LanguageButton::Refresh() {
  const bool isSelected = _language.LanguageCode == _localizationManager->ActiveLanguage();
  (isSelected ? SelectedText : UnselectedText)->SetText(_language.Name);
  SelectedIcon->SetActive(isSelected);
  SelectedText->node->SetActive(isSelected);
  UnselectedText->node->SetActive(!isSelected);
}

void LanguageButton::OnButtonClicked() {
  const FontConfig* font = FontHelper::GetConfig(_language.LanguageCode);
  if (!font || _assetLoader->IsBundleCached(font->BundleName)) {
    _localizationManager->ChangeLanguage(_language.LanguageCode);
  } else if (!_connectionManager->HasNetworkConnection()) {
    _popupManager->Show(PopupData("NoConnectionPopup"));
  } else {
    FetchFontAndSwitch(font->BundleName);
  }
}

// Owned by the manager: the download's popup must go even if the language popup was closed meanwhile.
void LanguageButton::FetchFontAndSwitch(const std::string& bundle) {
  // Holds the managers and a copy of the code instead of this, so it needs nothing of the button
  // when the answer comes. A failed download leaves the active language as it was.
  const auto onFetched = [popups = _popupManager.GetRef(), localization = _localizationManager.GetRef(),
                          code = _language.LanguageCode](bool isLoaded) {
    if (!isLoaded) return;
    if (popups->IsOpen<DownloadingPopup>()) popups->Hide<DownloadingPopup>();
    localization->ChangeLanguage(code);
  };
  _assetLoader->PrefetchAssetBundle(_localizationManager.GetRef(), bundle, onFetched);
}

}  // namespace quimbrell
