#pragma once

#include <vector>

#include "economy/tasks/Task.h"

namespace quimbrell {

// Quests that a club does together: records only. The game has no catalogue of them, and nothing reads one.

// A task of the quest engine with a time limit, a scale of its target and what it pays along the way and at
// its end.
struct ClanTask : Task {
  void Fields(engine::Archive& a);

  int Time = 0;
  int ParameterMultiplier = 0;
  std::vector<ExchangeData> ProgressReward;
  std::vector<ExchangeData> CompleteReward;
};

// In XML its tasks are "Task" elements in one "Tasks" element.
struct ClanQuest {
  void Fields(engine::Archive& a);

  int Id = 0;
  std::vector<ClanTask> Tasks;
};

struct ClanQuestCollection {
  void Fields(engine::Archive& a);

  std::vector<ClanQuest> ClanQuestList;
};

}  // namespace quimbrell
