#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class InputField;
class Toggle;
}  // namespace engine

namespace quimbrell {

class AreaDataManager;
class AreaLoader;
class CharacterManager;
class CutsceneApiRequester;
class CutsceneManager;
class ExtendedQuestManager;
class IsometricCameraController;
class LocatorLoader;
class QuestManager;
struct CutsceneData;

// The controls of the cutscene test scene: plays a cutscene of the catalogue, of the content server or
// pasted as a command list, puts the café into the state of a story quest, and shows the map's locators.
class CutsceneTestCanvasController : public engine::Component {
 public:
  CutsceneTestCanvasController();
  ~CutsceneTestCanvasController() override;

  void Fields(engine::Archive& a) override;

  void OnClickPlayCutscnene();
  void OnClickPlayLocalCutscnene();
  void OnClickPlayRaw();
  void OnProgressToQuest();
  void OnProgressGetPre() { ProgressAndPlay(true); }
  void OnProgressGetPost() { ProgressAndPlay(false); }
  void OnLocatorToggle(bool isOn);
  void OnClickLoadCutsceneEditor();
  void OnClickReloadScene();

  // Uploads of the whole catalogue, for authors; no control leads to them.
  void SendAllDataToPanelAsCreate();
  void SendAllDataToPanelAsUpdate();
  void SendAllDataToPanelAsUpdateOrDeleteIfEmpty();

  // Throws the reason when the record cannot be played.
  void ValidateCutsceneData(std::shared_ptr<const CutsceneData> record);

  engine::Ref<engine::InputField> cutsceneNameEnter;  // a cutscene's name, or its id on the server
  engine::Ref<engine::Button> playServerCutsceneButton;
  engine::Ref<engine::Button> playLocalCutsceneButton;
  engine::Ref<engine::Button> playRawButton;
  engine::Ref<engine::InputField> questId;
  engine::Ref<engine::Button> progressToQuestButton;
  engine::Ref<engine::Button> progressGetPre;
  engine::Ref<engine::Button> progressGetPost;
  engine::Ref<engine::Button> loadCutsceneEditorButton;
  engine::Ref<engine::Button> reloadSceneButton;
  engine::Ref<engine::Toggle> workLocalToggle;  // the quest's scenes from the catalogue, else the server
  engine::Ref<engine::Toggle> locatorToggle;

 private:
  void OnStart() override;
  void OnUpdate() override;
  engine::Routine LoadAreas();

  void Play(std::shared_ptr<const CutsceneData> record);
  void ProgressAndPlay(bool isPre);
  void SetButtonsInteractable(bool interactable);
  void LogReply(const CutsceneData& record);

  engine::Inject<AreaLoader> areaLoader;
  engine::Inject<AreaDataManager> areaDataManager;
  engine::Inject<LocatorLoader> locatorLoader;
  engine::Inject<CutsceneManager> cutsceneManager;
  engine::Inject<ExtendedQuestManager> extendedQuestManager;
  engine::Inject<QuestManager> questManager;
  engine::Inject<CharacterManager> characterManager;
  engine::Inject<IsometricCameraController> cameraController;

  std::unique_ptr<CutsceneApiRequester> requester;
};

}  // namespace quimbrell
