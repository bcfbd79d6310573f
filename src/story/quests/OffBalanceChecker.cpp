/*
 * Adds up the stars spent on quests and those still held, and logs an event when the sum does not
 * fit the level. The routine first waits until the managers report ready, since the count reads
 * quests, inventory and level straight from them. The comparison and the report then use one and
 * the same snapshot.
 */
#include "story/quests/OffBalanceChecker.h"

#include "backend/sdk/NimbManager.h"
#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/quests/QuestManager.h"
#include "engine/Engine.h"
#include "session/MockScoreManager.h"
#include "story/quests/ExtendedQuestManager.h"

namespace quimbrell {

ENGINE_COMPONENT(OffBalanceChecker);

namespace {

int StarPriceOf(const Task& task) {
  return task.Price.Type == ExchangeType::Score && task.Price.SubType == static_cast<int>(ScoreType::Star)
             ? task.Price.Value
             : 0;
}

}  // namespace

// Sums the definition's tasks whatever their state; a quest without a definition counts 0.
int OffBalanceChecker::StarPrice(const ActiveQuest& quest) {
  const Quest* definition = quest.questInfo();
  if (!definition) return 0;
  int price = 0;
  for (const Task& task : definition->Tasks) price += StarPriceOf(task);
  return price;
}

engine::Routine OffBalanceChecker::Check() {
  // The flag is static, so it outlasts this component. It is set after the comparison, so a
  // routine that stops earlier leaves the check to a later start.
  if (_isChecked) co_return;
  co_await engine::Until([this] { return nimbManager->IsReady(); });
  co_await engine::Until([this] { return dataManager->IsReady(); });
  co_await engine::Until([this] { return scores->IsReady(); });
  co_await engine::Until([this] { return questManager->IsReady(); });
  co_await engine::Until([this] { return inventory->IsReady(); });
  co_await engine::Until([this] { return storyQuests->IsReady(); });
  CheckBalance();
  _isChecked = true;
}

OffBalanceChecker::Balance OffBalanceChecker::Count() const {
  Balance balance;
  for (const auto& quest : questManager->activeQuestCollection.ActiveQuestList) {
    switch (quest->QuestState) {
      case QuestStateType::Finished:
      case QuestStateType::Accepted:
        balance.spent += StarPrice(*quest);
        break;
      case QuestStateType::AutoAccepted:
        balance.autoCompleted += StarPrice(*quest);
        break;
      case QuestStateType::Active:
        // An active quest is counted task by task, as its definition may also hold tasks not
        // completed yet.
        for (const auto& task : quest->ActiveTaskList) {
          if (task->State == TaskState::Completed && task->TaskInfo)
            balance.spent += StarPriceOf(*task->TaskInfo);
        }
        break;
      default:
        break;
    }
  }
  balance.held = inventory->GetValue(ScoreType::Star);
  const auto common = dataManager->GetData<NimbCommonData>();
  // Without the common record the level is 0; with no stars counted the difference is then -1 and
  // gets reported.
  balance.level = common ? common->Level : 0;
  return balance;
}

void OffBalanceChecker::CheckBalance() {
  const Balance balance = Count();
  // At level 10 with 5 spent, 1 auto-completed and 3 held, 10 - 5 - 1 - 3 - 1 is 0. With 2 held it
  // is 1: positive means stars are missing, negative that there are too many.
  if (balance.Difference() == 0) return;
  const auto appInfo = dataManager->GetData<NimbAppInfoData>();
  LogExtra extra = LogExtra::object();
  extra["diff"] = balance.Difference();
  extra["spendStarCount"] = balance.spent;
  extra["autoCompletedStarCount"] = balance.autoCompleted;
  extra["inventoryStarCount"] = balance.held;
  extra["mustHaveStar"] = balance.level - 1;
  extra["episodeNo"] = storyQuests->ActiveEpisodeNo;
  extra["firstVersion"] = appInfo ? appInfo->FirstVersion : std::string();
  extra["isStaff"] = nimbManager->IsStaff();
  LogManager::sendLogEvent("Level and Used star is not matching", LogPriority::HIGH, "OffBalanceChecker",
                           "CheckBalance", extra);
  engine::Log::Info(fmt::format("Level and Used star is not matching. Diff -> {0}", balance.Difference()));
}

}  // namespace quimbrell
