#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Dropdown;
class SignalBus;
class Slider;
class Toggle;
}  // namespace engine

namespace Match3Editor {
class BaseContentHelper;
}

namespace quimbrell {

class AreaDataManager;
class AreaLoader;
class AssetBundleManager;
class CharacterInfoManager;
class DialogManager;
class IsometricCamera;
class ItemDataManager;
class LocatorLoader;
struct AreaData;

// The development scene where authors load the whole café to work on cutscenes. Nothing in play leads here.
class CutsceneEditorSceneLoader : public engine::Component {
 private:
  void OnStart() override;
  engine::Routine Load();

  engine::Inject<ItemDataManager> itemDataManager;
  engine::Inject<AreaLoader> areaLoader;
  engine::Inject<AreaDataManager> areaDataManager;
  engine::Inject<CharacterInfoManager> characterInfoManager;
  engine::Inject<AssetBundleManager> assetBundleManager;
  engine::InjectOptional<DialogManager> dialogManager;
  engine::Inject<engine::SignalBus> signalBus;
};

// Keeps the camera still while the pointer is over the editor's own controls.
class CutsceneEditorRaycastBlocker : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnUpdate() override;

  engine::Ref<IsometricCamera> isometricCamera;
};

struct CutsceneEditorUIHelper {
  // The first option that reads `value`; the number of options when none does.
  static int GetDropdownIndex(const engine::Dropdown& dropdown, const std::string& value);
};

// What the locator selector works with; it has no behaviour of its own.
class CSELocatorSelectionController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  std::function<void(const AreaData&)> OnAreaChanged;
  engine::Inject<AreaDataManager> areaDataManager;
  engine::InjectOptional<LocatorLoader> locatorLoader;
  engine::Ref<engine::Dropdown> AreaDropdown;
  engine::Ref<engine::Dropdown> LocatorTypeDropdown;
  engine::Ref<engine::Dropdown> LocatorDropdown;
};

// Refreshes the local copies of the content catalogues, from the content server or from the packed bundle.
// The catalogue loader reads these copies instead of the bundle while its dynamic mode is on.
class CSEUpdatePanelAssets : public engine::Component {
 public:
  // Catalogue key -> what it holds, in the order they are fetched.
  static const std::vector<std::pair<std::string, std::string>>& AssetTypes();
  static std::filesystem::path Folder();

  CSEUpdatePanelAssets();
  ~CSEUpdatePanelAssets() override;

  void Fields(engine::Archive& a) override;
  void PrepareAssets();
  void UpdateAssets();
  void UpdateSliderProgress();

  int TotalRequests() const { return _totalRequest; }
  int CompletedRequests() const { return _completedRequest; }

 private:
  void OnStart() override;

  engine::Inject<AssetBundleManager> assetBundleManager;
  engine::Ref<engine::Toggle> DynamicLoadToggle;
  engine::Ref<engine::Button> UpdateAssetsButton;
  engine::Ref<engine::Slider> UpdatingSlider;
  std::unique_ptr<Match3Editor::BaseContentHelper> ContentHelper;
  int _totalRequest = 0;
  int _completedRequest = 0;
};

}  // namespace quimbrell
