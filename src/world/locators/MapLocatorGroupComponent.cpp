/*
 * Sorts one list of mixed locators by type on demand: the queries filter LocatorList again at each
 * call, so they follow later changes to it. GetMoveLocation picks a position to walk to, while
 * ReserveAll and RelaseAll pass over every reservable locator; the holders are kept in the
 * locators, not here. ForceRelease goes the other way, through the visual to the item's table.
 */
#include "world/locators/MapLocatorGroupComponent.h"

#include "characters/seating/Table.h"
#include "world/items/ItemVisualBase.h"
#include "world/items/MapItemBase.h"
#include "world/locators/MapLocator.h"

namespace quimbrell {
namespace {

template <class Kind>
std::vector<engine::Ref<Kind>> OfKind(const std::vector<engine::Ref<MapLocator>>& list) {
  std::vector<engine::Ref<Kind>> found;
  for (const auto& locator : list) {
    if (const auto kind = locator.As<Kind>()) found.push_back(kind);
  }
  return found;
}

// Which spot of a group a character takes only decorates, and draws from the cosmetic source: the customers
// who ask come and go as that source and the café's frames have it, which a window draws otherwise than a run
// without one, so a draw of theirs from the shared source gave a window's next level other boards.
template <class Kind>
engine::Ref<Kind> RandomOf(const std::vector<engine::Ref<MapLocator>>& list) {
  const std::vector<engine::Ref<Kind>> found = OfKind<Kind>(list);
  // Leaves before the draw, so a missing kind uses up no random number and Range is not asked for
  // an empty span.
  if (found.empty()) return nullptr;
  return found[size_t(engine::Random::Cosmetic().Range(0, int(found.size())))];
}

}  // namespace

ENGINE_COMPONENT(MapLocatorGroupComponent);

void MapLocatorGroupComponent::Fields(engine::Archive& a) { a("LocatorList", LocatorList); }

void MapLocatorGroupComponent::OnAwake() {
  // A list that came with the data wins; the search runs only when it is empty.
  if (LocatorList.empty()) LocatorList = node->GetAllInChildren<MapLocator>(true);
}

bool MapLocatorGroupComponent::IsActive() const { return node->IsActive(); }

void MapLocatorGroupComponent::SetVisible(bool visible) {
  for (const auto& locator : LocatorList) {
    if (!locator) continue;
    visible ? locator->Show() : locator->Hide();
  }
}

bool MapLocatorGroupComponent::HasSitLocator() const {
  return !OfKind<ItemSitMapLocator>(LocatorList).empty();
}
bool MapLocatorGroupComponent::HasStandLocator() const {
  return !OfKind<ItemStandMapLocator>(LocatorList).empty();
}
bool MapLocatorGroupComponent::HasWalkLocator() const {
  return !OfKind<IdleWalkMapLocator>(LocatorList).empty();
}

engine::Ref<ItemSitMapLocator> MapLocatorGroupComponent::GetSitLocator() const {
  return RandomOf<ItemSitMapLocator>(LocatorList);
}

engine::Ref<ItemPreSitMapLocator> MapLocatorGroupComponent::GetPreSitLocator() const {
  return RandomOf<ItemPreSitMapLocator>(LocatorList);
}

engine::Ref<ItemStandMapLocator> MapLocatorGroupComponent::GetItemStandLocator() const {
  return RandomOf<ItemStandMapLocator>(LocatorList);
}

std::optional<engine::Vec3> MapLocatorGroupComponent::GetMoveLocation() const {
  engine::Ref<MapLocator> target;
  // The first kind present decides, with no fallback: a group with a seat but no pre-seat spot
  // ends in the error below, even if it also has a standing spot.
  if (HasSitLocator()) {
    target = GetPreSitLocator();
  } else if (HasStandLocator()) {
    target = GetItemStandLocator();
  } else if (HasWalkLocator()) {
    target = RandomOf<IdleWalkMapLocator>(LocatorList);
  }
  if (!target) {
    engine::Log::Error("No locator found for: " + node->Path());
    return std::nullopt;
  }
  return target->node->Position();
}

void MapLocatorGroupComponent::ReserveAll(engine::Ref<Character> character) {
  // Each locator accepts or refuses by itself. If one of three is held by someone else, the other
  // two are taken and that one logs an error.
  for (const auto& locator : OfKind<ReservableMapLocator>(LocatorList)) locator->Reserve(character);
}

void MapLocatorGroupComponent::RelaseAll(engine::Ref<Character> character) {
  for (const auto& locator : OfKind<ReservableMapLocator>(LocatorList)) locator->Relase(character);
}

bool MapLocatorGroupComponent::IsReserved() const {
  return std::ranges::any_of(OfKind<ReservableMapLocator>(LocatorList),
                             [](const auto& locator) { return locator->IsReserved(); });
}

bool MapLocatorGroupComponent::IsReservedBy(engine::Ref<Character> character) const {
  return std::ranges::any_of(OfKind<ReservableMapLocator>(LocatorList), [&](const auto& locator) {
    // A free locator has a null holder, so without the first test a null character would match it.
    return locator->IsReserved() && locator->GetCharacter() == character;
  });
}

void MapLocatorGroupComponent::ForceRelease() {
  if (!IsReserved() || !ItemVisual) return;
  const engine::Ref<MapItemBase> item = ItemVisual->Item();
  if (!item) return;
  const engine::Ref<ChairGroup> chairs = item->node->Get<ChairGroup>();
  // No reservation is cleared here; the table is only told to make its customers stand.
  if (chairs && chairs->Table) chairs->Table->ForceStand();
}

}  // namespace quimbrell
