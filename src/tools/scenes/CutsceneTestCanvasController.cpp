/*
 * Drives a test panel on which cutscenes are fetched, checked and played. The catalogue, the
 * server and the clipboard each yield a record, and all three paths meet in Play, which clears the
 * characters, validates and then starts the cutscene. The quest controls bring the map to a quest
 * and feed the name of one of its scenes into the same paths. The play buttons and the camera are
 * switched together, off during a server request and during playback. Validation switches them on
 * again, so Play has to switch them off after it.
 */
#include "tools/scenes/CutsceneTestCanvasController.h"

#include "app/loading/LoadingManager.h"
#include "characters/character/CharacterManager.h"
#include "economy/quests/QuestManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/world/WorldAnchor.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneCommand.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/quests/ExtendedQuestManager.h"
#include "tools/cutscenes/CutsceneApiRequester.h"
#include "world/areas/AreaDataManager.h"
#include "world/areas/AreaLoader.h"
#include "world/camera/IsometricCameraController.h"
#include "world/locators/LocatorLoader.h"
#include "world/locators/MapLocator.h"

namespace quimbrell {
namespace {

constexpr char cutsceneEditorScene[] = "CutsceneEditorSceneFixed";
constexpr char cutsceneTestScene[] = "CutsceneTestScene";
constexpr char locatorMarkerTemplate[] = "Prefabs/LocatorMarker";

// Gives nothing when the text is no number, which callers use both to reject a quest id and to
// tell a cutscene's id from its name.
std::optional<int> WholeNumber(const std::string& text) { return engine::ParseNumber<int>(text); }

// An empty field does not count even when it is selected, so Enter in an empty quest field falls
// through to the next choice.
bool HasFocus(const engine::Ref<engine::InputField>& field) {
  return field && engine::Pointer::Selected() == field->node && !field->Text().empty();
}

void LogError(const std::string& text) { engine::Log::Error(text); }

// The café's named points carry no marker of their own: each gets a ring and its name, hidden until shown.
void GiveMarker(MapLocator& locator) {
  const engine::Ref<engine::Node> marker = engine::Instantiate(locatorMarkerTemplate, locator.node);
  const engine::Ref<engine::Node> label = marker->Find("Label");
  const engine::Ref<engine::Node> name = label->Find("Name");
  // The anchor ties the name to the locator's node, while the text is that node's own name.
  name->Get<engine::WorldAnchor>()->target = locator.node;
  name->GetInChildren<engine::Label>(true)->SetText(locator.node->name);
  // The locator keeps the label and the ring's renderer, so that its Show and Hide have something
  // to act on. OnLocatorToggle asks HasHelpers to avoid giving a second marker.
  locator.SetHelpers(label, marker->Find("Marker")->Get<engine::SpriteRenderer>());
}

}  // namespace

ENGINE_COMPONENT(CutsceneTestCanvasController);

// Both are defined here, where CutsceneApiRequester is a complete type; the header only declares
// it, and the unique_ptr member needs the full type to destroy it.
CutsceneTestCanvasController::CutsceneTestCanvasController() = default;
CutsceneTestCanvasController::~CutsceneTestCanvasController() = default;

void CutsceneTestCanvasController::Fields(engine::Archive& a) {
  a("cutsceneNameEnter", cutsceneNameEnter);
  a("playServerCutsceneButton", playServerCutsceneButton);
  a("playLocalCutsceneButton", playLocalCutsceneButton);
  a("playRawButton", playRawButton);
  a("questId", questId);
  a("progressToQuestButton", progressToQuestButton);
  a("progressGetPre", progressGetPre);
  a("progressGetPost", progressGetPost);
  a("loadCutsceneEditorButton", loadCutsceneEditorButton);
  a("reloadSceneButton", reloadSceneButton);
  a("workLocalToggle", workLocalToggle);
  a("locatorToggle", locatorToggle);
}

void CutsceneTestCanvasController::OnStart() {
  // The requester must exist before the server button can be pressed, as its handler uses it
  // unchecked.
  requester = std::make_unique<CutsceneApiRequester>();
  playServerCutsceneButton->onClick.Subscribe(this, &CutsceneTestCanvasController::OnClickPlayCutscnene);
  playLocalCutsceneButton->onClick.Subscribe(this, &CutsceneTestCanvasController::OnClickPlayLocalCutscnene);
  playRawButton->onClick.Subscribe(this, &CutsceneTestCanvasController::OnClickPlayRaw);
  progressToQuestButton->onClick.Subscribe(this, &CutsceneTestCanvasController::OnProgressToQuest);
  progressGetPre->onClick.Subscribe(this, &CutsceneTestCanvasController::OnProgressGetPre);
  progressGetPost->onClick.Subscribe(this, &CutsceneTestCanvasController::OnProgressGetPost);
  locatorToggle->onValueChanged.Subscribe(this, &CutsceneTestCanvasController::OnLocatorToggle);
  loadCutsceneEditorButton->onClick.Subscribe(this, &CutsceneTestCanvasController::OnClickLoadCutsceneEditor);
  reloadSceneButton->onClick.Subscribe(this, &CutsceneTestCanvasController::OnClickReloadScene);
  Run(LoadAreas());
}

engine::Routine CutsceneTestCanvasController::LoadAreas() {
  // The areas are loaded only once their data is there. The buttons are subscribed already and do
  // not wait for this routine.
  co_await engine::Until([this] { return areaDataManager->IsReady(); });
  co_await areaLoader->LoadAllAreas();
}

// Enter acts for the field that has the keys, and otherwise plays what was pasted; the buttons' state does
// not matter.
void CutsceneTestCanvasController::OnUpdate() {
  if (!engine::Input::WasPressed(engine::Key::Enter)) return;
  // The quest field is asked before the name field, and the clipboard is the last resort. The name
  // field leads to the local catalogue; the server is reached by its button or through the quest
  // controls.
  if (HasFocus(questId)) return OnProgressToQuest();
  if (HasFocus(cutsceneNameEnter)) return OnClickPlayLocalCutscnene();
  OnClickPlayRaw();
}

// Covers the three play buttons and the camera. The quest, locator and scene controls stay usable
// during playback.
void CutsceneTestCanvasController::SetButtonsInteractable(bool interactable) {
  playServerCutsceneButton->SetInteractable(interactable);
  playLocalCutsceneButton->SetInteractable(interactable);
  playRawButton->SetInteractable(interactable);
  cameraController->SetUserInteraction(interactable);
}

// The cheap checks on the record come first, then the cutscene is built and each command processes
// its data, so that a bad command throws here rather than during playback. A null record is
// accepted as input and reported as a missing cutscene, which lets callers pass on a lookup's
// result unchecked.
void CutsceneTestCanvasController::ValidateCutsceneData(std::shared_ptr<const CutsceneData> record) {
  try {
    if (!record) throw engine::Error("There is no such cutscene.");
    if (record->HasDuplicateIds()) throw engine::Error("Cutscene data has duplicate ids.");
    if (record->HasInvalidRequirements())
      throw engine::Error("Cutscene cannot finish with current requirements.");
    const std::shared_ptr<Cutscene> cutscene = cutsceneManager->GetCutsceneByData(record);
    for (const auto& command : cutscene->commandList) command->ProcessCommandData();
  } catch (...) {
    // The controls come back before the error travels on, since a server request has switched them
    // off and Play only logs.
    SetButtonsInteractable(true);
    throw;
  }
  SetButtonsInteractable(true);
}

// Validates, then plays with the controls off until the cutscene ends. A failure is logged and plays nothing.
void CutsceneTestCanvasController::Play(std::shared_ptr<const CutsceneData> record) {
  try {
    // The characters go before the record is checked, so a rejected record also leaves the map
    // without them.
    characterManager->DestroyAllCharactersImmediate();
    ValidateCutsceneData(record);
  } catch (const std::exception& error) {
    return LogError(error.what());
  }
  // Must follow the validation, which ends by switching the controls on.
  SetButtonsInteractable(false);
  cutsceneManager->PlayCutsceneByData(record)
      .Catch(this, [](std::exception_ptr error) { engine::Log::Exception(error, "a test cutscene"); })
      .Finally(this, [this] { SetButtonsInteractable(true); });
}

void CutsceneTestCanvasController::OnClickPlayLocalCutscnene() {
  const std::string name = cutsceneNameEnter->Text();
  if (name.empty()) return;
  Play(cutsceneManager->GetCutsceneDataByName(name));
}

void CutsceneTestCanvasController::OnClickPlayCutscnene() {
  const std::string text = cutsceneNameEnter->Text();
  if (text.empty()) return;
  // Off from the request until the answer. A record hands over to Play, whose validation restores
  // them, and an error restores them in its own callback.
  SetButtonsInteractable(false);
  requester->Read(
      WholeNumber(text) ? "id" : "name", text,
      [this](const CutsceneData& record) { Play(std::make_shared<const CutsceneData>(record)); },
      [this](const std::string& error) {
        SetButtonsInteractable(true);
        LogError(error);
      });
}

void CutsceneTestCanvasController::OnClickPlayRaw() {
  // The record exists only for this playback: it gets the id -1 and a fixed name, and only its
  // command list comes from the clipboard. A list that cannot be parsed ends here, before Play
  // removes any characters.
  auto record = std::make_shared<CutsceneData>(-1, "SystemCopyBuffer");
  try {
    record->data =
        engine::FromJson<std::vector<std::shared_ptr<CutsceneCommandData>>>(engine::Keyboard::Clipboard());
  } catch (const std::exception& error) {
    return LogError(fmt::format("The clipboard holds no command list: {}", error.what()));
  }
  Play(record);
}

// Text that is no number is ignored. An error from the map ends here without a log, so
// ProgressAndPlay still goes on to its scene afterwards.
void CutsceneTestCanvasController::OnProgressToQuest() {
  const auto id = WholeNumber(questId->Text());
  if (!id) return;
  try {
    areaLoader->ProcessMap(extendedQuestManager->GetBackTraceCutScenes(*id, true));
  } catch (const std::exception&) {
  }
}

// Brings the map to the quest first, then takes the scene before or after the quest's first task;
// later tasks are not looked at. The chosen name is written into the name field because the two
// click handlers read it from there. If the task has no such scene the field becomes empty, and
// the handlers return without playing.
void CutsceneTestCanvasController::ProgressAndPlay(bool isPre) {
  const auto id = WholeNumber(questId->Text());
  if (!id) return;
  try {
    OnProgressToQuest();
    const Quest* quest =
        questManager->questCollection ? questManager->questCollection->FindQuestById(*id) : nullptr;
    // A collection that is not there, an unknown id and a quest without tasks all end in this one
    // error.
    if (!quest || quest->Tasks.empty()) throw engine::Error("Quest {} has no task.", *id);
    const StoryTask& task = extendedQuestManager->StoryTasks->getStoryTaskByTaskId(quest->Tasks.front().Id);
    cutsceneNameEnter->SetText(isPre ? task.PreSceneId : task.PostSceneId);
    workLocalToggle->IsOn() ? OnClickPlayLocalCutscnene() : OnClickPlayCutscnene();
  } catch (const std::exception& error) {
    LogError(error.what());
  }
}

void CutsceneTestCanvasController::OnLocatorToggle(bool isOn) {
  for (const AreaData& area : areaDataManager->GetAreaList()) {
    for (const auto& locator : locatorLoader->GetLocators(area.areaNo)) {
      // Markers are made the first time a locator is shown and reused later, so switching on and
      // off does not pile them up.
      if (isOn && !locator->HasHelpers()) GiveMarker(*locator);
      isOn ? locator->Show() : locator->Hide();
    }
  }
}

void CutsceneTestCanvasController::OnClickLoadCutsceneEditor() {
  engine::Inject<LoadingManager>()->Load(cutsceneEditorScene);
}

void CutsceneTestCanvasController::OnClickReloadScene() {
  // The manager's node is destroyed at once, before the load is asked for, so nothing after this
  // line may use the manager.
  cutsceneManager->node->DestroyNow();
  engine::Inject<LoadingManager>()->Load(cutsceneTestScene);
}

void CutsceneTestCanvasController::LogReply(const CutsceneData& record) {
  engine::Log::Info(fmt::format("{} {}", record.id, record.name));
}

// Each record becomes a request of its own, issued in one pass without waiting for replies. One
// that fails is logged and does not stop the others.
void CutsceneTestCanvasController::SendAllDataToPanelAsCreate() {
  for (const auto& record : cutsceneManager->GetCutsceneDataList())
    requester->Create(*record, [this](const CutsceneData& reply) { LogReply(reply); }, LogError);
}

void CutsceneTestCanvasController::SendAllDataToPanelAsUpdate() {
  for (const auto& record : cutsceneManager->GetCutsceneDataList())
    requester->Update(*record, [this](const CutsceneData& reply) { LogReply(reply); }, LogError);
}

void CutsceneTestCanvasController::SendAllDataToPanelAsUpdateOrDeleteIfEmpty() {
  for (const auto& record : cutsceneManager->GetCutsceneDataList()) {
    // A record without commands is deleted on the server by its id; the local catalogue is not
    // changed.
    if (record->data.empty()) {
      requester->Delete(record->id, [this](const CutsceneData& reply) { LogReply(reply); }, LogError);
    } else {
      requester->Update(*record, [this](const CutsceneData& reply) { LogReply(reply); }, LogError);
    }
  }
}

}  // namespace quimbrell
