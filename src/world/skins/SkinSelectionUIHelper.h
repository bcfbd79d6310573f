#pragma once

#include <memory>
#include <vector>

#include "engine/render/Texture.h"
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

  // In a window, has the frames before the screen opens make the textures that it shows these items' skins
  // from, the pages of the café's sprites whole, at each size that the painter draws a picture at, so that
  // the frame that opens it only copies them in: for a hold, whose arrow fills for a second, and a cutscene
  // that opens the screen after its camera's moves. The software renderer made a page of 1896 by 1799 in the
  // frame that opened the screen, 10.9 to 14.3 ms. What is made is kept until the screen draws its page, and
  // goes a while after; a later call lets go of what an earlier one asked.
  void PrepareSkinSelection(const std::vector<engine::Ref<MapItemSkinController>>& skinControllers);
  // The same for the screen that does not open after all.
  void ForgetPreparation() { _texturesAhead.reset(); }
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
  std::unique_ptr<engine::Texture::TexturesAhead> _texturesAhead;
};

}  // namespace quimbrell
