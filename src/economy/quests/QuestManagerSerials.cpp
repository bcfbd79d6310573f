/*
 * Keeps serial quests moving from step to step and lets them time out. Both countdowns are worked
 * out from the records in activeSerialQuestCollection and the server's time.
 * CheckSerialQuestTimeOut applies them to the active quests, at most one state change per quest
 * and call, so it has to be called repeatedly.
 */
#include "backend/sdk/Timestamp.h"
#include "data/logs/LogCommonCodes.h"
#include "data/logs/LogManager.h"
#include "economy/quests/QuestManager.h"

namespace quimbrell {

using NimbCore::Timestamp;

const SerialQuest* QuestManager::SerialOf(const Quest* quest) const {
  if (!quest || !quest->IsSerialQuest()) return nullptr;
  return serialQuestCollection->FindSerialQuestById(quest->SerialQuestInfo.Id);
}

// Neither the type's limit nor the step's requirements are consulted.
void QuestManager::ActiveNextSerialQuest(const ActiveQuest& quest) {
  const Quest* next = quest.questInfo() ? FindNextQuestInSerialQuestList(*quest.questInfo()) : nullptr;
  if (next) ActivateQuest(*next);
}

const Quest* QuestManager::FindNextQuestInSerialQuestList(const Quest& quest) const {
  const SerialQuest* serial = SerialOf(&quest);
  // Index is used unchanged as the position of the following step: Index 1 reads Quests[1], the
  // second entry. A negative Index turns into a huge unsigned number and fails the bound check
  // below.
  const auto position = static_cast<std::size_t>(quest.SerialQuestInfo.Index);
  if (!serial || position >= serial->Quests.size() || IsSerialQuestExpired(*serial)) return nullptr;
  return serial->Quests[position];
}

// Looks ahead without regard to expiry, unlike FindNextQuestInSerialQuestList, which yields null
// once the serial quest has expired.
const Quest* QuestManager::GetNextSerialQuest(const Quest& quest) const {
  const SerialQuest* serial = SerialOf(&quest);
  return serial ? serial->FindNextQuest(quest.SerialQuestInfo.Index) : nullptr;
}

engine::TimeSpan QuestManager::TimeLeftAfterActivation(const SerialQuest& serial) const {
  const ActiveSerialQuest* record = activeSerialQuestCollection.FindSerialQuestById(serial.Id);
  const engine::DateTime now = Timestamp::GetServerDateTime();
  // Without an activated record the two uses of now cancel out and the full Duration is left. With
  // Duration 3 and an activation four days ago the result is minus one day.
  return (record && record->IsActivated ? record->ActivationTime : now) + std::chrono::days(serial.Duration) -
         now;
}

engine::TimeSpan QuestManager::TimeLeftAfterExpiration(const SerialQuest& serial) const {
  const ActiveSerialQuest* record = activeSerialQuestCollection.FindSerialQuestById(serial.Id);
  const engine::DateTime now = Timestamp::GetServerDateTime();
  // Same scheme as above, but counted in minutes from the expiration.
  return (record && record->IsExpired ? record->ExpirationTime : now) +
         std::chrono::minutes(serial.TimedOutDuration) - now;
}

bool QuestManager::IsSerialQuestExpired(const SerialQuest& serial) const {
  if (!serial.IsTimeLimitedQuest()) return false;
  const ActiveSerialQuest* record = activeSerialQuestCollection.FindSerialQuestById(serial.Id);
  // The stored flag decides first, so an expired record stays expired whatever the clock says.
  // Exactly zero time left is not yet expired.
  return (record && record->IsExpired) || TimeLeftAfterActivation(serial).count() < 0;
}

bool QuestManager::IsSerialQuestRewardExpired(const SerialQuest& serial) const {
  return TimeLeftAfterExpiration(serial).count() < 0;
}

void QuestManager::CheckSerialQuestTimeOut() {
  for (const auto& quest : activeQuestCollection.GetActiveQuests()) {
    const SerialQuest* serial = serialQuestCollection->FindSerialQuestByQuestId(quest->Id);
    if (!serial) continue;
    if (quest->IsRunning() && IsSerialQuestExpired(*serial)) {
      quest->ChangeState(QuestStateType::Expired);
      LogManager::LogAction(JoxLogReason::QUEST_EXPIRED, quest->Id);
      activeSerialQuestCollection.ExpireSerialQuest(*serial);
    } else if (quest->QuestState == QuestStateType::Expired && IsSerialQuestRewardExpired(*serial)) {
      quest->ChangeState(QuestStateType::RewardExpired);
      LogManager::LogAction(JoxLogReason::QUEST_EXPIRED_REMOVE, quest->Id);
    }
  }
}

void QuestManager::BuyExpiredSerialQuest(ActiveQuest& quest) {
  // Read before the state change, so that the log entry does not depend on what ChangeState does
  // to the quest.
  const int id = quest.Id;
  quest.ChangeState(QuestStateType::RewardBought);
  LogManager::LogAction(JoxLogReason::QUEST_EXPIRED_BUY, id);
}

}  // namespace quimbrell
