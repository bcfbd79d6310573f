/*
 * Backs the cutscene editor scene: it loads all areas once the managers are ready, turns the
 * camera off while the pointer is over the interface, and writes game collections as JSON files
 * into one local folder. UpdateAssets fills that folder with one request for each entry of the
 * asset table. Every reply, good or bad, raises a shared count, and that count drives the slider
 * and unlocks the button. PrepareAssets fills the same folder from the asset bundle instead.
 */
#include "story/cutscenes/CutsceneEditor.h"

#include "app/SceneFlow.h"
#include "assets/AssetBundleManager.h"
#include "characters/catalogue/CharacterInfoManager.h"
#include "editor/content/BaseContentHelper.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/content/Bundle.h"
#include "engine/input/Pointer.h"
#include "engine/records/Archive.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/File.h"
#include "engine/storage/Profile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "story/dialogs/DialogManager.h"
#include "world/areas/AreaDataManager.h"
#include "world/areas/AreaLoader.h"
#include "world/camera/IsometricCamera.h"
#include "world/items/ItemDataManager.h"
#include "world/locators/LocatorLoader.h"

namespace quimbrell {

ENGINE_COMPONENT(CutsceneEditorSceneLoader);
ENGINE_COMPONENT(CutsceneEditorRaycastBlocker);
ENGINE_COMPONENT(CSELocatorSelectionController);
ENGINE_COMPONENT(CSEUpdatePanelAssets);

void CutsceneEditorSceneLoader::OnStart() { Run(Load()); }

engine::Routine CutsceneEditorSceneLoader::Load() {
  co_await engine::Until([this] {
    return itemDataManager->IsReady() && assetBundleManager->IsReady() && areaDataManager->IsReady();
  });
  // Waits for the areas to finish, so the ready signal below is not fired over a half-loaded
  // scene.
  co_await areaLoader->LoadAllAreas();
  // Reached through the loading curtain, as from the cutscene test scene, the scene opens it again.
  signalBus->Fire(SceneReadySignal{});
}

void CutsceneEditorRaycastBlocker::Fields(engine::Archive& a) { a("isometricCamera", isometricCamera); }

void CutsceneEditorRaycastBlocker::OnUpdate() {
  // The café's camera comes with the scene's installer, after the scene is authored.
  if (!isometricCamera) {
    // The search repeats on each update until the camera appears; after that the stored reference
    // is used.
    if (const auto found = engine::Scenes::FindNode("CafeCamera"))
      isometricCamera = found->Get<IsometricCamera>();
  }
  // Set on every update, so the camera comes back as soon as the pointer leaves the interface.
  // Code elsewhere that enables or disables this camera is overruled at the next update.
  if (isometricCamera) isometricCamera->SetEnabled(!engine::Pointer::IsOverUi());
}

int CutsceneEditorUIHelper::GetDropdownIndex(const engine::Dropdown& dropdown, const std::string& value) {
  const auto& options = dropdown.Options();
  // Gives the position of the first match. With options A, B and C, "B" gives 1, while a value not
  // in the list gives 3, the number of options, which is not a valid index. Callers must allow for
  // that.
  return static_cast<int>(std::ranges::find(options, value) - options.begin());
}

void CSELocatorSelectionController::Fields(engine::Archive& a) {
  a("AreaDropdown", AreaDropdown);
  a("LocatorTypeDropdown", LocatorTypeDropdown);
  a("LocatorDropdown", LocatorDropdown);
}

const std::vector<std::pair<std::string, std::string>>& CSEUpdatePanelAssets::AssetTypes() {
  static const std::vector<std::pair<std::string, std::string>> types = {
      {"Dialogues", "dialogs"},
      {"Items", "map items"},
      {"Areas", "areas"},
      {"Episodes", "episodes"},
      {"Foods", "foods"},
      {"Characters", "characters"},
      {"Skins", "skin sets"},
      {"SkinGroups", "skin groups"},
      {"Settings", "game configuration"},
      {"StoryTasks", "story tasks"},
      {"StoryQuests", "story quests"},
      {"CustomerGroups", "customer groups"},
      {"Cutscenes", "cutscenes"},
      {"Idles", "idle scenes"},
      {"SpeechBubbles", "speech balloons"},
      {"Newspapers", "newspapers"},
      {"RewardPacks", "reward packs"},
      {"TaskTypes", "task types"},
      {"Quests", "quests"},
      {"QuestTypes", "objective types"},
      {"Translation-en", "English translation"},
  };
  return types;
}

std::filesystem::path CSEUpdatePanelAssets::Folder() {
  return engine::Profile::PersistentFolder() / "collections";
}

CSEUpdatePanelAssets::CSEUpdatePanelAssets()
    : ContentHelper(std::make_unique<Match3Editor::BaseContentHelper>()) {}

// Defined here, where the helper's header is included, because a unique_ptr needs the complete
// type to delete its object.
CSEUpdatePanelAssets::~CSEUpdatePanelAssets() = default;

void CSEUpdatePanelAssets::Fields(engine::Archive& a) {
  a("DynamicLoadToggle", DynamicLoadToggle);
  a("UpdateAssetsButton", UpdateAssetsButton);
  a("UpdatingSlider", UpdatingSlider);
}

void CSEUpdatePanelAssets::OnStart() {
  // Each control is tested before use, so a panel laid out without one of them still works.
  if (DynamicLoadToggle) {
    DynamicLoadToggle->SetOn(false);
    DynamicLoadToggle->SetInteractable(false);
  }
  // Enabled at the panel's start, as the tool is meant to be used.
  if (UpdateAssetsButton) {
    UpdateAssetsButton->SetInteractable(true);
    UpdateAssetsButton->onClick.Subscribe(this, [this] { UpdateAssets(); });
  }
}

void CSEUpdatePanelAssets::PrepareAssets() {
  const std::filesystem::path folder = Folder();
  std::error_code ignored;
  if (std::filesystem::exists(folder)) {
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
      // Only JSON files are cleared, so exports no longer in the bundle don't linger and other
      // files stay. A file that can't be removed is passed over.
      if (file.path().extension() == ".json") std::filesystem::remove(file.path(), ignored);
    }
  }
  std::filesystem::create_directories(folder, ignored);
  // The callback holds its own copy of the folder path, since it may run after this method has
  // returned. If no bundle arrives, nothing is written and the folder stays cleared.
  assetBundleManager->GetAssetBundle(
      "collections",
      [folder](std::shared_ptr<engine::Bundle> bundle) {
        if (!bundle) return;
        for (const engine::BundleEntry& entry : bundle->Entries()) {
          const auto asset = bundle->Find(entry.kind, entry.path);
          if (!asset) continue;
          engine::File::Write(folder / (entry.Name() + ".json"), engine::ToJson(*asset));
        }
      },
      "cse_update");
}

void CSEUpdatePanelAssets::UpdateAssets() {
  const std::filesystem::path folder = Folder();
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  // Both counts restart together. The button is locked while replies are outstanding, which keeps
  // a second run from resetting them midway.
  _totalRequest = 0;
  _completedRequest = 0;
  // A reply may arrive after the panel is gone. The callbacks test this reference first and then
  // drop the reply, without touching the counts or writing a file.
  const engine::Ref<CSEUpdatePanelAssets> self = this;
  for (const auto& [key, what] : AssetTypes()) {
    ++_totalRequest;
    // Dashes become path steps in the request but stay in the file name: "Translation-en" is asked
    // for at /data/Translation/en and saved as translation-en.json.
    const std::string path = "/data/" + engine::ReplaceAll(key, "-", "/");
    ContentHelper->GetRaw(
        path,
        [self, folder, key = key](const std::string& text) {
          if (!self) return;
          ++self->_completedRequest;
          engine::File::Write(folder / (engine::ToLower(key) + ".json"), text);
          engine::Log::Info("Asset updated -> " + key);
          self->UpdateSliderProgress();
        },
        [self, key = key](const std::string&) {
          if (!self) return;
          // A failure counts as completed too; otherwise the counts would never meet and the
          // button would stay locked. The file from an earlier update is left as it was.
          ++self->_completedRequest;
          engine::Log::Info("Error at file -> " + key);
          if (self->UpdatingSlider) {
            if (const auto fill = self->UpdatingSlider->node->FindDeep("Fill")) {
              if (const auto image = fill->Get<engine::Image>())
                image->color = engine::Color{0.87f, 0.26f, 0.31f, 1};
            }
          }
          self->UpdateSliderProgress();
        },
        {});
  }
  // Shows the starting state once all requests are counted. With 21 entries and no reply yet, the
  // slider appears at 0 and the button locks.
  UpdateSliderProgress();
}

void CSEUpdatePanelAssets::UpdateSliderProgress() {
  const bool done = _completedRequest == _totalRequest;
  if (UpdatingSlider) {
    // After 7 of 21 replies the slider stands at about 0.33; at 21 of 21 it is hidden and the
    // button unlocks. The test for zero requests avoids dividing by zero.
    UpdatingSlider->SetValue(_totalRequest > 0 ? float(_completedRequest) / float(_totalRequest) : 0.f);
    UpdatingSlider->node->SetActive(!done);
  }
  if (UpdateAssetsButton) UpdateAssetsButton->SetInteractable(done);
}

}  // namespace quimbrell
