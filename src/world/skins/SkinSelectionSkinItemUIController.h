/*
 * Declares a picker button that displays a skin and reports clicks, while its screen keeps the
 * selection, loads the thumbnail and runs the tutorial arrow.
 */
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace quimbrell {

class LocalizedLabelUI;
class SkinInfoManager;
class SkinSelectionTutorialArrowController;
struct SkinGroup;

// One skin on the picker: thumbnail, name, and its price or "already yours".
class SkinSelectionSkinItemUIController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // The order is the place in the group's skinList, counted from 0; firstSelection says that the
  // item has no unlocked skin yet.
  void Set(const SkinGroup& group, int order, bool firstSelection);
  void Set(bool firstSelection, const std::string& nameKey);
  void SetSelectionMode(bool selected);
  void ResetSelection();
  int Index() const { return _index; }
  void SetIndex(int index) { _index = index; }

  // Fired on a click, also when this button is already the selected one.
  engine::Event<SkinSelectionSkinItemUIController&> OnSelect;

  engine::Ref<engine::Node> infoboxBase;
  // Takes the place of infoboxBase while _isFirstSelection is set.
  engine::Ref<engine::Node> infoboxTutorialBase;
  engine::Ref<LocalizedLabelUI> itemName;
  engine::Ref<LocalizedLabelUI> itemNameTutorial;
  engine::Ref<LocalizedLabelUI> alreadyHave;
  engine::Ref<engine::Node> cost;
  engine::Ref<engine::Label> Price;
  engine::Ref<engine::Button> baseButton;
  engine::Ref<engine::Node> selectedBg;
  engine::Ref<engine::Image> thumbnail;
  engine::Ref<SkinSelectionTutorialArrowController> tutorialArrow;

 private:
  void OnAwake() override;

  engine::Inject<SkinInfoManager> _skinInfoManager;
  bool _isFirstSelection = true;
  // The button's place in the screen's row, given by the screen before it subscribes to OnSelect.
  int _index = 0;
};

}  // namespace quimbrell
