/*
 * Names the fields of the quest records for the archive; a collection holds quests, and a quest
 * holds its tasks.
 */
#include "story/quests/ClanQuest.h"

namespace quimbrell {

void ClanTask::Fields(engine::Archive& a) {
  Task::Fields(a);
  a("Time", Time);
  a("ParameterMultiplier", ParameterMultiplier);
  a("ProgressReward", ProgressReward);
  a("CompleteReward", CompleteReward);
}

void ClanQuest::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Tasks", Tasks);
}

void ClanQuestCollection::Fields(engine::Archive& a) { a("ClanQuestList", ClanQuestList); }

}  // namespace quimbrell
