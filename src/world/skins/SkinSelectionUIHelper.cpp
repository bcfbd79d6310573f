#include "world/skins/SkinSelectionUIHelper.h"

#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "world/skins/SkinSelectionHelper.h"
#include "world/skins/SkinSelectionUIController.h"

namespace quimbrell {

ENGINE_COMPONENT(SkinSelectionUIHelper);

engine::Ref<SkinSelectionUIController> SkinSelectionUIHelper::Open() {
  if (_uiController) return _uiController;
  engine::Ref<engine::Node> parent = _uiCanvas ? engine::Ref<engine::Node>(_uiCanvas->node) : nullptr;
  if (!parent) parent = engine::Scenes::FindNode(PopupManager::DefaultCanvasName);
  _uiController = engine::Instantiate<SkinSelectionUIController>(ScreenTemplate, parent);
  _skinSelectionHelper->EnterSelection();
  return _uiController;
}

void SkinSelectionUIHelper::StartSkinSelection(engine::Ref<MapItemSkinController> skinController) {
  Open()->SetData(skinController);
}

void SkinSelectionUIHelper::StartSkinSetSelection(
    std::vector<engine::Ref<MapItemSkinController>> skinControllers, const SkinSetData& skinSet) {
  Open()->SetData(std::move(skinControllers), skinSet);
}

void SkinSelectionUIHelper::UpdateSkinSelection(engine::Ref<MapItemSkinController> skinController) {
  if (_uiController) _uiController->UpdateSkinController(skinController);
}

void SkinSelectionUIHelper::OnCancelButtonClick() {
  if (_uiController) _uiController->OnCancelButtonClick();
}

}  // namespace quimbrell
