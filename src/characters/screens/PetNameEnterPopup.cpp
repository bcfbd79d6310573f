/*
 * Asks for the name of a duck or a dog, stores it and announces it. OnStart takes the pet type
 * from the popup's data before anything else, because the stored name, the default key, the title
 * and the picture all depend on it. OnOKClicked writes the name only if the text differs from the
 * initial one, but fires the signal either way and then closes.
 */
#include "characters/screens/PetNameEnterPopup.h"

#include "characters/screens/PetNameEnterSignal.h"
#include "core/localization/LocalizedLabelUI.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

namespace {

constexpr float ElevationShare = 0.27f;
constexpr float ElevationSeconds = 0.1f;

}  // namespace

ENGINE_COMPONENT(PetNameEnterPopup);

void PetNameEnterPopup::Fields(engine::Archive& a) {
  a("OKButton", OKButton);
  a("NameField", NameField);
  a("PlaceholderLabel", PlaceholderLabel);
  a("Title", Title);
  a("DuckPicture", DuckPicture);
  a("DogPicture", DogPicture);
}

void PetNameEnterPopup::Init(bool isFirstTime, std::string petType) {
  _isFirstTime = isFirstTime;
  _petType = std::move(petType);
}

std::string PetNameEnterPopup::GetPetName() const {
  const auto common = dataManager->GetData<NimbCommonData>();
  return IsDog() ? common->DogName : common->PetName;
}

void PetNameEnterPopup::OnStart() {
  if (Data.As<PetNameEnterPopupData>()) Init(Request().IsFirstTime, Request().PetType);
  OnTap(OKButton, &PetNameEnterPopup::OnOKClicked);
  // A pet never named has nothing stored, so an empty confirmation must still store the default name.
  _initialName = GetPetName();
  if (_initialName.empty()) _initialName = " ";
  if (PlaceholderLabel) PlaceholderLabel->SetLocalizationTextKey(DefaultKey());
  if (Title)
    Title->SetLocalizationTextKey(IsDog() ? "ui.popup.dognameenter.title" : "ui.popup.petnameenter.title");
  if (DuckPicture) DuckPicture->SetActive(!IsDog());
  if (DogPicture) DogPicture->SetActive(IsDog());
  const bool isUnnamed = _initialName == DefaultKey() || _initialName == " ";
  NameField->SetTextSilently(isUnnamed ? "" : _initialName);
}

// Clear of the keyboard that a phone shows under it.
void PetNameEnterPopup::OnUpdate() {
  // exchange returns the old value, so the move starts on the first update only.
  if (std::exchange(isElevated, true)) return;
  const engine::Ref<engine::Canvas> canvas = engine::Canvas::Of(*node);
  // Without a canvas a height of 1080 is assumed, which lifts the popup by 0.27 * 1080 = 291.6.
  const float height = canvas ? canvas->node->Get<engine::RectTransform>()->Size().y : 1080;
  engine::tween::LocalMove(node, {0, ElevationShare * height, 0}, ElevationSeconds, engine::AxisY);
}

// An empty field stores the default's key, not its translation, and GetPetName then returns that
// key.
void PetNameEnterPopup::SetPetName() {
  const std::string text = NameField->Text();
  const auto common = dataManager->GetData<NimbCommonData>();
  (IsDog() ? common->DogName : common->PetName) = text.empty() ? DefaultKey() : text;
  dataManager->SetData(common);
}

void PetNameEnterPopup::OnOKClicked() {
  // A second tap while the popup closes would otherwise fire the signal again.
  if (IsClosing()) return;
  const std::string text = NameField->Text();
  // A stored "Rex" left as it is writes nothing; if the field is emptied, the default key replaces
  // it.
  if (text != _initialName) SetPetName();
  signalBus->Fire(PetNameEnterSignal{text.empty() ? DefaultKey() : text});
  Close();
}

}  // namespace quimbrell
