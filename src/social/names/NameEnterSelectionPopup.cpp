/*
 * Offers a button for each name that can be changed and opens the matching popup above this one,
 * which stays open. The duck and the dog share PetNameEnterPopup, told apart by the type string
 * that ShowPetName passes on.
 */
#include "social/names/NameEnterSelectionPopup.h"

#include "characters/catalogue/CharacterInfoManager.h"
#include "characters/screens/PetNameEnterPopup.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "social/names/NameEnterPopup.h"

namespace quimbrell {

ENGINE_COMPONENT(NameEnterSelectionPopup);

void NameEnterSelectionPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("NameButton", NameButton);
  a("PetNameButton", PetNameButton);
  a("DogNameButton", DogNameButton);
  a("Background", Background);
  a("DefaultHeight", DefaultHeight);
  a("DogUnlockedHeight", DogUnlockedHeight);
}

void NameEnterSelectionPopup::OnStart() {
  OnTap(NameButton, [this] { popupManager->Show<NameEnterPopup>({.isFirstTime = false}); });
  OnTap(PetNameButton, [this] { ShowPetName("Duck"); });
  OnTap(DogNameButton, [this] { ShowPetName("Dog"); });
  OnTap(CloseButton, &NameEnterSelectionPopup::Close);
  // Read before Refresh, which lays out the popup from this flag. Calling Refresh again does not
  // ask the manager anew.
  DogUnlocked = characterInfoManager->IsDogUnlocked();
  Refresh();
}

void NameEnterSelectionPopup::ShowPetName(const char* petType) {
  popupManager->Show<PetNameEnterPopup>({.IsFirstTime = false, .PetType = petType});
}

void NameEnterSelectionPopup::Refresh() {
  // The background grows to make room for the dog's button, so both follow the same flag.
  Background->SetSize(engine::Vertical, DogUnlocked ? DogUnlockedHeight : DefaultHeight);
  DogNameButton->node->SetActive(DogUnlocked);
}

}  // namespace quimbrell
