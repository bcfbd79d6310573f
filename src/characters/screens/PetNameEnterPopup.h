#pragma once

#include <string>

#include "core/popups/BasePopup.h"
#include "engine/signals/SignalBus.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace quimbrell {

class DataManager;
class LocalizedLabelUI;

struct PetNameEnterPopupData : PopupData {
  bool IsFirstTime = false;
  std::string PetType = "Duck";  // "Dog" names the dog; anything else the duck
};

// Names the duck or the dog: stored in the save's "Common" section and announced with PetNameEnterSignal.
// There is no cancel: the back key confirms too.
class PetNameEnterPopup : public PopupOf<PetNameEnterPopupData> {
 public:
  static constexpr char DuckDefault[] = "default.petname";
  static constexpr char DogDefault[] = "default.dogname";

  void Fields(engine::Archive& a) override;
  void Init(bool isFirstTime, std::string petType);
  std::string GetPetName() const;
  void SetPetName();
  void OnOKClicked();
  void OnEscapePressed() override { OnOKClicked(); }

 private:
  void OnStart() override;
  void OnUpdate() override;
  bool IsDog() const { return _petType == "Dog"; }
  const char* DefaultKey() const { return IsDog() ? DogDefault : DuckDefault; }

  engine::Inject<DataManager> dataManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::Ref<engine::Button> OKButton;
  engine::Ref<engine::InputField> NameField;
  engine::Ref<LocalizedLabelUI> PlaceholderLabel;
  engine::Ref<LocalizedLabelUI> Title;
  engine::Ref<engine::Node> DuckPicture, DogPicture;
  std::string _initialName;
  bool _isFirstTime = false;
  std::string _petType = "Duck";
  bool isElevated = false;
};

}  // namespace quimbrell
