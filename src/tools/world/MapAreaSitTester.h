#pragma once

#include "engine/scene/Component.h"

namespace quimbrell {

class Character;
class ItemSitMapLocator;

// For content authors, on an area in a test scene: seats characters on the seats of each look of the area's
// items, as its switches say. Items with one seat count as messy; of those with more, the first three skins
// are the nice looks and the base is the messy one; items without a seat are the others.
class MapAreaSitTester : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  std::vector<engine::Ref<Character>> CharacterTemplates;
  bool Messy = false, NiceA = false, NiceB = false, NiceC = false, Others = false;

 private:
  using Group = std::vector<engine::Ref<engine::Node>>;
  using Seats = std::vector<engine::Ref<ItemSitMapLocator>>;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void Seat(const Seats& seats);
  static Seats SeatsOf(const engine::Node& item);

  Group messyList, niceA, niceB, niceC, othersList;
  Seats messySits, niceASits, niceBSits, niceCSits;
  int _dirty = -1;  // the count of switches on when last applied
};

}  // namespace quimbrell
