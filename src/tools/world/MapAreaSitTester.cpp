/*
 * Shows an area's furniture in chosen states with characters sitting on it. OnCreate collects the
 * characters to copy, and OnStart sorts the items into messy, three nice and other groups by their
 * number of seats. OnUpdate then applies the flags to the groups and fills the seats of the shown
 * ones. Groups and seats are gathered once, so items added later are not included.
 */
#include "tools/world/MapAreaSitTester.h"

#include "characters/character/Character.h"
#include "engine/base/Random.h"
#include "engine/content/Template.h"
#include "engine/scene/Scenes.h"
#include "world/locators/MapLocator.h"

namespace quimbrell {

ENGINE_COMPONENT(MapAreaSitTester);

namespace {

void ActivateAll(engine::Node& node) {
  for (const auto& child : node.Children()) {
    // The whole tree is switched on, because a shown group would still be invisible in part below
    // an inactive child.
    child->SetActive(true);
    ActivateAll(*child);
  }
}

void Show(const std::vector<engine::Ref<engine::Node>>& group, bool shown) {
  for (const auto& each : group)
    if (each) each->SetActive(shown);
}

}  // namespace

void MapAreaSitTester::Fields(engine::Archive& a) {
  a("Messy", Messy);
  a("NiceA", NiceA);
  a("NiceB", NiceB);
  a("NiceC", NiceC);
  a("Others", Others);
}

void MapAreaSitTester::OnCreate() {
  // Without this node the list gains nothing, and Seat does nothing while it is empty.
  if (const engine::Ref<engine::Node> pool = engine::Scenes::FindNode("TestCharacters"))
    for (const auto& character : pool->GetAllInChildren<Character>(true))
      CharacterTemplates.push_back(character);
}

MapAreaSitTester::Seats MapAreaSitTester::SeatsOf(const engine::Node& item) {
  Seats seats;
  // Other sit locators are left out unless their node is named exactly "Sit".
  for (const auto& seat : item.GetAllInChildren<ItemSitMapLocator>(true))
    if (seat->node->name == "Sit") seats.push_back(seat);
  return seats;
}

void MapAreaSitTester::OnStart() {
  ActivateAll(*node);
  const engine::Ref<engine::Node> items = node->Find("Items");
  for (const auto& item : items ? items->Children() : std::vector<engine::Ref<engine::Node>>{}) {
    // Seats are counted over the whole item, all skins included: one in the base and one in each
    // of three skins make four, so the item is split into its parts below.
    const Seats seats = SeatsOf(*item);
    if (seats.empty()) {
      othersList.push_back(item);
    } else if (seats.size() == 1) {
      messyList.push_back(item);
      messySits.insert(messySits.end(), seats.begin(), seats.end());
    } else {
      if (const auto skin = item->Find("Visual/Skin")) {
        Group* groups[] = {&niceA, &niceB, &niceC};
        Seats* groupSeats[] = {&niceASits, &niceBSits, &niceCSits};
        // Skins go to A, B and C by position. An item with two fills A and B, and a fourth is
        // ignored.
        for (int i = 0; i < 3 && i < skin->ChildCount(); ++i) {
          groups[i]->push_back(skin->Child(i));
          const Seats own = SeatsOf(*skin->Child(i));
          groupSeats[i]->insert(groupSeats[i]->end(), own.begin(), own.end());
        }
      }
      // The base stands for the messy state of an item with several seats.
      if (const auto base = item->Find("Visual/Base")) {
        messyList.push_back(base);
        const Seats own = SeatsOf(*base);
        messySits.insert(messySits.end(), own.begin(), own.end());
      }
    }
  }
  Show(othersList, false);
}

void MapAreaSitTester::OnUpdate() {
  const int count = Messy + NiceA + NiceB + NiceC + Others;
  if (count == _dirty) return;
  Show(messyList, Messy);
  Show(niceA, NiceA);
  Show(niceB, NiceB);
  Show(niceC, NiceC);
  Show(othersList, Others);
  // Only shown groups get new sitters. Those of a hidden group stay until it is seated again.
  if (Messy) Seat(messySits);
  if (NiceA) Seat(niceASits);
  if (NiceB) Seat(niceBSits);
  if (NiceC) Seat(niceCSits);
  _dirty = count;
}

void MapAreaSitTester::Seat(const Seats& seats) {
  if (CharacterTemplates.empty()) return;
  for (const auto& seat : seats) {
    if (!seat) continue;
    // Sitters are placed below their seat, so this finds the previous ones and keeps them from
    // piling up.
    for (const auto& sitting : seat->node->GetAllInChildren<Character>(true)) sitting->node->Destroy();
    const auto& original =
        CharacterTemplates[engine::Random::Cosmetic().Range(0, int(CharacterTemplates.size()))];
    const engine::Ref<Character> character = engine::Instantiate<Character>(original->node, seat->node);
    character->Sit(seat->node->Position(), seat->node->EulerAngles(), "Sit");
  }
}

}  // namespace quimbrell
