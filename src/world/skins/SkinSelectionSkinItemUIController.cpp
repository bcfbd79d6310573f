/*
 * Fills one button of the skin picker and shows whether it is selected. The owning screen calls
 * one of the Set overloads for the name and ownership, then SetSelectionMode to open an info box.
 * A click is only passed on through OnSelect; the screen decides what it means and calls back.
 * Parts that are not assigned are skipped.
 */
#include "world/skins/SkinSelectionSkinItemUIController.h"

#include "core/localization/LocalizedLabelUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "world/skins/SkinData.h"
#include "world/skins/SkinInfoManager.h"
#include "world/skins/SkinSelectionTutorialArrowController.h"

namespace quimbrell {
namespace {

void Show(const engine::Ref<engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

ENGINE_COMPONENT(SkinSelectionSkinItemUIController);

void SkinSelectionSkinItemUIController::Fields(engine::Archive& a) {
  a("infoboxBase", infoboxBase);
  a("infoboxTutorialBase", infoboxTutorialBase);
  a("itemName", itemName);
  a("itemNameTutorial", itemNameTutorial);
  a("alreadyHave", alreadyHave);
  a("cost", cost);
  a("Price", Price);
  a("baseButton", baseButton);
  a("selectedBg", selectedBg);
  a("thumbnail", thumbnail);
  a("tutorialArrow", tutorialArrow);
}

void SkinSelectionSkinItemUIController::OnAwake() {
  Show(infoboxBase, false);
  Show(infoboxTutorialBase, false);
  // The event carries the button itself, so one handler can serve the whole row and tell the
  // buttons apart.
  if (baseButton) baseButton->onClick.Subscribe(this, [this] { OnSelect.Fire(*this); });
}

void SkinSelectionSkinItemUIController::Set(const SkinGroup& group, int order, bool firstSelection) {
  // An order past the end of the list gives null: the names then keep their text and no price is
  // written.
  const SkinInfo* skin = order < static_cast<int>(group.skinList.size()) ? &group.skinList[order] : nullptr;
  if (skin) {
    if (itemName) itemName->SetLocalizationTextKey(skin->name);
    if (itemNameTutorial) itemNameTutorial->SetLocalizationTextKey(skin->name);
  }
  _isFirstSelection = firstSelection;
  // Closes the box that SetSelectionMode will not use for this kind of selection; the other keeps
  // its state.
  Show(firstSelection ? infoboxBase : infoboxTutorialBase, false);
  // Ownership goes by the skin's own index, which may differ from its order in the list.
  const bool owned = _skinInfoManager->IsSkinUnlocked(group.itemId, skin ? skin->index : order);
  if (alreadyHave) {
    alreadyHave->node->SetActive(owned);
    if (owned) alreadyHave->SetLocalizationTextKey("ui.skinSelection.alreadyPurchased");
  }
  Show(cost, !owned);
  // Costs are stored as negative values: -500 is shown as "500".
  if (!owned && Price && skin) Price->SetText(std::to_string(std::abs(skin->price.Value)));
}

// For skin sets, where one choice covers several items: there is no single price or owner to show,
// and the cost node is left as it is.
void SkinSelectionSkinItemUIController::Set(bool firstSelection, const std::string& nameKey) {
  if (itemName) itemName->SetLocalizationTextKey(nameKey);
  if (itemNameTutorial) itemNameTutorial->SetLocalizationTextKey(nameKey);
  _isFirstSelection = firstSelection;
  if (firstSelection) {
    Show(infoboxBase, false);
    Show(infoboxTutorialBase, false);
  }
  if (alreadyHave) alreadyHave->node->SetActive(false);
}

void SkinSelectionSkinItemUIController::SetSelectionMode(bool selected) {
  Show(selectedBg, selected);
  // At most one box is open: a selected button shows the tutorial box for a first selection and
  // the ordinary one otherwise.
  Show(infoboxTutorialBase, selected && _isFirstSelection);
  Show(infoboxBase, selected && !_isFirstSelection);
}

void SkinSelectionSkinItemUIController::ResetSelection() {
  Show(selectedBg, false);
  Show(infoboxBase, false);
  Show(infoboxTutorialBase, false);
}

}  // namespace quimbrell
