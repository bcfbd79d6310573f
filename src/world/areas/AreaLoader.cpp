#include "world/areas/AreaLoader.h"

#include <algorithm>
#include <charconv>

#include "app/startup/ProgressTracker.h"
#include "core/utils/TimerHelper.h"
#include "data/logs/LogManager.h"
#include "economy/tasks/ActiveTask.h"
#include "economy/tasks/Task.h"
#include "engine/FrameRecorder.h"
#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/content/Template.h"
#include "engine/records/Json.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/routines/FrameSlice.h"
#include "engine/scene/Scenes.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/quests/ExtendedQuestManager.h"
#include "world/areas/AreaDataManager.h"
#include "world/areas/MapAreaComponent.h"
#include "world/atlases/AtlasIndexCollection.h"
#include "world/atlases/AtlasManager.h"
#include "world/items/ItemDataManager.h"
#include "world/items/MapItemBase.h"
#include "world/items/MapItemSkinController.h"
#include "world/items/MapItemVisualController.h"
#include "world/locators/LocatorLoader.h"
#include "world/skins/SkinInfoManager.h"

namespace quimbrell {

ENGINE_COMPONENT(AreaLoader);

namespace {

// Areas are built in slices of the frames that reach this far into each. The frame's drawing then puts the
// pictures of what was built onto the sheets, which takes as long again: five areas and their pictures in one
// frame held it for 20 to 22 ms on an idle machine.
constexpr double sliceSeconds = 0.005;
// What looking for the sprites that the areas name may reach into a frame, as the areas' build does.
constexpr double lookSeconds = 0.004;
constexpr int timedTaskType = 2;  // PayXStarWaitYMinute
constexpr char cutsceneTestScene[] = "CutsceneTestScene";

// Where frames are timed: on the stepped clock no time passes within a frame.
bool IsAnAreaAFrame() { return engine::FrameSlice::SecondsOfFrame() > 0; }

// How many nodes and components a tree of a template holds: an area's build takes a time for each.
int PartsOf(const engine::Json& node) {
  int parts = 1;
  if (const auto components = node.find("components"); components != node.end() && components->is_array())
    parts += int(components->size());
  if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (const engine::Json& child : *children) parts += PartsOf(child);
  }
  return parts;
}

}  // namespace

void AreaLoader::Initialize() {
  _progressTracker = std::make_shared<ProgressTracker>("AreaLoad");
  _progressTracker->AddProgress("init", 80);
  _progressTracker->AddProgress("completed", 5);
  _progressTracker->AddProgress("process", 40);
  Subscribe();
}

void AreaLoader::Dispose() { CancelSubscription(); }

void AreaLoader::Subscribe() {
  if (questManager) questManager->AddDelegate(this);
}

void AreaLoader::CancelSubscription() {
  if (questManager) questManager->RemoveDelegate(this);
}

namespace {

// Those of the café's visuals, which give their renderers the sprites of their area's atlases.
constexpr std::string_view visualComponents[] = {"SpriteItemVisual", "NonItemSpriteVisual"};

struct NamedSprite {
  std::string name;
  bool isFromAtlas = false;  // below a visual, which asks the atlases for it
};

bool IsVisual(const engine::Json& tree) {
  const auto components = tree.find("components");
  if (components == tree.end() || !components->is_array()) return false;
  return std::ranges::any_of(*components, [](const engine::Json& component) {
    return component.is_string() &&
           std::ranges::find(visualComponents, component.get<std::string>()) != std::end(visualComponents);
  });
}

// The sprites that a template's nodes name, in the order named.
void AddSpritesNamed(const engine::Json& tree, bool isBelowVisual, std::vector<NamedSprite>& sprites) {
  if (tree.is_array()) {
    for (const engine::Json& each : tree) AddSpritesNamed(each, isBelowVisual, sprites);
    return;
  }
  if (!tree.is_object()) return;
  isBelowVisual = isBelowVisual || IsVisual(tree);
  for (const auto& [key, value] : tree.items()) {
    if (key == "sprite" && value.is_string())
      sprites.push_back({value.get<std::string>(), isBelowVisual});
    else
      AddSpritesNamed(value, isBelowVisual, sprites);
  }
}

// The area's number, as its template gives it to its root's component.
int AreaNoOf(const engine::Json& root) {
  const auto fields = root.find("fields");
  if (fields == root.end() || !fields->is_object()) return 0;
  const auto number = fields->find("AreaNo");
  if (number == fields->end()) return 0;
  if (number->is_number_integer()) return number->get<int>();
  int value = 0;
  if (number->is_string()) {
    const std::string& text = number->get_ref<const std::string&>();
    std::from_chars(text.data(), text.data() + text.size(), value);
  }
  return value;
}

}  // namespace

// A sprite's first look may read its whole picture from the bundle, as a floor's did for 3.6 to 4.3 ms on two
// cores under load, and the looks of the five areas took 6.3 ms of one frame behind the curtain after a
// level. Where frames are timed the looks share the frame's one account with the other work that can wait:
// a frame looks while it stays within its share, counted from the frame's start, and the rest wait for the
// next. Counted from the first look instead, a later start's main scene loaded, looked for 3.0 ms and built
// its first area in one frame of 21.4 ms, as neither the look nor the build saw what the frame held before.
engine::Routine AreaLoader::DecodeAreasAhead(std::vector<std::shared_ptr<const engine::Texture>>* given) {
  // A locked area's visuals show their messy pictures, which their atlases decode as they load: of what
  // its template names, only the sprites that no visual asks for, or that the atlases give from "Nice", show.
  // On a first start the nice pages of three locked areas, decoded for nothing, took some 0.3 s of the two
  // cores' time in the half second after the title showed Play.
  if (atlasManager) co_await engine::Until([this] { return atlasManager->IsReady(); });
  const int activeAreaNo =
      MapAreaComponent::ActiveAreaNoOf(extendedQuestManager ? &*extendedQuestManager : nullptr);
  const bool isEveryAreaUnlocked = node->GetScene().Name() == cutsceneTestScene;
  // The visuals draw the pictures of the atlases that the atlas manager loads, which it decodes as they load,
  // and which are most often other copies of the pages than those found by name: the looks' decodes of
  // those pages were the decoder's second of each, some 150 ms of its time at every start. Only the
  // renderers' own sprites are decoded here; the visuals' go onto the sheets ahead where they are the same.
  // The trees are gone through a template a piece, in the looks' share: all five in one piece took 0.9 to
  // 1.6 ms of a frame that the café's return had taken to 7.0 to 8.7 ms already, the lives popup's show
  // among it.
  engine::FrameSlice slice(lookSeconds);
  std::vector<NamedSprite> sprites;  // those from the atlases only for the sheets
  const std::vector<std::shared_ptr<engine::Template>> templates = areaDataManager->GetAreaTemplates();
  for (const auto& areaTemplate : templates) {
    if (slice.IsSpent()) co_await engine::NextFrame();
    slice.Run([&] {
      std::vector<NamedSprite> named;
      AddSpritesNamed(areaTemplate->root, false, named);
      const bool isUnlocked = isEveryAreaUnlocked || AreaNoOf(areaTemplate->root) <= activeAreaNo;
      for (NamedSprite& sprite : named) {
        if (!atlasManager) sprite.isFromAtlas = false;
        if (!sprite.isFromAtlas ||
            atlasManager->GroupShown(sprite.name, isUnlocked) == AtlasIndexCollection::NiceAtlasGroup)
          sprites.push_back(std::move(sprite));
      }
    });
  }
  // In a window, those that went onto the sheets before, as when the café comes back after a level, go onto
  // them again as they are decoded, in what the frames leave spare: the frame that built an area put a page
  // of its atlas on a sheet in 4.4 to 6.0 ms on two cores under load.
  _sheetsAhead = std::make_unique<engine::Texture::TexturesAhead>();
  std::vector<std::shared_ptr<const engine::Texture>> pictures;  // each once
  std::vector<std::shared_ptr<const engine::Texture>> decoded;   // each once
  const auto addOnce = [](std::vector<std::shared_ptr<const engine::Texture>>& to,
                          const std::shared_ptr<const engine::Texture>& picture) {
    if (std::ranges::find(to, picture) == to.end()) to.push_back(picture);
  };
  for (auto next = sprites.begin(); next != sprites.end();) {
    const std::size_t asked = pictures.size();
    const std::size_t decodedBefore = decoded.size();
    for (; next != sprites.end() && !slice.IsSpent(); ++next) {
      slice.Run([&] {
        const auto sprite = engine::Assets::Find<engine::Sprite>(next->name);
        if (!sprite || !sprite->texture) return;
        addOnce(pictures, sprite->texture);
        if (!next->isFromAtlas) addOnce(decoded, sprite->texture);
      });
    }
    engine::Texture::DecodeAheadOfDrawing({decoded.begin() + std::ptrdiff_t(decodedBefore), decoded.end()},
                                          false);
    if (_sheetsAhead) _sheetsAhead->Ask({pictures.begin() + std::ptrdiff_t(asked), pictures.end()});
    if (next != sprites.end()) co_await engine::NextFrame();
  }
  if (given) *given = std::move(decoded);
}

engine::Routine AreaLoader::LoadAllAreas() {
  const std::vector<AreaData>& records = areaDataManager->GetAreaList();
  // A copy, as the manager's list must not change under the frames of this routine anyway.
  const std::vector<std::shared_ptr<engine::Template>> templates = areaDataManager->GetAreaTemplates();
  // Those of the pictures that are not on the sheets by then go on as the areas are drawn.
  if (_sheetsAhead) co_await engine::While([this] { return _sheetsAhead && _sheetsAhead->IsMaking(); });
  // An area is built whole. On the stepped clock no time passes within a frame, and all are built in one.
  // Where frames are timed a frame builds one area, in its slice: three in one frame took 5.45 ms behind the
  // curtain of the café's return, and the frame's drawing of what they put up held it for 18.11 ms on an idle
  // machine; under the title, where a frame built as many as fit the slice at the loading's reach, a first
  // start's frame built four beside the looks for their pictures, 8.96 ms of a frame of 17.28 on three loaded
  // cores. Each is guessed from its size by the seconds that a part of those before it took lately, the
  // most, halving with each that took less; the first, of which nothing is known, waits for the next frame
  // where other work that can wait has run in this one, as the looks have: after them it took 2.5 to 6.5 ms
  // more of their frame.
  if (IsAnAreaAFrame() && engine::FrameSlice::IsFrameTaken()) co_await engine::NextFrame();
  engine::FrameSlice slice(sliceSeconds);
  int count = 0;
  int builtInFrame = -1;
  double secondsAPart = 0;
  _hasWaitedForFrames = false;
  for (const auto& areaTemplate : templates) {
    const int parts = PartsOf(areaTemplate->root);
    while (!slice.Fits(secondsAPart * parts) ||
           (builtInFrame == engine::Time::FrameCount() && IsAnAreaAFrame())) {
      co_await engine::NextFrame();
      _hasWaitedForFrames = true;
    }
    const double begun = engine::Time::Realtime();
    slice.Run([&] { LoadArea(areaTemplate); });
    secondsAPart = std::max((engine::Time::Realtime() - begun) / parts, secondsAPart / 2);
    builtInFrame = engine::Time::FrameCount();
    ++count;
    if (!records.empty()) _progressTracker->UpdateProgress("init", float(count) / float(records.size()));
  }
  for (AreaData& record : areaDataManager->GetAreaList()) LoadLocator(record);
  _sheetsAhead.reset();
}

void AreaLoader::LoadArea(const std::shared_ptr<engine::Template>& areaTemplate) {
  const engine::FrameRecorder::Scope scope("area build");
  const engine::FrameRecorder::Scope named(areaTemplate->name, true);
  TimerHelper::StartTimer("AreaLoad", "Instantiate");
  const engine::Ref<engine::Node> root = engine::Instantiate(areaTemplate, node);
  const engine::Ref<MapAreaComponent> area = root->Get<MapAreaComponent>();
  if (!area) {
    LogManager::sendLogErrorEvent("Area template without MapAreaComponent: " + areaTemplate->name,
                                  LogPriority::HIGH, "AreaLoader", "LoadArea");
    root->Destroy();
    TimerHelper::EndTimer("AreaLoad", "Instantiate");
    return;
  }
  const AreaData* record = areaDataManager->GetAreaByNo(area->AreaNo);
  if (node->GetScene().Name() == cutsceneTestScene) area->ForceUnlock();
  if (std::ranges::find(AlwaysVisibleAreas, area->AreaNo) != AlwaysVisibleAreas.end())
    area->SetAlwaysVisible();
  _areas.push_back(area);
  for (const engine::Ref<MapItemBase>& item : area->GetItemList()) {
    try {
      if (!record) throw engine::Error("the catalogue has no area {}", area->AreaNo);
      const ItemData& data = itemDataManager->GetItemByTemplateName(item->node->name, record->areaNo);
      const engine::Ref<MapItemVisualController> visual = item->VisualController();
      if (!visual) throw engine::Error("it has no visual controller");
      if (!_items.emplace(data.id, item).second) throw engine::Error("item {} is on the map twice", data.id);
      visual->SetItemData(data);
    } catch (const std::exception& error) {
      LogManager::sendLogErrorEvent("Cannot set item " + item->node->name + " at " + areaTemplate->name,
                                    LogPriority::HIGH, "AreaLoader", "LoadArea", {{"reason", error.what()}});
    }
  }
  TimerHelper::EndTimer("AreaLoad", "Instantiate");
}

void AreaLoader::LoadLocator(AreaData& area) {
  TimerHelper::StartTimer("AreaLoad", "LoadLocator");
  locatorLoader->LoadLocators(area);
  TimerHelper::EndTimer("AreaLoad", "LoadLocator");
}

engine::Ref<MapItemBase> AreaLoader::GetItem(int itemId) const {
  const auto found = _items.find(itemId);
  return found == _items.end() ? nullptr : found->second;
}

engine::Routine AreaLoader::ProcessAllAreas() {
  TimerHelper::StartTimer("AreaLoad", "GetCompleted");
  const std::vector<std::string> completed =
      extendedQuestManager ? extendedQuestManager->GetCompletedCutSceneList() : std::vector<std::string>();
  TimerHelper::EndTimer("AreaLoad", "GetCompleted");
  _progressTracker->UpdateProgress("completed", 1);
  // The replay comes in a frame after the areas' build, one of its own unless the build took several already,
  // so that the café is ready in as many frames as before; where a frame builds one area, always in the next:
  // behind the curtain of the café's return it took 1.77 ms beside the last area's 2.79 ms, on two loaded
  // cores.
  if (!_hasWaitedForFrames || IsAnAreaAFrame()) co_await engine::NextFrame();

  co_await ReplayInSlices(completed);
  ShowSelectedSkins();
  _progressTracker->UpdateProgress("process", 1);
  co_await engine::NextFrame();

  ShowTimedQuestIndicators();
}

void AreaLoader::ProcessMap(const std::vector<std::string>& cutsceneNames) {
  TimerHelper::StartTimer("AreaLoad", "Process");
  for (const std::string& name : cutsceneNames) Replay(name);
  TimerHelper::EndTimer("AreaLoad", "Process");
}

// A cutscene is replayed whole, in order. On the stepped clock no time passes within a frame, and all are
// replayed in one. Where frames are timed they share the frame's one account with the other work that can
// wait, each guessed from its commands by the seconds that a command of those before it took lately, the
// most, halving with each that took less. The 36 that 20 tasks leave took 1.2 to 2.1 ms as the café was
// built, on three busy cores, none more than 0.25 ms; the history grows with the story.
engine::Routine AreaLoader::ReplayInSlices(std::vector<std::string> cutsceneNames) {
  TimerHelper::StartTimer("AreaLoad", "Process");
  engine::FrameSlice slice(sliceSeconds);
  double secondsACommand = 0;
  for (const std::string& name : cutsceneNames) {
    const auto record =
        cutsceneManager && !name.empty() ? cutsceneManager->GetCutsceneDataByName(name) : nullptr;
    const int commands = 1 + (record ? int(record->data.size()) : 0);
    while (!slice.Fits(secondsACommand * commands)) co_await engine::NextFrame();
    const double begun = engine::Time::Realtime();
    slice.Run([&] { Replay(name); });
    secondsACommand = std::max((engine::Time::Realtime() - begun) / commands, secondsACommand / 2);
  }
  TimerHelper::EndTimer("AreaLoad", "Process");
}

void AreaLoader::Replay(const std::string& name) {
  if (!cutsceneManager || name.empty()) return;
  const engine::FrameRecorder::Scope scope("areas' replay");
  CutsceneCommand::Factory::ProcessCommandData = false;
  // One cutscene that cannot be built or replayed leaves the others, and the flag, as they should be.
  try {
    const std::shared_ptr<Cutscene> cutscene = cutsceneManager->GetCutscene(name);
    if (cutscene && !cutscene->commandList.empty()) {
      cutscene->executionMode = ExecutionMode::Startup;
      cutscene->Start();
    } else if (cutsceneManager->CutsceneLogs) {
      engine::Log::Warning("Could not find cutscene named " + name);
    }
  } catch (const std::exception& error) {
    LogManager::sendLogErrorEvent("Cannot replay cutscene " + name + ": " + error.what(), LogPriority::HIGH,
                                  "AreaLoader", "ProcessMap");
  }
  CutsceneCommand::Factory::ProcessCommandData = true;
}

void AreaLoader::ShowSelectedSkins() {
  if (!skinInfoManager) return;
  for (const auto& [itemId, item] : _items) {
    const engine::Ref<MapItemVisualController> visual = item ? item->VisualController() : nullptr;
    if (!visual || !visual->SkinController || !visual->SkinController->node->IsActive()) continue;
    const int selected = skinInfoManager->GetSelectedSkin(itemId);
    if (selected >= 0 && selected < visual->SkinController->SkinCount() &&
        selected != visual->SkinController->ActiveSkinIndex())
      visual->SetSkin(selected, true);
  }
}

void AreaLoader::ShowTimedQuestIndicators() {
  if (!extendedQuestManager) return;
  for (const auto& quest : extendedQuestManager->GetActiveQuests(QuestStateType::Active)) {
    std::shared_ptr<ActiveTask> task;
    try {
      task = extendedQuestManager->GetActiveTask(*quest);
    } catch (const std::exception&) {
      continue;  // a quest whose tasks are all done shows nothing
    }
    if (task) ShowIndicator(*task);
  }
}

void AreaLoader::TaskRefreshed(ActiveTask& task) { ShowIndicator(task); }

void AreaLoader::ShowIndicator(const ActiveTask& task) {
  if (!task.TaskInfo || task.TaskInfo->Type != timedTaskType) return;
  const auto parameter = std::ranges::find(task.TaskInfo->TaskParameters, "ItemId", &TaskParameter::Key);
  if (parameter == task.TaskInfo->TaskParameters.end()) return;
  // A task that names no item on the map is passed over, so that the start and the other tasks go on.
  const std::optional<int> itemId = engine::ParseNumber<int>(parameter->Value);
  const engine::Ref<MapItemBase> item = itemId ? GetItem(*itemId) : nullptr;
  if (!item) {
    return LogManager::sendLogErrorEvent(
        fmt::format("Timed task {} names no item on the map: ItemId \"{}\"", task.TaskId, parameter->Value),
        LogPriority::HIGH, "AreaLoader", "ShowTimedQuestIndicators");
  }
  if (const engine::Ref<MapItemVisualController> visual = item->VisualController())
    visual->ShowIndicator(task);
}

}  // namespace quimbrell
