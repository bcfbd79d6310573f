/*
 * Keeps a character's claims on a locator group and a dish spot in step with its sitting, standing
 * and serving. Sitting claims the group first and then poses the character on its seat; standing
 * reads the seat first and then gives up the claims. Both claims are released on destruction, and
 * signals from the bus are handed to virtual methods that a derived behaviour may override.
 */
#include "characters/ai/CharacterAI.h"

#include <algorithm>

#include "characters/character/Character.h"
#include "characters/food/FoodInfo.h"
#include "engine/input/Collider.h"
#include "engine/scene/Node.h"
#include "story/cutscenes/CutsceneManager.h"
#include "world/locators/ItemDishLocator.h"
#include "world/locators/MapLocator.h"
#include "world/locators/MapLocatorGroupComponent.h"
#include "world/skins/SkinSelectionHelper.h"

namespace quimbrell {

namespace {

constexpr float dishSearchRadius = 1.5f;

}  // namespace

void CharacterAI::Fields(engine::Archive& a) { a("ListenClickEvents", ListenClickEvents); }

void CharacterAI::OnAwake() { character = node->Get<Character>(); }

void CharacterAI::OnStart() {
  // Taps on map items reach no behaviour of this game, so ListenClickEvents only records the wish.
  signalBus->Subscribe<CutsceneSignal>(this, [this](const CutsceneSignal& signal) { OnCutscene(signal); });
  signalBus->Subscribe<SkinSelectionSignal>(
      this, [this](const SkinSelectionSignal& signal) { OnSkinSelection(signal); });
}

void CharacterAI::OnDestroy() {
  // Otherwise the group and the dish spot would stay reserved for a character that is gone.
  RemoveCurrentLocator();
  if (signalBus) {
    signalBus->Unsubscribe<CutsceneSignal>(this);
    signalBus->Unsubscribe<SkinSelectionSignal>(this);
  }
  StopAllRoutines();
}

// Goes by who holds the seat, not by the character's pose.
bool CharacterAI::IsSitting() const {
  if (!_currentLocator || !_currentLocator->HasSitLocator()) return false;
  for (const auto& locator : _currentLocator->LocatorList) {
    const auto seat = locator.As<ItemSitMapLocator>();
    if (seat && seat->GetCharacter() == character) return true;
  }
  return false;
}

void CharacterAI::SetCurrentLocator(engine::Ref<MapLocatorGroupComponent> group) {
  // The release comes first, so that setting the current group again still ends with it reserved.
  if (_currentLocator) _currentLocator->RelaseAll(character);
  _currentLocator = group;
  if (group) group->ReserveAll(character);
}

void CharacterAI::RemoveCurrentLocator() {
  if (_currentLocator) _currentLocator->RelaseAll(character);
  _currentLocator = nullptr;
  ReleaseDish();
}

void CharacterAI::ReleaseDish() {
  if (_dishLocator) _dishLocator->Relase();
  _dishLocator = nullptr;
}

void CharacterAI::InstantSit(engine::Ref<MapLocatorGroupComponent> group, const std::string& sitAnimation) {
  if (!group) return;
  SetCurrentLocator(group);
  const auto seat = group->GetSitLocator();
  // The group stays claimed even when it has no seat to sit on.
  if (!seat) return;
  character->Sit(seat->node->Position(), seat->node->EulerAngles(), sitAnimation);
}

void CharacterAI::MoveToLocatorForSit(engine::Ref<MapLocatorGroupComponent> group,
                                      const std::string& sitAnimation, std::function<void()> callback) {
  if (!group) return;
  SetCurrentLocator(group);
  const auto preSit = group->GetPreSitLocator();
  // The walk's result is ignored, and the callback runs even if the group has no seat.
  const auto sit = [this, group, sitAnimation, callback](bool, engine::NavMeshPathStatus) {
    if (const auto seat = group->GetSitLocator()) {
      character->Sit(seat->node->Position(), seat->node->EulerAngles(), sitAnimation);
    }
    if (callback) callback();
  };
  // Without a pre-sit place the character sits at once, and the callback has run before this
  // method returns.
  if (!preSit) return sit(false, engine::NavMeshPathStatus::PathInvalid);
  character->MoveTo(preSit->node->Position(), sit);
}

void CharacterAI::Stand() {
  // The seat is looked up before RemoveCurrentLocator clears the group it comes from.
  const auto seat = _currentLocator ? _currentLocator->GetSitLocator() : nullptr;
  if (seat) character->Stand(seat->node->Position());
  RemoveCurrentLocator();
}

void CharacterAI::PutDish(const FoodInfo& food) {
  const engine::Vec3 position = character->node->Position();
  const float yaw = glm::radians(character->Yaw());
  const engine::Vec3 forward{std::sin(yaw), 0, std::cos(yaw)};
  // The search starts a little below and behind the character: at (2, 1, 3) with a yaw of 90
  // degrees, forward is (1, 0, 0) and the centre is (1.89, 0.35, 3).
  const engine::Vec3 centre = position - engine::Vec3(0, 0.65f, 0) - forward * 0.11f;

  std::vector<engine::Ref<engine::Collider>> near = engine::Collider::OverlapSphere(centre, dishSearchRadius);
  std::ranges::stable_sort(near, {}, [&](const engine::Ref<engine::Collider>& collider) {
    return glm::distance(collider->node->Position(), centre);
  });
  for (const auto& collider : near) {
    const auto spot = collider->node->Get<ItemDishLocator>();
    // If no spot is free, the loop ends without a change and a dish put down earlier keeps its
    // spot.
    if (!spot || spot->IsReserved()) continue;
    // A spot held before is given up, so that it does not stay reserved with its dish.
    ReleaseDish();
    _dishLocator = spot;
    spot->Reserve(character, food);
    return;
  }
}

}  // namespace quimbrell
