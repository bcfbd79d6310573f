/*
 * Plays the cutscene steps that move the camera, change how map items look, open the skin picker
 * and point the player at an item. ProcessCommandData reads a command's parameters and looks up
 * its item, locator or skin set, so it has to run before Execute; the ExecuteStartup overrides
 * call it themselves and then apply the result without a picker. Complete() ends a step: at once,
 * when a tween or an animation finishes, or when a SkinSelectionSignal reports that the picker has
 * closed. Skin choices live in SkinInfoManager, which the instant paths read back and repair.
 */
#include "story/commands/MapCommands.h"

#include "core/popups/PopupManager.h"
#include "core/ui/TutorialBoxController.h"
#include "data/logs/LogManager.h"
#include "engine/base/Log.h"
#include "engine/content/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/RectTransform.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneCommandRegistration.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/cutscenes/CutsceneSkipButton.h"
#include "story/effects/DestroyAfterParticleEmitComplete.h"
#include "tools/autoplay/AutoPlayer.h"
#include "world/areas/AreaLoader.h"
#include "world/camera/IsometricCameraController.h"
#include "world/interaction/InteractionItemRegister.h"
#include "world/interaction/ItemInteractionManager.h"
#include "world/items/ItemDataManager.h"
#include "world/items/MapItemBase.h"
#include "world/items/MapItemSkinController.h"
#include "world/items/MapItemVisualController.h"
#include "world/locators/LocatorLoader.h"
#include "world/locators/MapLocator.h"
#include "world/skins/SkinData.h"
#include "world/skins/SkinInfoManager.h"
#include "world/skins/SkinSelectionHelper.h"
#include "world/skins/SkinSelectionTutorialArrowController.h"
#include "world/skins/SkinSelectionUIHelper.h"

namespace quimbrell {

CUTSCENE_COMMAND(CameraShake);
CUTSCENE_COMMAND(CameraToPoint);
CUTSCENE_COMMAND(CameraZoomTo);
CUTSCENE_COMMAND(SetBase);
CUTSCENE_COMMAND(SetRepairIndex);
CUTSCENE_COMMAND(SetSkin);
CUTSCENE_COMMAND(CompleteRepair);
CUTSCENE_COMMAND(StartSkinSelection);
CUTSCENE_COMMAND(StartSkinSetSelection);
CUTSCENE_COMMAND(PointItem);
CUTSCENE_COMMAND(PlayCustomMapAnimation);

namespace {

constexpr char arrowTemplate[] = "Prefabs/MapUI/SkinSelectionTutorialArrow";
constexpr char boxTemplate[] = "TutorialBox";
constexpr char animationFolder[] = "Animations/MapItemAnimations/";
// The skip button must get the same key to hide and to show again: it is added while the picker is
// open and removed when it closes.
constexpr char pointItemKey[] = "PointItem";

// Repairs a skin choice that the save lost, as the area loader would, and gives the skin that is shown.
int SelectedSkinOrFix(SkinInfoManager& skins, int itemId) {
  int selected = skins.GetSelectedSkin(itemId);
  // A negative index means that no choice is stored. Skin 0 is then both unlocked and selected, so
  // a value such as -1 never reaches SetSkin.
  if (selected < 0) {
    LogManager::sendLogWarningEvent(
        "Selected skin not found for item, fixing for itemId : " + std::to_string(itemId), LogPriority::LOW,
        "AreaLoader", "ProcessSkinSelectionsForItemList");
    skins.UnlockSkin(itemId, 0);
    skins.SetSkinSelected(itemId, 0);
    selected = 0;
  }
  return selected;
}

// The instant path of both pickers. An item with skin 2 selected but nothing unlocked shows skin
// 2, logs an error and has skin 2 unlocked; an item with no selection has already had skin 0
// unlocked by the helper above.
void ShowSelectedSkin(SkinInfoManager& skins, MapItemVisualController& visual, int itemId) {
  const int selected = SelectedSkinOrFix(skins, itemId);
  visual.SetSkin(selected, true);
  if (!skins.IsItemHasUnlockedSkin(itemId)) {
    LogManager::sendLogErrorEvent(
        "SkinnedItem (in skin data) not exists in task info anymore , itemId : " + std::to_string(itemId),
        LogPriority::HIGH, "AreaLoader", "ReportSkinSelectionMismatches");
    skins.UnlockSkin(itemId, selected);
  }
}

}  // namespace

// Camera

void CameraCommand::Play(float duration) {
  // Kept in a member so that Skip can finish the move early. The command ends through this
  // callback alone while the tween runs.
  running = Tween(duration).OnComplete(this, [this] { Complete(); });
}

// An active tween is finished, and its OnComplete ends the command; calling Complete() here as
// well would end it twice. Without an active tween no callback is to come, so the command is ended
// directly.
void CameraCommand::Skip() {
  if (running.IsActive()) {
    running.Complete();
  } else {
    Complete();
  }
}

engine::Tween CameraShake::Tween(float duration) { return camera->Shake(duration, 0.5f); }

void CameraToPoint::ProcessCommandData() {
  Duration = commandData->GetFloatParam("Duration");
  locator =
      locators->GetLocator(commandData->GetIntParam("LocatorAreaId"), commandData->GetParam("LocatorName"));
}

engine::Tween CameraToPoint::Tween(float duration) {
  // The locator is found when the parameters are read, but its position is taken only now, as the
  // move begins.
  return camera->MoveTo(locator->node->Position(), duration);
}

void CameraZoomTo::ProcessCommandData() {
  ZoomLevel = commandData->GetFloatParam("ZoomLevel");
  Duration = commandData->GetFloatParam("Duration");
}

engine::Tween CameraZoomTo::Tween(float duration) { return camera->ZoomTo(ZoomLevel, duration); }

// Map items

void MapItemCommand::ResolveItem(int id) {
  ItemId = id;
  const engine::Ref<MapItemBase> item = areaLoader->GetItem(id);
  // An item that is not on the map leaves this empty without an error, so reading the parameters
  // still succeeds. The error comes from Visual(), when the command is carried out.
  visual = item ? item->VisualController() : nullptr;
}

MapItemVisualController& MapItemCommand::Visual() const {
  if (!visual) throw engine::Error("The item {} is not on the map", ItemId);
  return *visual;
}

void SetBase::ProcessCommandData() {
  ResolveItem(commandData->GetIntParam("ItemId"));
  Visible = commandData->GetBoolParam("Visible");
}

// Complete() follows at once even when instant is false, so the cutscene does not wait for the
// item to finish changing.
void SetBase::Apply(bool instant) {
  Visual().SetBase(Visible, instant);
  Complete();
}

void SetBase::ExecuteStartup() {
  ProcessCommandData();
  ExecuteInstant();
}

void SetRepairIndex::ProcessCommandData() {
  ResolveItem(commandData->GetIntParam("ItemId"));
  Index = commandData->GetIntParam("Index");
}

void SetRepairIndex::Execute() {
  // The flag is true in a normal play too, since Execute also serves the instant and start-up
  // runs.
  Visual().SetRepairIndex(Index, true);
  Complete();
}

void SetRepairIndex::ExecuteStartup() {
  ProcessCommandData();
  Execute();
}

void SetSkin::ProcessCommandData() {
  ResolveItem(commandData->GetIntParam("ItemId"));
  Visible = commandData->GetBoolParam("Visible");
}

void SetSkin::Execute() {
  if (!Visual().SkinController) throw engine::Error("The item {} has no skins", ItemId);
  // Switches the node of the skins on or off and leaves the stored selection alone.
  Visual().SkinController->node->SetActive(Visible);
  Complete();
}

void SetSkin::ExecuteStartup() {
  ProcessCommandData();
  Execute();
}

void CompleteRepair::ProcessCommandData() { ResolveItem(commandData->GetIntParam("ItemId")); }

// As with SetBase, the step counts as done as soon as the repair has been started.
void CompleteRepair::Apply(bool instant) {
  Visual().CompleteRepair(instant);
  Complete();
}

void CompleteRepair::ExecuteStartup() {
  ProcessCommandData();
  ExecuteInstant();
}

// Skin pickers

void StartSkinSelection::ProcessCommandData() {
  const int id = commandData->GetIntParam("ItemId");
  // Points at data that the item manager holds; the command does not own it.
  itemData = &items->GetItemById(id);
  ResolveItem(id);
}

bool StartSkinSelection::IsTakenFromReference() const {
  // Both parts matter: an item that follows another still opens its own picker while that other
  // item has no unlocked skin.
  return itemData->HasReferenceItem() && skins->IsItemHasUnlockedSkin(itemData->referenceItemId);
}

void StartSkinSelection::Awake() {
  // Pictures are needed only if a picker will open, so other modes and a skin taken from the
  // reference item are left out. The itemData test must come before IsTakenFromReference(), which
  // dereferences it.
  if (cutscene->executionMode != ExecutionMode::Normal || !itemData || IsTakenFromReference()) return;
  if (visual && visual->SkinController) picker->PrepareSkinSelection({visual->SkinController});
}

void StartSkinSelection::Execute() {
  MapItemVisualController& item = Visual();
  if (IsTakenFromReference()) {
    const int index = skins->GetSelectedSkin(itemData->referenceItemId);
    // The reference item's choice is stored under this item's own id first, because ExecuteInstant
    // reads the selection back from there. If the reference item shows skin 2, this item gets 2
    // unlocked, selected and shown, and the step completes.
    skins->UnlockSkin(ItemId, index);
    skins->SetSkinSelected(ItemId, index);
    item.SetSkinData(index);
    return ExecuteInstant();
  }
  if (!item.SkinController) throw engine::Error("The item {} has no skins", ItemId);
  // The item starts out with skin 0, before the player has picked anything.
  item.SetSkinData(0);
  item.SkinController->AppearDisappear(true);
  picker->StartSkinSelection(item.SkinController);
  // Opening fired its signal already: the next one is the close.
  engine::Inject<engine::SignalBus>()->Subscribe<SkinSelectionSignal>(this, &StartSkinSelection::OnSelection);
}

void StartSkinSelection::OnSelection(const SkinSelectionSignal& signal) {
  // Dropped at the first signal, so that a picker opened later for another item cannot complete
  // this command again.
  engine::Inject<engine::SignalBus>()->Unsubscribe<SkinSelectionSignal>(this);
  Complete();
}

void StartSkinSelection::ExecuteInstant() {
  ShowSelectedSkin(*skins, Visual(), ItemId);
  Complete();
}

void StartSkinSelection::ExecuteStartup() {
  ProcessCommandData();
  ExecuteInstant();
}

void StartSkinSelection::ExecutePromo() {
  MapItemVisualController& item = Visual();
  // The skin comes from AutoPlayer and is only shown: nothing is unlocked or selected, so the
  // stored choice stays as it was.
  item.SetSkinData(AutoPlayer::GetItemIndex());
  if (!item.SkinController) return Complete();
  // Unlike Execute, which leaves the end to the picker, this waits for the appearing animation.
  item.SkinController->AppearDisappear(true).Then(this, [this] { Complete(); });
}

void StartSkinSetSelection::ProcessCommandData() {
  const int id = commandData->GetIntParam("SkinSetId");
  skinSet = skins->GetSkinSetData(id);
  if (!skinSet) throw engine::Error("There is no skin set {}", id);
  // Emptied first, so that reading the parameters again does not add the items twice.
  visuals.clear();
  for (const int itemId : skinSet->itemIdList) {
    const engine::Ref<MapItemBase> item = areaLoader->GetItem(itemId);
    // Absent items keep an empty slot, which holds the indexes in step with itemIdList. For ids 4,
    // 7 and 9 with 7 not on the map, slot 1 is empty and slot 2 still belongs to 9, as
    // ExecuteInstant expects.
    visuals.push_back(item ? item->VisualController() : nullptr);
  }
}

void StartSkinSetSelection::Awake() {
  if (cutscene->executionMode != ExecutionMode::Normal) return;
  std::vector<engine::Ref<MapItemSkinController>> controllers;
  for (const auto& visual : visuals) {
    if (visual && visual->SkinController) controllers.push_back(visual->SkinController);
  }
  // The picker shows the first item's skins.
  if (!controllers.empty()) picker->PrepareSkinSelection({controllers.front()});
}

void StartSkinSetSelection::Execute() {
  std::vector<engine::Ref<MapItemSkinController>> controllers;
  for (const auto& visual : visuals) {
    // Items that are absent or have no skins are passed over; the step fails only if none is left
    // for the picker.
    if (!visual || !visual->SkinController) continue;
    visual->SetSkinData(0);
    visual->SkinController->AppearDisappear(true);
    controllers.push_back(visual->SkinController);
  }
  if (controllers.empty()) throw engine::Error("No item of the skin set {} is on the map", skinSet->id);
  // Subscribing comes after this call, as in StartSkinSelection, so that the signal of the opening
  // is not taken for the close.
  picker->StartSkinSetSelection(controllers, *skinSet);
  engine::Inject<engine::SignalBus>()->Subscribe<SkinSelectionSignal>(this,
                                                                      &StartSkinSetSelection::OnSelection);
}

void StartSkinSetSelection::OnSelection(const SkinSelectionSignal&) {
  engine::Inject<engine::SignalBus>()->Unsubscribe<SkinSelectionSignal>(this);
  Complete();
}

void StartSkinSetSelection::ExecuteInstant() {
  for (size_t i = 0; i < visuals.size(); ++i) {
    // An item that is not on the map is skipped entirely, so a lost choice of its own is not
    // repaired here.
    if (visuals[i]) ShowSelectedSkin(*skins, *visuals[i], skinSet->itemIdList[i]);
  }
  Complete();
}

void StartSkinSetSelection::ExecuteStartup() {
  ProcessCommandData();
  ExecuteInstant();
}

void StartSkinSetSelection::ExecutePromo() {
  std::vector<engine::Promise> appearing;
  for (const auto& visual : visuals) {
    if (!visual || !visual->SkinController) continue;
    visual->SetSkinData(AutoPlayer::GetItemIndex());
    appearing.push_back(visual->SkinController->AppearDisappear(true));
  }
  // The step ends when the animations of all the items shown have finished, not just the first.
  engine::Promise::All(appearing).Then(this, [this] { Complete(); });
}

// PointItem

engine::Vec3 PointItem::ArrowPoint(const std::array<engine::Vec3, 2>& bounds, int xPercent, int yPercent) {
  // The second percentage runs along z, not up. With bounds from (0, 0, 0) to (4, 2, 10), 25 and
  // 150 give (1, 1, 10): x is a quarter of the way, y is half the height, and 150 is clamped to
  // 100.
  const auto& [min, max] = bounds;
  const float fx = std::clamp(xPercent / 100.f, 0.f, 1.f);
  const float fz = std::clamp(yPercent / 100.f, 0.f, 1.f);
  return {min.x + (max.x - min.x) * fx, (min.y + max.y) / 2, min.z + (max.z - min.z) * fz};
}

engine::Vec2 PointItem::AnchorOf(int anchor) {
  switch (static_cast<AnchorPosition>(anchor)) {
    case AnchorPosition::BottomRight:
      return {1, 0};
    case AnchorPosition::TopLeft:
      return {0, 1};
    case AnchorPosition::TopRight:
      return {1, 1};
    // BottomLeft and any number outside the enum both end up here.
    default:
      return {0, 0};
  }
}

void PointItem::ProcessCommandData() {
  ResolveItem(commandData->GetIntParam("ItemId"));
  FirstKey = commandData->GetParam("FirstKey");
  SecondKey = commandData->GetParam("SecondKey");
  ArrowRotation = commandData->GetIntParam("ArrowRotation");
  ArrowXPosition = commandData->GetIntParam("ArrowXPosition");
  ArrowYPosition = commandData->GetIntParam("ArrowYPosition");
  FirstAnchor = commandData->GetIntParam("FirstAnchor");
  SecondAnchor = commandData->GetIntParam("SecondAnchor");
  FirstBubbleX = commandData->GetIntParam("FirstBubbleX");
  FirstBubbleY = commandData->GetIntParam("FirstBubbleY");
  SecondBubbleX = commandData->GetIntParam("SecondBubbleX");
  SecondBubbleY = commandData->GetIntParam("SecondBubbleY");
}

void PointItem::PlaceBox(int anchor, int x, int y, const std::string& key) {
  const auto rect = box->node->Get<engine::RectTransform>();
  // Both anchors are the same corner, so x and y are an offset from that corner. The same box is
  // placed again with the second set of values once the picker opens.
  rect->SetAnchors(AnchorOf(anchor), AnchorOf(anchor));
  rect->SetAnchoredPosition(engine::Vec2(x, y));
  box->SetLabel(key);
  box->FadeIn();
}

void PointItem::Execute() {
  MapItemVisualController& item = Visual();
  // Checked before anything is created, so a failure leaves no arrow or box on the canvas.
  if (!item.SkinController) throw engine::Error("The item {} has no skins to choose", ItemId);
  const engine::Ref<engine::Node> canvas = popups->DefaultCanvas();
  const engine::Vec3 point =
      ArrowPoint(item.SkinController->GetBoundsOfColliders(), ArrowXPosition, ArrowYPosition);
  arrow = engine::Instantiate(arrowTemplate, canvas);
  if (const auto camera = engine::Camera::Main()) {
    arrow->Get<engine::RectTransform>()->SetScreenPosition(camera->WorldToScreen(point));
  }
  arrow->localEuler = engine::Vec3(0);
  arrow->localScale = engine::Vec3(1);
  if (const auto image = arrow->Find("image")) image->localScale = engine::Vec3(0.75f, 0.75f, 1);
  arrow->Get<SkinSelectionTutorialArrowController>()->ShowArrow(ArrowRotation);

  box = engine::Instantiate<TutorialBoxController>(boxTemplate, canvas);
  PlaceBox(FirstAnchor, FirstBubbleX, FirstBubbleY, FirstKey);

  // The register may sit above or below the item's node, so parents are tried first, then
  // children. If neither has one, interaction is not restricted.
  exclusive = item.node->GetInParent<InteractionItemRegister>();
  if (!exclusive) exclusive = item.node->GetInChildren<InteractionItemRegister>(true);
  if (exclusive) interaction->EnableExclusive(exclusive);
  engine::Inject<engine::SignalBus>()->Subscribe<SkinSelectionSignal>(this, &PointItem::OnSelection);
  isListening = true;
}

void PointItem::OnSelection(const SkinSelectionSignal& signal) {
  // Two signals are expected. The opening one removes the arrow, lifts the restriction and swaps
  // the text, and the subscription stays; the closing one ends the step.
  if (signal.IsInSelectionMode) {
    if (auto* button = SkipButton()) button->AddHideKey(pointItemKey);
    if (arrow) arrow->Destroy();
    EndExclusive();
    box->FadeOut().OnComplete(this,
                              [this] { PlaceBox(SecondAnchor, SecondBubbleX, SecondBubbleY, SecondKey); });
    return;
  }
  if (box) {
    // The callback holds its own reference to the box, and tests it because the box may be gone by
    // the time the fade ends.
    box->FadeOut().OnComplete(this, [box = box] {
      if (box) box->node->Destroy();
    });
  }
  engine::Inject<engine::SignalBus>()->Unsubscribe<SkinSelectionSignal>(this);
  isListening = false;
  if (auto* button = SkipButton()) button->RemoveHideKey(pointItemKey);
  Complete();
}

void PointItem::Skip() {
  // With the picker open, the step cannot be cut short: the skip button is hidden and the closing
  // signal completes the command later.
  if (selection->IsInSelection()) {
    if (auto* button = SkipButton()) button->AddHideKey(pointItemKey);
    return;
  }
  Clear();
  Complete();
}

// Tolerates a step that never got as far as Execute, since each part is tested before it is
// undone.
void PointItem::Clear() {
  if (isListening) engine::Inject<engine::SignalBus>()->Unsubscribe<SkinSelectionSignal>(this);
  isListening = false;
  if (arrow) arrow->Destroy();
  if (box) box->node->Destroy();
  EndExclusive();
}

void PointItem::EndExclusive() {
  // The member is emptied as the restriction is lifted, so a second call, from Clear after
  // OnSelection for instance, does nothing.
  if (exclusive) interaction->DisableExclusive(std::exchange(exclusive, {}));
}

// PlayCustomMapAnimation

void PlayCustomMapAnimation::ProcessCommandData() {
  PrefabName = commandData->GetParam("PrefabName");
  Duration = commandData->GetOptionalFloatParam("Duration", 0);
}

void PlayCustomMapAnimation::Execute() {
  animation = engine::Instantiate(animationFolder + PrefabName);
  const auto remover = animation->GetOrAdd<DestroyAfterParticleEmitComplete>();
  remover->SetDuration(Duration);
  remover->OnComplete = engine::Guard(this, [this] { Complete(); });
}

void PlayCustomMapAnimation::Skip() {
  if (animation) {
    // The callback is removed before the node is destroyed, leaving the call below as the only one
    // that completes the command.
    if (const auto remover = animation->Get<DestroyAfterParticleEmitComplete>())
      remover->OnComplete = nullptr;
    animation->Destroy();
  }
  Complete();
}

}  // namespace quimbrell
