#pragma once

#include "characters/ai/CharacterAI.h"
#include "engine/base/Enum.h"

namespace quimbrell {

class CustomerManager;
class FoodManager;
class GameConfigurationManager;
class LocatorLoader;
class SeatingManager;
class Table;

// One customer: takes a free seat or standing spot of its table, walks there (or starts there), sits and
// may place a dish, or stands and watches the item, waits for the table's time, and walks out again.
class CustomerAI : public CharacterAI {
 public:
  ENGINE_NESTED_ENUM(State, Nothing, Waiting, MovingATarget, ItemStandAction, ItemSitAction, ItemlessAction,
                     Exiting);

  // Set by the customer manager right after it makes the character.
  void Init(bool startSitting, engine::Ref<quimbrell::Table> table);
  void Work();
  void Exit();
  engine::Ref<quimbrell::Table> GetTable() const { return Table; }
  bool IsInGroup() const;
  bool IsMoving() const { return _state == State::MovingATarget; }
  State GetState() const { return _state; }

  engine::Ref<quimbrell::Table> Table;
  std::vector<engine::Ref<MapLocatorGroupComponent>> SpawnLocators;

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnSkinSelection(const SkinSelectionSignal& signal) override;
  void OnCutscene(const CutsceneSignal& signal) override;

 private:
  bool FindItemTarget();
  engine::Routine FindAnAction();
  void StartInAction();
  void MoveToItemAction();
  void DecideItemAction(bool walked);
  engine::Routine SitRoutine();
  engine::Routine StandRoutine();
  engine::Routine WaitThenLeave(float seconds);
  void Remove();

  engine::Inject<LocatorLoader> locatorLoader;
  engine::Inject<CustomerManager> customerManager;
  engine::Inject<FoodManager> foodManager;
  engine::Inject<GameConfigurationManager> configuration;

  State _state = State::Nothing;
  bool _startInAction = false;
  bool sat = false;  // told the table
};

}  // namespace quimbrell
