/*
 * Lists the stored keys for level results, skins, table coins and quests. Match results, skin
 * unlocks, quests and serial quests are archived as texts, which parse() unpacks and serialize()
 * rebuilds. Members outside those containers, such as tryCount or selectionInfo, go to the archive
 * directly and are saved without either step.
 */
#include "data/sections/ProgressSections.h"

#include "data/sections/StoredForms.h"

namespace quimbrell {

void NimbRandomLevelsData::Fields(engine::Archive& a) { a("rlns", RandomLevelNumbers); }

void NimbMatch3ResultData::Fields(engine::Archive& a) {
  a("isw", isWin);
  a("rle", resultLevel);
  a("rmo", remaningMoves);
  NullWhenEmpty(a, "sgi", sessionId);
  a("sin", sessionIndex);
  a("tmo", totalMoves);
}

void NimbMatch3ResultsData::Fields(engine::Archive& a) {
  a("mre", resultsWithString);
  a("mrt", tryCount);
  a("mrlw", lastWinTime);
  a("mrir", isRandomMode);
}

void NimbMatch3ResultsData::parse() { FromTexts(results, resultsWithString); }

void NimbMatch3ResultsData::serialize() { resultsWithString = ToTexts(results); }

void NimbSkinData::Fields(engine::Archive& a) {
  a("ssi", selectionInfo);
  a("suli", unlockInfoWithString);
}

void NimbSkinData::parse() { FromTexts(unlockInfo, unlockInfoWithString); }

void NimbSkinData::serialize() { unlockInfoWithString = ToTexts(unlockInfo); }

void NimbTableCoinData::Fields(engine::Archive& a) {
  a("dcc", DailyCollectedCoin);
  a("dse", DaySinceEpoch);
  a("srg", LastStartupRewardTime);
}

void NimbEpisodicQuestsData::Fields(engine::Archive& a) {
  a("aano", ActiveAreaNo);
  a("aeno", ActiveEpisodeNo);
}

void NimbTaskCounterData::Fields(engine::Archive& a) {
  NullWhenEmpty(a, "key", Key);
  NullWhenEmpty(a, "val", Value);
}

void NimbTaskItemData::Fields(engine::Archive& a) {
  a("tskId", TaskId);
  a("tstt", TaskState);
  // Still read and written beside TaskState, so the old value survives a load and a save.
  a("isc", IsCompletedObsolete);
  a("tskc", TaskCounters);
}

void NimbQuestItemData::Fields(engine::Archive& a) {
  a("id", Id);
  a("typ", TypeObsolete);
  a("qtyp", QuestType);
  a("qstt", QuestState);
  NullWhenEmpty(a, "qrw", Rewards);
  // Tasks have no text form of their own: they nest in the quest, and their counters nest in them,
  // so one text in QuestsWithString carries all three levels.
  a("tsk", Tasks);
}

void NimbSerialQuestItemData::Fields(engine::Archive& a) {
  a("id", Id);
  a("ia", IsActivated);
  NullWhenEmpty(a, "at", ActivationTime);
  a("ie", IsExpired);
  NullWhenEmpty(a, "et", ExpirationTime);
}

void NimbQuestsData::Fields(engine::Archive& a) {
  a("qst", QuestsWithString);
  // Has no text twin, so parse() and serialize() leave it alone.
  a("cqst", CompletedQuests);
  a("sqst", SerialQuestsWithString);
  a("ie", IsEmpty);
}

void NimbQuestsData::parse() {
  FromTexts(Quests, QuestsWithString);
  FromTexts(SerialQuests, SerialQuestsWithString);
}

// Both containers have to be rebuilt here; leaving one out would store its texts as they were
// before the latest changes.
void NimbQuestsData::serialize() {
  QuestsWithString = ToTexts(Quests);
  SerialQuestsWithString = ToTexts(SerialQuests);
}

}  // namespace quimbrell
