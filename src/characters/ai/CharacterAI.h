#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace quimbrell {

class Character;
class CutsceneManager;
class ItemDishLocator;
class ItemInteractionManager;
class MapLocatorGroupComponent;
struct CutsceneSignal;
struct FoodInfo;
struct SkinSelectionSignal;

// The base of a character's behaviour: its claim on a seat or standing spot (a locator group of a map
// item, all of whose reservable locators it holds) and on a dish spot, the sit and stand operations that
// respect them, and taps, cutscenes and skin selection as virtual calls.
class CharacterAI : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  bool IsSitting() const;
  engine::Ref<MapLocatorGroupComponent> GetCurrentLocator() const { return _currentLocator; }
  // Releases the previous group and reserves every locator of the new one; none only releases.
  void SetCurrentLocator(engine::Ref<MapLocatorGroupComponent> group);
  // Also frees the dish spot and hides its dish.
  void RemoveCurrentLocator();
  void InstantSit(engine::Ref<MapLocatorGroupComponent> group, const std::string& sitAnimation);
  // Walks to the group's pre-sit place and sits however the walk ended.
  void MoveToLocatorForSit(engine::Ref<MapLocatorGroupComponent> group, const std::string& sitAnimation,
                           std::function<void()> callback = {});
  // Needs a current group with a sit locator.
  void Stand();
  bool HasDish() const { return static_cast<bool>(_dishLocator); }
  // On the nearest free dish spot within reach; a spot held before is given up first.
  void PutDish(const FoodInfo& food);

  bool ListenClickEvents = false;
  engine::Ref<Character> GetCharacter() const { return character; }

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;

  virtual void OnItemClick(engine::Ref<MapLocatorGroupComponent> group) {}
  virtual void OnSkinSelection(const SkinSelectionSignal& signal) {}
  virtual void OnCutscene(const CutsceneSignal& signal) {}

  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<CutsceneManager> cutsceneManager;
  engine::Ref<Character> character;

 private:
  void ReleaseDish();

  engine::Ref<MapLocatorGroupComponent> _currentLocator;
  engine::Ref<ItemDishLocator> _dishLocator;
};

}  // namespace quimbrell
