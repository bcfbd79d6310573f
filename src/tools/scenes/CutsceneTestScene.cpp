/*
 * Prepares a scene in which cutscenes can be tested without the main scene. The installer binds
 * the managers that belong to the scene, and the loader holds a curtain up until the managers it
 * needs are ready, fills the purse and reports the scene as ready. Separately, a hint panel
 * listens to item interactions and shows the data of the last item touched. It slides in and out
 * by its button.
 */
#include "tools/scenes/CutsceneTestScene.h"

#include "app/SceneFlow.h"
#include "characters/character/CharacterManager.h"
#include "characters/coins/TableCoinManager.h"
#include "characters/customers/CustomerGroup.h"
#include "characters/customers/CustomerManager.h"
#include "characters/seating/SeatingManager.h"
#include "characters/wildlife/WildlifeManager.h"
#include "data/store/DataManager.h"
#include "data/timers/TimeManager.h"
#include "economy/inventory/InventoryHandlers.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/unlocks/BadgeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "liveops/news/NewspaperAtlasListener.h"
#include "story/cutscenes/CutsceneInstaller.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/dialogs/DialogInstaller.h"
#include "story/quests/ExtendedQuestManager.h"
#include "world/areas/AreaLoader.h"
#include "world/camera/IsometricCameraController.h"
#include "world/interaction/InteractionItemRegister.h"
#include "world/interaction/ItemInteractionManager.h"
#include "world/items/ItemDataManager.h"
#include "world/items/MapItemVisualController.h"
#include "world/locators/LocatorLoader.h"
#include "world/skins/SkinInfoManager.h"
#include "world/skins/SkinSelectionHelper.h"
#include "world/skins/SkinSelectionUIHelper.h"

namespace quimbrell {

ENGINE_COMPONENT(CutsceneTestSceneInstaller);
ENGINE_COMPONENT(CutsceneTestSceneLoader);
ENGINE_COMPONENT(CutsceneTestSceneItemHint);

// The quests, the task icons, the tweens, the atlases, the loading and the signals live for the whole run
// in this game; the rest is bound here as the main scene binds it.
void CutsceneTestSceneInstaller::InstallBindings(engine::Container& container) {
  // Cutscenes and dialogs bring their bindings through installers of their own, so a change to
  // those belongs there and reaches the other users of the installers too.
  CutsceneInstaller::Install(container);
  DialogInstaller::Install(container);
  container.Bind<CustomerManager>();
  container.Bind<TableCoinManager>();
  container.Bind<WildlifeManager>();
  container.Bind<CharacterManager>();
  container.Bind<CustomerGroupManager>();
  container.Bind<SeatingManager>();
  container.Bind<AreaLoader>();
  container.Bind<LocatorLoader>();
  // The camera is made from a template, unlike the plain bindings around it.
  container.Bind<IsometricCameraController>().FromTemplate("CafeCamera");
  container.Bind<ItemDataManager>();
  container.Bind<SkinSelectionHelper>();
  container.Bind<SkinSelectionUIHelper>();
  container.Bind<NewspaperAtlasListener>();
  container.Bind<ItemInteractionManager>();
}

void CutsceneTestSceneLoader::Fields(engine::Archive& a) { a("curtain", curtain); }

void CutsceneTestSceneLoader::OnStart() { Run(Load()); }

engine::Routine CutsceneTestSceneLoader::Load() {
  // The curtain is optional, here and below: without one the scene loads the same way, only
  // uncovered.
  if (curtain) curtain->SetActive(true);
  // All seven have to be ready in the same check. A manager that never gets ready keeps the
  // curtain up and the ready signal unsent.
  co_await engine::Until([this] {
    return dataManager->IsReady() && cutsceneManager->IsReady() && timeManager->IsReady() &&
           itemDataManager->IsReady() && extendedQuestManager->IsReady() && skinInfoManager->IsReady() &&
           badgeManager->IsReady();
  });
  // The game has registered its own already; the scene opened by itself has not.
  if (!inventoryManager->HasHandler(ExchangeType::Score))
    inventoryManager->AddHandler(std::make_unique<ScoreInventoryHandler>());
  // Tops up by a fixed million whenever the balance is below a million: 0 becomes 1000000, 999999
  // becomes 1999999, and 1000000 is left alone. Reloading the scene therefore does not keep adding
  // coins.
  if (inventoryManager->GetValue(ScoreType::Coin) <= 999999)
    inventoryManager->Process(ExchangeData::Of(ScoreType::Coin, 1000000), 0);
  if (curtain) curtain->SetActive(false);
  engine::Time::SetTargetFrameRate(60);
  // Reached through the loading curtain, as by the reload button, the scene opens it again.
  signalBus->Fire(SceneReadySignal{});
}

void CutsceneTestSceneItemHint::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Name", Name);
  a("TemplateName", TemplateName);
  a("Price", Price);
  a("AreaId", AreaId);
  a("Skinable", Skinable);
  a("Button", Button);
}

void CutsceneTestSceneItemHint::OnStart() {
  // The panel starts at its hidden height, whatever position the scene gave it.
  node->Get<engine::RectTransform>()->SetAnchoredPosition({X, HiddenY});
  Button->onClick.Subscribe(this, &CutsceneTestSceneItemHint::Toggle);
  // The signal is followed from the start, not only while the panel is in view, so opening it
  // later shows the item touched last.
  itemInteractionManager->interactionSignal.Subscribe(this, &CutsceneTestSceneItemHint::OnItemInteraction);
}

// Hiding is a change of height, not a deactivation, so the labels go on being filled while the
// panel is away.
void CutsceneTestSceneItemHint::Toggle() {
  isVisible = !isVisible;
  node->Get<engine::RectTransform>()->SetAnchoredPosition({X, isVisible ? ShownY : HiddenY});
}

void CutsceneTestSceneItemHint::OnItemInteraction(const ItemInteractionData& interaction) {
  // An interaction may lack a register, a controller or item data. Each step passes null on, and
  // without an item the panel keeps showing the previous one.
  const auto& controller = interaction.itemRegister ? interaction.itemRegister->mainController : nullptr;
  const ItemData* item = controller ? controller->GetItemData() : nullptr;
  if (item) Show(*item);
}

void CutsceneTestSceneItemHint::Show(const ItemData& item) {
  // The item is stored as well as shown, so itemData matches the labels after each call.
  itemData = item;
  Id->SetText("Id:" + std::to_string(item.id));
  Name->SetText("Name:" + item.name);
  TemplateName->SetText("TemplateName:" + item.templateName);
  Price->SetText("Price:" + std::to_string(item.price));
  // The label says AreaId, but the value is the item's areaNo.
  AreaId->SetText("AreaId:" + std::to_string(item.areaNo));
  // Written out by hand because std::to_string would turn the flag into 1 or 0.
  Skinable->SetText(std::string("Skinable:") + (item.skinnable ? "True" : "False"));
}

}  // namespace quimbrell
