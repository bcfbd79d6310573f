#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class RectTransform;
}

namespace quimbrell {

class CharacterInfoManager;

// Opened from the settings once the duck lives in the café: whose name to change, the player's, the duck's
// or, once it has come too, the dog's.
class NameEnterSelectionPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void Refresh();

 private:
  void OnStart() override;
  void ShowPetName(const char* petType);

  engine::Inject<CharacterInfoManager> characterInfoManager;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Button> NameButton;
  engine::Ref<engine::Button> PetNameButton;
  engine::Ref<engine::Button> DogNameButton;
  engine::Ref<engine::RectTransform> Background;
  bool DogUnlocked = false;
  float DefaultHeight = 0;
  float DogUnlockedHeight = 0;
};

}  // namespace quimbrell
