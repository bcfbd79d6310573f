#pragma once

#include "engine/scene/Component.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class ActiveQuest;
class DataManager;
class ExtendedQuestManager;
class InventoryManager;
class MockScoreManager;
class QuestManager;

// Every won level gives one star and tasks are the only thing that spends them, so the stars held and spent
// should make the level less one. Once a run, this checks that and reports a mismatch to the developer log.
// It changes nothing.
class OffBalanceChecker : public engine::Component {
 public:
  struct Balance {
    int spent = 0;
    int autoCompleted = 0;
    int held = 0;
    int level = 0;
    int Difference() const { return level - spent - autoCompleted - held - 1; }
  };

  Balance Count() const;
  void CheckBalance();

  static int StarPrice(const ActiveQuest& quest);
  static bool IsChecked() { return _isChecked; }
  static void ResetForTests() { _isChecked = false; }

 private:
  void OnStart() override { Run(Check()); }
  engine::Routine Check();

  static inline bool _isChecked = false;

  engine::Inject<ExtendedQuestManager> storyQuests;
  engine::Inject<QuestManager> questManager;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<MockScoreManager> scores;
  engine::Inject<DataManager> dataManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;
};

}  // namespace quimbrell
