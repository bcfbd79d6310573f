// What the player holds, as the kill and damage trials compare it from one start to the next.

#include "backend/sdk/NimbManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "economy/exchange/ExchangeCommit.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/lives/LifeManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "economy/quests/ActiveQuest.h"
#include "economy/tasks/Task.h"
#include "engine/Engine.h"
#include "session/MockScoreManager.h"
#include "social/MessageManager.h"
#include "story/quests/ExtendedQuestManager.h"
#include "story/quests/StoryData.h"
#include "tests/drive/Script.h"
#include "world/skins/SkinInfoManager.h"

namespace drive {
namespace {

using namespace engine;
using quimbrell::ExchangeData;

// Amounts by "type.subtype", as 2.3 for the booster Rainbow.
using Amounts = std::map<std::string, int>;

void Add(Amounts& amounts, const std::vector<ExchangeData>& exchanges) {
  for (const ExchangeData& exchange : exchanges)
    amounts[fmt::format("{}.{}", static_cast<int>(exchange.Type), exchange.SubType)] += exchange.Value;
}

std::string ToText(const Amounts& amounts) {
  std::string text;
  for (const auto& [key, value] : amounts)
    text += fmt::format("{}\"{}\":{}", text.empty() ? "" : ",", key, value);
  return "{" + text + "}";
}

std::string ToText(const std::vector<int>& numbers) { return fmt::format("[{}]", fmt::join(numbers, ",")); }

void PrintHoldings(Session& session, const Arguments&) {
  session.Step();
  const InjectOptional<quimbrell::ExtendedQuestManager> story;
  if (!story || !story->IsReady()) throw Error("the story has not started: the main scene is not loaded");
  const Inject<quimbrell::InventoryManager> inventory;
  const Inject<quimbrell::LifeManager> lives;
  const Inject<quimbrell::SkinInfoManager> skins;
  const Inject<quimbrell::MessageManager> mailbox;

  Amounts boosters;
  for (const auto booster : EnumValues<quimbrell::BoosterType>()) {
    if (booster == quimbrell::BoosterType::None) continue;
    boosters[std::string(EnumName(booster))] = inventory->GetValue(booster);
  }

  // The stars that paid the tasks that are done, and the gifts that the episodes' bars have passed and the
  // rewards of the episodes that are over.
  std::vector<int> tasksDone;
  Amounts paid, gifts;
  const auto done = [&](const quimbrell::Task& task) {
    tasksDone.push_back(task.Id);
    Add(paid, {task.Price});
  };
  for (const auto& quest : story->GetActiveQuests()) {
    if (!story->GetStoryQuest(quest->Id)) continue;
    // A quest that is over keeps no tasks of its own: all that its definition lists were paid.
    const bool isOver = quest->IsCompleted() || quest->QuestState == quimbrell::QuestStateType::Accepted;
    if (isOver && quest->questInfo()) {
      for (const quimbrell::Task& task : quest->questInfo()->Tasks) done(task);
      continue;
    }
    for (const auto& task : quest->ActiveTaskList)
      if (task->IsCompleted() && task->TaskInfo) done(*task->TaskInfo);
  }
  std::ranges::sort(tasksDone);
  for (int episodeNo = 1; episodeNo <= story->ActiveEpisodeNo; ++episodeNo) {
    const quimbrell::EpisodeData* episode = story->GetEpisodeByNo(episodeNo);
    if (!episode) continue;
    const int percentage = episodeNo < story->ActiveEpisodeNo ? 100 : story->EpisodeCompletePercentage;
    if (percentage == 100) Add(gifts, episode->rewards);
    if (percentage >= 25) Add(gifts, episode->quarterRewards);
    if (percentage >= 75) Add(gifts, episode->thirdQuarterRewards);
  }

  // What the journal has committed and not yet given: the next start gives it.
  Amounts owed;
  const auto saved = Inject<quimbrell::DataManager>()->GetData<quimbrell::NimbInventoryData>();
  if (saved && saved->Committed) {
    const auto journal = FromJson<quimbrell::ExchangeCommitContainer>(*saved->Committed);
    for (const auto state : {quimbrell::CommitState::New, quimbrell::CommitState::Old}) {
      for (const auto& commit : journal.GetCommits(state)) Add(owed, {commit->Exchange});
    }
  }

  std::string kept;
  for (const int item : skins->GetSkinUnlockedItemList())
    kept += fmt::format("{}\"{}\":{}", kept.empty() ? "" : ",", item, skins->GetSelectedSkin(item));

  // Each message as "id state"; those handled come as "id Processed".
  std::vector<std::string> messages;
  for (const auto* list :
       {&mailbox->messageCollection.Messages, &mailbox->messageCollection.ProcessedMessages}) {
    for (const auto& message : *list) {
      if (message)
        messages.push_back(fmt::format("\"{} {}\"", message->MessageId,
                                       list == &mailbox->messageCollection.Messages
                                           ? EnumName(message->State)
                                           : std::string_view("Processed")));
    }
  }
  std::ranges::sort(messages);

  fmt::print(
      "{{\"player\":\"{}\",\"level\":{},\"coins\":{},\"stars\":{},\"lives\":{},\"boosters\":{},\"tasks\":{},"
      "\"paid\":{},"
      "\"gifts\":{},\"skins\":{{{}}},\"mailbox\":[{}],\"owed\":{}}}\n",
      Inject<NimbCore::NimbManager>()->GetNimbAppUID(), Inject<quimbrell::MockScoreManager>()->GetLevel(),
      inventory->GetValue(quimbrell::ScoreType::Coin), inventory->GetValue(quimbrell::ScoreType::Star),
      lives->GetLife(), ToText(boosters), ToText(tasksDone), ToText(paid), ToText(gifts), kept,
      fmt::join(messages, ","), ToText(owed));
  std::fflush(stdout);
}

// Every amount by kind and sub-kind as rewards name them, as "Booster.4": a trial can lay a reward on top of
// one line and compare with the next. An unlimited period counts its seconds left, 0 when none runs.
void PrintAmounts(Session& session, const Arguments&) {
  session.Step();
  const Inject<quimbrell::InventoryManager> inventory;
  const Inject<quimbrell::UnlimitedTypeManager> unlimited;
  if (!inventory->IsReady() || !unlimited->IsReady()) throw Error("the inventory is not ready");
  std::vector<std::string> amounts;
  const auto add = [&](quimbrell::ExchangeType type, auto kind, int value) {
    amounts.push_back(fmt::format("\"{}.{}\":{}", EnumName(type), static_cast<int>(kind), value));
  };
  for (const auto score : EnumValues<quimbrell::ScoreType>()) {
    if (score != quimbrell::ScoreType::Invalid)
      add(quimbrell::ExchangeType::Score, score, inventory->GetValue(score));
  }
  for (const auto booster : EnumValues<quimbrell::BoosterType>()) {
    if (booster != quimbrell::BoosterType::None)
      add(quimbrell::ExchangeType::Booster, booster, inventory->GetValue(booster));
  }
  for (const auto period : EnumValues<quimbrell::UnlimitedType>()) {
    if (period == quimbrell::UnlimitedType::Invalid) continue;
    add(quimbrell::ExchangeType::Unlimited, period,
        unlimited->IsActive(period) ? unlimited->GetRemainingTime(period) : 0);
  }
  fmt::print("{{{}}}\n", fmt::join(amounts, ","));
  std::fflush(stdout);
}

// The inventory's own count, which the HUD's counter reaches only once its count-up has run.
void AwaitCoins(Session& session, const Arguments& a) {
  const int coins = static_cast<int>(a.Number(0));
  session.RunUntil(
      [coins] {
        const Inject<quimbrell::InventoryManager> inventory;
        return inventory->IsReady() && inventory->GetValue(quimbrell::ScoreType::Coin) == coins;
      },
      a.Number(1, 30), "the player holds other coins");
}

[[maybe_unused]] const bool added = AddCommands({
    {"await-coins N [S]",
     "runs until the player holds N coins, whatever the HUD's counter shows yet; fails after S seconds (30)",
     AwaitCoins},
    {"amounts",
     "prints in one line of JSON every amount that the player holds, by kind and sub-kind as a reward names "
     "them (\"Booster.4\"), an unlimited period as its seconds left",
     PrintAmounts},
    {"holdings",
     "prints in one line of JSON the player's id, the level, coins, stars, lives, boosters, the tasks done "
     "and the stars they "
     "cost, the gifts that the episodes' bars passed, the skins kept, the mailbox's messages and what the "
     "journal owes",
     PrintHoldings},
});

}  // namespace
}  // namespace drive
