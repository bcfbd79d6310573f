/*
 * Passes each request for an item's look on to its base, repair or skin controller, any of which
 * may be missing. Repair and skin changes first tell the base to hide, so it does not stay under
 * the new look. Locators are read from one look at a time, and the task marker is placed from the
 * item's colliders whatever the look. PreProcess finds the three controllers in the template and
 * hands each a reference back to this one.
 */
#include "world/items/MapItemVisualController.h"

#include "core/extensions/JoxSceneObjectExtensions.h"
#include "economy/quests/QuestManager.h"
#include "engine/content/Template.h"
#include "engine/world/WorldAnchor.h"
#include "story/tasks/TimedQuestMapIndicator.h"

#include "world/areas/MapAreaComponent.h"
#include "world/items/ItemVisualBase.h"
#include "world/items/MapItemBaseVisualController.h"
#include "world/items/MapItemRepairController.h"
#include "world/items/MapItemSkinController.h"
#include "world/locators/MapLocatorGroupComponent.h"

namespace quimbrell {
namespace {

constexpr float IndicatorHeightShare = 0.95f;

}  // namespace

ENGINE_COMPONENT(MapItemVisualController);

void MapItemVisualController::Fields(engine::Archive& a) {
  a("SkinController", SkinController);
  a("RepairController", RepairController);
  a("BaseVisualController", BaseVisualController);
  a("_area", _area);
}

// The area's root is not named in templates.
void MapItemVisualController::OnAwake() {
  if (!_area) _area = node->GetInParent<MapAreaComponent>();
}

std::string MapItemVisualController::ItemTemplateName() const {
  if (_itemData) return _itemData->templateName;
  const engine::Ref<engine::Node> parent = node->Parent();
  // A controller at the root has no parent and answers its own name.
  return parent ? parent->name : node->name;
}

std::optional<engine::Promise> MapItemVisualController::SetBase(bool visible, bool instant) {
  if (!BaseVisualController) {
    engine::Log::Error(fmt::format("{} doesn't have a base controller. {}", ItemTemplateName(), ItemId()));
    // The empty optional lets a caller tell a missing base from a change that has finished.
    return std::nullopt;
  }
  return BaseVisualController->SetVisualState(visible, instant);
}

// The base always hides as an animatable item's look changes, whatever the caller asked.
void MapItemVisualController::HideBase() {
  // The base's promise is dropped, so what the callers return covers the repair step or the skin
  // but not the base's own hiding.
  if (BaseVisualController) BaseVisualController->SetVisualState(false, false);
}

engine::Promise MapItemVisualController::SetRepairIndex(int index, bool instant) {
  // A base that is already hidden is left alone, so going from one repair step to the next does
  // not start its hiding again.
  if (BaseVisualController && BaseVisualController->IsVisible()) HideBase();
  if (!RepairController) return engine::Promise::Resolved();
  return RepairController->SetRepairState(index, instant);
}

engine::Promise MapItemVisualController::CompleteRepair(bool instant) {
  if (BaseVisualController && BaseVisualController->IsVisible()) HideBase();
  if (!RepairController) return engine::Promise::Resolved();
  // No skin is shown here; that takes a SetSkin of its own.
  return RepairController->SetVisualState(false, instant);
}

engine::Promise MapItemVisualController::SetSkin(int index, bool instant) {
  // Unlike the repair calls, this does not ask first whether the base is visible.
  HideBase();
  if (!SkinController) return engine::Promise::Resolved();
  return SkinController->SetSkin(index, instant);
}

void MapItemVisualController::SetSkinData(int index) {
  HideBase();
  if (SkinController) SkinController->SetSkinData(index);
}

// Tells whether a skin has been chosen, not whether it can be seen at the moment.
bool MapItemVisualController::IsSkinnedItem() const {
  return SkinController && SkinController->ActiveSkinIndex() >= 0;
}

std::vector<engine::Ref<MapLocatorGroupComponent>> MapItemVisualController::GetActiveLocatorGroups() const {
  // The first active node wins, base before skin before repair, so the groups of two looks are
  // never mixed. What counts is the node being active, not how far a fade has come.
  if (BaseVisualController && BaseVisualController->node->IsActive())
    return BaseVisualController->GetLocators();
  if (SkinController && SkinController->node->IsActive()) return SkinController->GetLocators();
  if (RepairController && RepairController->node->IsActive()) return RepairController->GetLocators();
  return {};
}

engine::Ref<MapLocatorGroupComponent> MapItemVisualController::GetLastActiveGroupComponent(
    const ItemVisualBase& visual) const {
  for (const auto& group : GetActiveLocatorGroups()) {
    // Compares identity, not content: a visual that belongs to another look than the current one
    // gets null.
    if (group->ItemVisual.Get() == &visual) return group;
  }
  return nullptr;
}

void MapItemVisualController::ShowIndicator(const ActiveTask& task) {
  // The marker is made once; later calls refresh it and do not look at the task passed in.
  if (_timedQuestMapIndicator) return _timedQuestMapIndicator->Refresh();
  const engine::InjectOptional<QuestManager> quests;
  // The marker takes shared ownership of its task, which a plain reference cannot give, so the
  // task is looked up by id. One that is not in the active collection gets no marker.
  std::shared_ptr<ActiveTask> shared =
      quests ? quests->activeQuestCollection.FindTaskById(task.TaskId) : nullptr;
  if (!shared) return;
  // Over the middle of all the item's touch areas, whatever its look, near their top.
  const engine::Bounds box = GetMaxBoundsByCollider(*node);
  const engine::Vec3 centre = (box.min + box.max) * 0.5f;
  // A box from 2 to 6 in height puts the point at 2 + 4 * 0.95 = 5.8.
  const engine::Vec3 point(centre.x, box.min.y + (box.max.y - box.min.y) * IndicatorHeightShare, centre.z);
  const engine::Ref<engine::Node> made = engine::Instantiate(TimedQuestMapIndicator::TemplateName);
  if (const auto anchor = made->GetInChildren<engine::WorldAnchor>(true)) anchor->point = point;
  _timedQuestMapIndicator = made->Get<TimedQuestMapIndicator>();
  _timedQuestMapIndicator->SetTask(std::move(shared));
}

void MapItemVisualController::PreProcess(engine::Ref<MapAreaComponent> area) {
  // Set before the three controllers are prepared, so they can already read the area through this
  // one.
  _area = area;
  SkinController = node->GetInChildren<MapItemSkinController>(true);
  RepairController = node->GetInChildren<MapItemRepairController>(true);
  BaseVisualController = node->GetInChildren<MapItemBaseVisualController>(true);
  if (SkinController) SkinController->PreProcess(this);
  if (RepairController) RepairController->PreProcess(this);
  if (BaseVisualController) BaseVisualController->PreProcess(this);
}

}  // namespace quimbrell
