#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Canvas;
}

namespace quimbrell {

class MapItemSkinController;
class SkinSelectionHelper;
class SkinSelectionUIController;
struct SkinSetData;

// Opens the skin selection screen, one at a time, and hands it the item or set.
class SkinSelectionUIHelper : public engine::Component {
 public:
  static constexpr char ScreenTemplate[] = "Prefabs/MapUI/SkinSelectionUI";

  void StartSkinSelection(engine::Ref<MapItemSkinController> skinController);
  void StartSkinSetSelection(std::vector<engine::Ref<MapItemSkinController>> skinControllers,
                             const SkinSetData& skinSet);
  // A press on a skinned item while the screen is open.
  void UpdateSkinSelection(engine::Ref<MapItemSkinController> skinController);
  void OnCancelButtonClick();
  engine::Ref<SkinSelectionUIController> OpenScreen() const { return _uiController; }

 private:
  engine::Ref<SkinSelectionUIController> Open();

  engine::Inject<SkinSelectionHelper> _skinSelectionHelper;
  engine::InjectOptional<engine::Canvas> _uiCanvas{"MainUI"};  // else the scene's "MainCanvas"
  engine::Ref<SkinSelectionUIController> _uiController;
};

}  // namespace quimbrell
