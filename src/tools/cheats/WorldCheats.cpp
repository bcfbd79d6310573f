/*
 * Builds the cheats that act on the café's world and story: seasons, areas, skins, coins,
 * customers, camera, cutscenes, dialogs and sounds. Prepare reads the current state from the
 * injected managers and lays out inputs and buttons, and ApplyCheat reads the inputs back by label
 * and passes them to those managers. Some cheats keep what Prepare found, such as a camera or a
 * list of items, so their ApplyCheat depends on Prepare having run first. Several hide CheatPopup
 * as they start, and those that change seasons or skins then load the main scene again.
 * AddWorldCheats creates the cheats and gives them to the caller's list.
 */
#include "app/device/SafeAreaManager.h"
#include "app/loading/LoadingManager.h"
#include "backend/sdk/Timestamp.h"
#include "characters/character/CharacterManager.h"
#include "characters/coins/TableCoinManager.h"
#include "characters/customers/CustomerManager.h"
#include "characters/idles/IdleData.h"
#include "characters/idles/IdleManager.h"
#include "core/config/GameConfigurationManager.h"
#include "core/popups/PopupManager.h"
#include "core/popups/PopupTemplateManager.h"
#include "core/sound/SoundAssetCollection.h"
#include "core/sound/SoundManager.h"
#include "economy/quests/Quest.h"
#include "economy/quests/QuestManager.h"
#include "engine/base/Enum.h"
#include "engine/content/Template.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "liveops/news/NewspaperAtlasListener.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/dialogs/DialogData.h"
#include "story/dialogs/DialogElements.h"
#include "story/dialogs/DialogManager.h"
#include "story/effects/IntroPopup.h"
#include "story/quests/ExtendedQuestManager.h"
#include "tools/autoplay/AutoPlayer.h"
#include "tools/cheats/BaseCheat.h"
#include "tools/cheats/CheatAnimation.h"
#include "tools/cheats/CheatHelpers.h"
#include "tools/cheats/CheatPopup.h"
#include "world/areas/AreaLoader.h"
#include "world/areas/MapAreaComponent.h"
#include "world/camera/IsometricCamera.h"
#include "world/items/ItemData.h"
#include "world/items/ItemDataManager.h"
#include "world/seasons/SeasonManager.h"
#include "world/skins/SkinInfoManager.h"

namespace quimbrell {
namespace {

using H = CheatArgumentHelper;

// Forces a season and reloads the main scene. The preference written here holds only whether the
// cheat is on, as 1 or 0, while the chosen season goes to SeasonManager alone.
class CheatSeasons : public Cheat<CheatSeasons> {
 public:
  void Prepare() override {
    const std::time_t now = NimbCore::Timestamp::GetServerTimeInSeconds();
    // gmtime_r fills this local struct instead of a shared static one, and the date shown is the
    // server's day in UTC. The text takes ten characters and a terminator, well within the buffer.
    std::tm utc{};
    gmtime_r(&now, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d", &utc);
    H::SetInfo(*this, "Current Date:", date);
    std::vector<std::string> names;
    for (const SeasonType season : engine::EnumValues<SeasonType>())
      names.push_back(engine::EnumName(season));
    // The enum's value serves as a position in the list, which holds only while the seasons are
    // numbered from 0 without gaps, in the order EnumValues gives them.
    H::SetDropdownArgument(*this, "Current Season:", names, int(seasons->ActiveSeason()));
    H::SetBoolArgument(*this, "Cheat Active:", engine::Preferences::GetInt("SeasonCheat") == 1);
  }

  // The forced season stays for the run, even after the cheat is switched off.
  void ApplyCheat() override {
    popups->Hide<CheatPopup>();
    if (H::GetBoolArgument(*this, "Cheat Active:").value_or(false)) {
      seasons->SetCheatSeason(Parse(H::GetDropdownArgument(*this, "Current Season:")));
      engine::Preferences::SetInt("SeasonCheat", 1);
    } else {
      engine::Preferences::SetInt("SeasonCheat", 0);
    }
    // The flag is saved before the scene load begins.
    engine::Preferences::Save();
    loading->LoadMainScene();
  }

 private:
  static SeasonType Parse(const std::optional<std::string>& name) {
    for (const SeasonType season : engine::EnumValues<SeasonType>()) {
      // Both names are lowered on copies, so "NONE" and "None" match. A missing choice becomes an
      // empty string, and a name that matches no season ends as SeasonType::None.
      std::string a = engine::EnumName(season), b = name.value_or("");
      std::ranges::transform(a, a.begin(), ::tolower);
      std::ranges::transform(b, b.begin(), ::tolower);
      if (a == b) return season;
    }
    return SeasonType::None;
  }

  engine::Inject<SeasonManager> seasons;
  engine::Inject<LoadingManager> loading;
  engine::Inject<PopupManager> popups;
};

// The label is also the key under which an area's input is stored and read back, so area 7 is
// "Area 7" in both steps. The tint and skin cheats rely on this.
std::string AreaLabel(int areaNo) { return "Area " + std::to_string(areaNo); }

// Sets the unlock tint area by area. The two buttons change only the checkboxes, and the areas
// themselves change in ApplyCheat. Prepare ticks all the boxes without looking at the present
// tint, so applying an untouched page lightens all areas.
class CheatAreaTint : public Cheat<CheatAreaTint> {
 public:
  void Prepare() override {
    H::SetButtonArgument(*this, "Darken All", [this] { SetAll(false); });
    H::SetButtonArgument(*this, "Lighten All", [this] { SetAll(true); });
    for (const auto& area : loader->GetAllAreas()) H::SetBoolArgument(*this, AreaLabel(area->AreaNo), true);
  }

  void ApplyCheat() override {
    for (const auto& area : loader->GetAllAreas())
      area->SetUnlockTint(H::GetBoolArgument(*this, AreaLabel(area->AreaNo)).value_or(true));
  }

 private:
  void SetAll(bool visible) {
    for (const auto& area : loader->GetAllAreas())
      H::SetBoolArgument(*this, AreaLabel(area->AreaNo), visible);
    // One refresh after the loop shows all the new values together.
    H::RefreshView(*this);
  }

  engine::Inject<AreaLoader> loader;
};

class CheatRender : public Cheat<CheatRender> {
 public:
  void Prepare() override { H::SetBoolArgument(*this, "EnableAreas", true); }
  void ApplyCheat() override {
    const bool enabled = H::GetBoolArgument(*this, "EnableAreas").value_or(true);
    // This switches the area's whole node, unlike the tint cheat, which leaves the node active.
    // The box starts ticked whatever the present state, and a missing value also counts as
    // enabled.
    for (const auto& area : engine::Scenes::FindAll<MapAreaComponent>(true)) area->node->SetActive(enabled);
  }
};

// Gives all skinnable items of an area the same skin. Prepare groups the item ids by area, and
// ApplyCheat walks those groups, so without Prepare it would change no item.
class CheatSkin : public Cheat<CheatSkin> {
 public:
  void Prepare() override {
    // Without this, a second Prepare would add the same ids to the groups again.
    itemsOfArea.clear();
    for (const ItemData& item : items->GetAllItems())
      if (item.skinnable) itemsOfArea[item.areaNo].push_back(item.id);
    // An area appears here only if it has a skinnable item, and the map's order lists the areas by
    // rising number.
    for (const auto& [areaNo, ids] : itemsOfArea)
      H::SetDropdownArgument(*this, AreaLabel(areaNo), SkinNames, 0);
  }

  void ApplyCheat() override {
    for (const auto& [areaNo, ids] : itemsOfArea) {
      const std::optional<std::string> choice = H::GetDropdownArgument(*this, AreaLabel(areaNo));
      // The position in SkinNames is the skin index, so "Skin 2" gives 1. An area without a valid
      // choice is skipped, but one left at the default "Skin 1" is set to index 0 like any other
      // choice.
      const auto found = std::ranges::find(SkinNames, choice.value_or(""));
      if (found == SkinNames.end()) continue;
      const int skinIndex = int(found - SkinNames.begin());
      for (const int id : ids) {
        // The skin is unlocked before it is selected, so that the selection never names a skin
        // still locked.
        skins->UnlockSkin(id, skinIndex);
        skins->SetSkinSelected(id, skinIndex);
      }
    }
    popups->Hide<CheatPopup>();
    loading->LoadMainScene();
  }

 private:
  // The order carries meaning, since ApplyCheat turns a name's position into the skin index. New
  // names belong at the end.
  inline static const std::vector<std::string> SkinNames{"Skin 1", "Skin 2", "Skin 3"};

  std::map<int, std::vector<int>> itemsOfArea;  // by area number, in the catalogue's order
  engine::Inject<ItemDataManager> items;
  engine::Inject<SkinInfoManager> skins;
  engine::Inject<LoadingManager> loading;
  engine::Inject<PopupManager> popups;
};

class CheatTableCoin : public Cheat<CheatTableCoin> {
 public:
  void Prepare() override {
    // Whole days since the Unix epoch in server time: 1800000000 seconds divided by 86400 gives
    // day 20833, with the remainder dropped.
    H::SetInfo(*this,
               "Current Day:", std::to_string(NimbCore::Timestamp::GetServerTimeInSeconds() / (24 * 3600)));
    H::SetInfo(*this, "Daily Max:", std::to_string(coins->DailyMaxCoin));
    H::SetInfo(*this, "Current Daily Collected:", std::to_string(coins->GetDailyCollectedCoin()));
    H::SetInfo(*this, "Current On Table:", std::to_string(coins->GetCoinsOnTable()));
    H::SetInfo(*this, "Next Startup Reward:", CheatDate(coins->GetNextStartupRewardTime()));
    // The callback leaves the texts above as they are, so the new figures appear once Prepare runs
    // again.
    H::SetButtonArgument(*this, "Reset Daily Collected", [this] { coins->Reset(); });
  }
  void ApplyCheat() override {}

 private:
  engine::Inject<TableCoinManager> coins;
};

// Shows the customer counts as they were when Prepare ran. The buttons act on CustomerManager
// directly, and true asks it for a group that is already sitting.
class CheatCustomer : public Cheat<CheatCustomer> {
 public:
  void Prepare() override {
    H::SetInfo(*this, "Current:", std::to_string(customers->GetActiveCustomerCount()));
    H::SetInfo(*this, "Max:", std::to_string(customers->GetMaxCustomerCount()));
    H::SetButtonArgument(*this, "Force Spawn CustomerGroup",
                         [this] { customers->ForceSpawnCustomerGroup(false); });
    H::SetButtonArgument(*this, "Force Spawn Sitting CustomerGroup",
                         [this] { customers->ForceSpawnCustomerGroup(true); });
    H::SetButtonArgument(*this, "Destroy All Customers", [this] { customers->DebugDestroyAllCustomers(); });
  }
  void ApplyCheat() override {}

 private:
  engine::Inject<CustomerManager> customers;
};

class CheatCharacterAnimation : public Cheat<CheatCharacterAnimation> {
 public:
  void Prepare() override {}
  void ApplyCheat() override {
    popups->Hide<CheatPopup>();
    // The animation view is created on the popups' default canvas, not through Show, and this
    // cheat keeps no reference to it.
    engine::Instantiate(CheatAnimation::TemplateName, popups->DefaultCanvas());
  }

 private:
  engine::Inject<PopupManager> popups;
};

// Lifts every limit of the café's camera and opens the popup that measures new ones.
class CheatCameraLimit : public Cheat<CheatCameraLimit> {
 public:
  void Prepare() override {}
  void ApplyCheat() override {
    const engine::Ref<IsometricCamera> camera = engine::Scenes::FindFirst<IsometricCamera>();
    // The check comes before any change, so in a scene without the camera the menu stays open and
    // nothing is altered.
    if (!camera) throw engine::Error("There is no café camera in this scene");
    camera->DisableAllLimits();
    // The popup is made straight from its template and placed in the default container, without
    // going through PopupManager's Show.
    engine::Instantiate(templates->GetTemplate("CameraSettingsPopup"), popups->DefaultContainer());
    popups->Hide<CheatPopup>();
  }

 private:
  engine::Inject<PopupTemplateManager> templates;
  engine::Inject<PopupManager> popups;
};

// Reads and writes the camera's hard and soft zoom limits. In both pairs x is the lower bound and
// y the upper. The camera found in Prepare serves the buttons and ApplyCheat, so Prepare must have
// run in the scene whose camera is to change.
class CheatCameraZoom : public Cheat<CheatCameraZoom> {
 public:
  void Prepare() override {
    camera = engine::Scenes::FindFirst<IsometricCamera>();
    if (!camera) throw engine::Error("There is no café camera in this scene");
    H::SetInfo(*this, "Current Zoom: ", fmt::format("{}", camera->GetSize()));
    // The game's own limits, as the camera reads them when it starts.
    H::SetButtonArgument(*this, "Restore Defaults", [this] {
      camera->ZoomLimit = {configuration->GetFloatConfiguration("Camera.ZoomLevel.HardMin", 0),
                           configuration->GetFloatConfiguration("Camera.ZoomLevel.HardMax", 0)};
      camera->ZoomSoftLimit = {configuration->GetFloatConfiguration("Camera.ZoomLevel.SoftMin", 0),
                               configuration->GetFloatConfiguration("Camera.ZoomLevel.SoftMax", 0)};
    });
    H::SetButtonArgument(*this, "Disable All Limits", [this] { camera->DisableAllLimits(); });
    // The buttons write to the camera and leave the number fields alone. Applying afterwards with
    // untouched fields puts back the limits that Prepare read, in place of 0 to 100.
    H::SetButtonArgument(*this, "Disable Zoom Limits", [this] {
      camera->ZoomLimit = {0, 100};
      camera->ZoomSoftLimit = {0, 100};
    });
    H::SetFloatArgument(*this, "Zoom Limit", camera->ZoomLimit.x);
    H::SetFloatArgument(*this, "Zoom Soft Limit", camera->ZoomSoftLimit.x);
    H::SetFloatArgument(*this, "Zoom Out Soft Limit", camera->ZoomSoftLimit.y);
    H::SetFloatArgument(*this, "Zoom Out Limit", camera->ZoomLimit.y);
  }

  void ApplyCheat() override {
    // The labels without "Out" fill x and those with "Out" fill y, mirroring Prepare. Swapping two
    // of them would turn the range around.
    camera->ZoomLimit = {Required(H::GetFloatArgument(*this, "Zoom Limit"), "Zoom Limit"),
                         Required(H::GetFloatArgument(*this, "Zoom Out Limit"), "Zoom Out Limit")};
    camera->ZoomSoftLimit = {
        Required(H::GetFloatArgument(*this, "Zoom Soft Limit"), "Zoom Soft Limit"),
        Required(H::GetFloatArgument(*this, "Zoom Out Soft Limit"), "Zoom Out Soft Limit")};
  }

 private:
  engine::Ref<IsometricCamera> camera;
  engine::Inject<GameConfigurationManager> configuration;
};

class CheatSafeArea : public Cheat<CheatSafeArea> {
 public:
  void Prepare() override {
    // The manager is optional. Without it the page has no checkbox and ApplyCheat returns early.
    if (safeArea) H::SetBoolArgument(*this, "BlackBar", safeArea->HasBlackBar);
  }
  void ApplyCheat() override {
    if (!safeArea) return;
    // Bars need both a notch and a ticked box. On a device without a notch, a ticked box still
    // leads to DisableBlackBars.
    if (safeArea->HasNotch && H::GetBoolArgument(*this, "BlackBar").value_or(false)) {
      safeArea->EnableBlackBars();
    } else {
      safeArea->DisableBlackBars();
    }
  }

 private:
  engine::InjectOptional<SafeAreaManager> safeArea;
};

// Plays a cutscene chosen by button, by typed name or by typed number. All of these go through
// Play, which remembers the choice for the next visit. "Play Last" goes straight to the manager,
// so it neither saves a name nor hides the menu here.
class CheatCutscene : public Cheat<CheatCutscene> {
 public:
  void Prepare() override {
    // The field starts with the name saved by the last Play, or with "gamestart" if none has been
    // saved.
    H::SetStringArgument(*this, "CutsceneName", engine::Preferences::GetString(Key, "gamestart"));
    H::SetButtonArgument(*this, "Play Last", [this] { cutscenes->PlayLastCutscene(); });
    for (const auto& record : cutscenes->GetCutsceneDataList()) {
      // The name is copied into the callback, which may run long after this loop has ended.
      const std::string name = record->name;
      H::SetButtonArgument(*this, name, [this, name] { Play(name); });
    }
  }
  void ApplyCheat() override { Play(H::GetStringArgument(*this, "CutsceneName").value_or("")); }

 private:
  static constexpr char Key[] = "CheatCutsceneKey";

  void Play(const std::string& name) {
    // Saving comes first, so the name is remembered even if the cutscene then fails to play.
    engine::Preferences::SetString(Key, name);
    engine::Preferences::Save();
    // A cutscene of any area must find its sprites.
    if (atlases && !atlases->IsAllAreaLoaded) {
      atlases->IsAllAreaLoaded = true;
      atlases->GetPreviousAtlas(true);
    }
    // A text that parses as a decimal is taken as an id and anything else as a name: "12" plays by
    // id, "gamestart" by name.
    const engine::Promise playing = ParseDecimal(name) ? cutscenes->PlayCutsceneById(*ParseDecimal(name))
                                                       : cutscenes->PlayCutsceneByName(name);
    // A failure while playing is dropped on purpose, so a mistyped name shows no error from here.
    playing.Catch(lifetime, [](const std::exception_ptr&) {});
    popups->Hide<CheatPopup>();
  }

  engine::Inject<CutsceneManager> cutscenes;
  engine::InjectOptional<NewspaperAtlasListener> atlases;
  engine::Inject<PopupManager> popups;
};

class CheatDialog : public Cheat<CheatDialog> {
 public:
  void Prepare() override {
    H::SetBoolArgument(*this, "TitleEnable", DialogDebugTitle::Active);
    H::SetStringArgument(*this, "DialogID", "");
    // One button per dialog, each with its own copy of the id. A press stores the id and then
    // follows the same path as ApplyCheat, so the title setting is applied there too.
    for (const Dialog& dialog : dialogData->GetCollection()->Dialogs) {
      const std::string id = dialog.id;
      H::SetButtonArgument(*this, id, [this, id] {
        dialogId = id;
        ApplyCheat();
      });
    }
  }

  void ApplyCheat() override {
    DialogDebugTitle::Active = H::GetBoolArgument(*this, "TitleEnable").value_or(false);
    const std::string typed = H::GetStringArgument(*this, "DialogID").value_or("");
    // An empty field leaves dialogId as it is, whether a button has just set it or an earlier run
    // left it there. Before any choice it is an empty string.
    if (!typed.empty()) dialogId = typed;
    popups->Hide<CheatPopup>();
    dialogs->StartDialog(dialogId);
  }

 private:
  std::string dialogId;
  engine::Inject<DialogDataManager> dialogData;
  engine::Inject<DialogManager> dialogs;
  engine::Inject<PopupManager> popups;
};

class CheatIntro : public Cheat<CheatIntro> {
 public:
  void Prepare() override {}
  void ApplyCheat() override {
    popups->Hide<CheatPopup>();
    popups->Show<IntroPopup>();
  }

 private:
  engine::Inject<PopupManager> popups;
};

// Plays the story's cutscenes from the current quest up to a chosen one, with no interface, for recordings.
class CheatAutoPlayPromo : public Cheat<CheatAutoPlayPromo> {
 public:
  void Prepare() override {
    H::SetBoolArgument(*this, "MapOnly", false);
    const auto& quests = questManager->questCollection->QuestList;
    // The default is the last quest in the list, so the recording reaches as far as the story
    // goes. The check for an empty list is needed because back() must not be called on one.
    H::SetIntArgument(*this, "QuestId", quests.empty() ? 0 : quests.back().Id);
    H::SetDropdownArgument(*this, "Item", ItemList, 0);
  }

  void ApplyCheat() override {
    const bool mapOnly = H::GetBoolArgument(*this, "MapOnly").value_or(false);
    const int questId = Required(H::GetIntArgument(*this, "QuestId"), "QuestId");
    cutscenes->CutsceneLogs = true;
    const ExecutionMode mode = mapOnly ? ExecutionMode::MapPromo : ExecutionMode::Promo;

    // The café is emptied before anything plays: present customers go, the pause follows to hold
    // back new ones, and then the remaining characters are destroyed.
    customers->DebugDestroyAllCustomers();
    customers->Pause();
    characters->DestroyAllCharactersImmediate();
    auto& idles = idleManager->Collection()->Idles;
    // Walking from the end keeps the indexes valid, since an erase moves only the entries after
    // it, and those have been checked already. The test i-- > 0 also stops an unsigned index
    // before it could wrap. The list is the manager's own, so the removed idles stay gone after
    // the cheat.
    for (auto i = idles.size(); i-- > 0;)
      if (idles[i].IdleMode != IdleMode::Spawn) idles.erase(idles.begin() + std::ptrdiff_t(i));

    const auto choice = H::GetDropdownArgument(*this, "Item");
    const auto found = std::ranges::find(ItemList, choice.value_or(""));
    // The position in ItemList is what AutoPlayer receives, so "NiceB" gives 2. An unknown choice
    // falls back to 0, "Random".
    AutoPlayer::ItemIndex = found == ItemList.end() ? 0 : int(found - ItemList.begin());
    // This hides the interface for the recording, and nothing in this cheat enables the canvases
    // again.
    for (const auto& canvas : engine::Scenes::FindAll<engine::Canvas>(true)) canvas->SetEnabled(false);
    for (const auto& area : areas->GetAllAreas()) {
      // Cutscenes may play in areas the player has not opened yet, so each one is unlocked and
      // shown in its light tint.
      area->ForceUnlock();
      area->SetUnlockTint(true);
    }

    const auto running = storyQuests->GetActiveQuests();
    std::vector<std::string> seen;
    // The trace of the last active quest counts as already seen. With no active quest the list
    // stays empty, and the recording begins at the start of the chosen quest's trace.
    if (!running.empty()) seen = storyQuests->GetBackTraceCutScenes(running.back()->Id, true);
    std::vector<std::string> names;
    // Keeps the order of the trace while leaving out repeats and seen scenes. A trace of a, b, b,
    // c with a already seen gives b, c. A set would lose that order.
    for (const std::string& name : storyQuests->GetBackTraceCutScenes(questId, true))
      if (std::ranges::find(names, name) == names.end() && std::ranges::find(seen, name) == seen.end())
        names.push_back(name);

    // The chain starts resolved, and each cutscene adds two links: its start, then a wait of 0.2
    // seconds on the dialog manager's timer. Two cutscenes thus run as first, wait, second, wait,
    // without overlapping.
    engine::Promise chain = engine::Promise::Resolved();
    for (const std::string& name : names) {
      // Cutscenes are fetched while the chain is being built, and a name without one is skipped.
      // The callback holds the shared pointer, which keeps the cutscene alive until its turn.
      const std::shared_ptr<Cutscene> cutscene = cutscenes->GetCutscene(name);
      if (!cutscene) continue;
      cutscene->executionMode = mode;
      chain = chain.Then(lifetime, [cutscene] { return cutscene->Start(); }).Then(lifetime, [this] {
        return dialogs->Timer().WaitFor(0.2f);
      });
    }
    // A failure that reaches the end of the chain is dropped without a message.
    chain.Catch(lifetime, [](const std::exception_ptr&) {});
  }

 private:
  inline static const std::vector<std::string> ItemList{"Random", "NiceA", "NiceB", "NiceC"};

  engine::Inject<QuestManager> questManager;
  engine::Inject<ExtendedQuestManager> storyQuests;
  engine::Inject<CutsceneManager> cutscenes;
  engine::Inject<CustomerManager> customers;
  engine::Inject<CharacterManager> characters;
  engine::Inject<IdleManager> idleManager;
  engine::Inject<AreaLoader> areas;
  engine::Inject<DialogManager> dialogs;
};

class CheatSounds : public Cheat<CheatSounds> {
 public:
  void Prepare() override {
    // The sounds are looked up by the texts "1" to "18", and all of them must exist: the first gap
    // throws, and the buttons after it are not made. A button shows the asset's name but plays by
    // id.
    for (int id = 1; id <= 18; ++id) {
      const std::string soundId = std::to_string(id);
      const SoundAsset* asset = sounds->GetSoundAsset(soundId);
      if (!asset) throw engine::Error("There is no sound {}", soundId);
      H::SetButtonArgument(*this, asset->assetName, [this, soundId] { sounds->PlaySound(soundId, false); });
    }
  }
  void ApplyCheat() override {}

 private:
  engine::Inject<SoundManager> sounds;
};

}  // namespace

// Adds to the end of the list and leaves the entries already there untouched. A new cheat class in
// this namespace needs a line here to be reached from outside.
void AddWorldCheats(std::vector<std::unique_ptr<BaseCheat>>& cheats) {
  cheats.push_back(std::make_unique<CheatSeasons>());
  cheats.push_back(std::make_unique<CheatAreaTint>());
  cheats.push_back(std::make_unique<CheatRender>());
  cheats.push_back(std::make_unique<CheatSkin>());
  cheats.push_back(std::make_unique<CheatTableCoin>());
  cheats.push_back(std::make_unique<CheatCustomer>());
  cheats.push_back(std::make_unique<CheatCharacterAnimation>());
  cheats.push_back(std::make_unique<CheatCameraLimit>());
  cheats.push_back(std::make_unique<CheatCameraZoom>());
  cheats.push_back(std::make_unique<CheatSafeArea>());
  cheats.push_back(std::make_unique<CheatCutscene>());
  cheats.push_back(std::make_unique<CheatDialog>());
  cheats.push_back(std::make_unique<CheatSounds>());
  cheats.push_back(std::make_unique<CheatIntro>());
  cheats.push_back(std::make_unique<CheatAutoPlayPromo>());
}

}  // namespace quimbrell
