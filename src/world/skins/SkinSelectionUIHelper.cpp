#include "world/skins/SkinSelectionUIHelper.h"

#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "world/items/MapItemSkinController.h"
#include "world/skins/SkinSelectionHelper.h"
#include "world/skins/SkinSelectionUIController.h"

namespace quimbrell {

ENGINE_COMPONENT(SkinSelectionUIHelper);

engine::Ref<SkinSelectionUIController> SkinSelectionUIHelper::Open() {
  // A screen that has closed in this frame is still there until the frame ends, but its mode has been left: a
  // cutscene's next command that opens the picker as the last one closes gets a screen of its own, or it
  // would wait for ever for the close of one that goes away unseen.
  if (_uiController && !_uiController->IsClosed()) return _uiController;
  engine::Ref<engine::Node> parent = _uiCanvas ? engine::Ref<engine::Node>(_uiCanvas->node) : nullptr;
  if (!parent) parent = engine::Scenes::FindNode(PopupManager::DefaultCanvasName);
  _uiController = engine::Instantiate<SkinSelectionUIController>(ScreenTemplate, parent);
  _skinSelectionHelper->EnterSelection();
  return _uiController;
}

void SkinSelectionUIHelper::PrepareSkinSelection(
    const std::vector<engine::Ref<MapItemSkinController>>& skinControllers) {
  std::vector<std::shared_ptr<const engine::Texture>> pages;
  for (const auto& controller : skinControllers) {
    for (int index = 0; controller && index < controller->SkinCount(); ++index) {
      const std::shared_ptr<engine::Sprite> sprite =
          SkinSelectionUIController::ThumbnailOf(controller, index);
      if (sprite && sprite->texture && std::ranges::find(pages, sprite->texture) == pages.end())
        pages.push_back(sprite->texture);
    }
  }
  _texturesAhead = std::make_unique<engine::Texture::TexturesAhead>();
  // A button draws its skin from the whole page, at the size that the sprite's own size gives it there, which
  // the map's drawing onto the sheets says nothing of.
  _texturesAhead->AskAtEverySize(pages);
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
