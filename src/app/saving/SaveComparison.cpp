/*
 * Compares the local save with the cloud save, once to decide whether they conflict and once to
 * describe them for the log. The conflict check needs a section in both saves, while the log
 * accepts a copy missing on either side. Sections are found by keyword and then cast to their
 * type, so a wrong type is treated like a missing one.
 */
#include "app/saving/SaveComparison.h"

#include "data/sections/PlayerSections.h"
#include "data/sections/ProgressSections.h"
#include "engine/storage/Preferences.h"

namespace quimbrell {

namespace {

template <class Section>
bool IsCloudAhead(const SectionMap& current, const SectionMap& cloud, int Section::* field) {
  const Section* ours = FindSection<Section>(current);
  const Section* theirs = FindSection<Section>(cloud);
  // Strictly less: equal values are no lead, and a section missing on either side never counts as
  // one.
  return ours && theirs && ours->*field < theirs->*field;
}

// The two copies of "Common" have their fields in orders of their own, which the log's readers know.
LogExtra LocalSummary(const NimbCommonData& common) {
  return {{"LastUpdateTime", common.LastUpdateTime},
          {"Level", common.Level},
          {"Name", common.Name},
          {"LastDevice", common.LastDevice}};
}

LogExtra ServerSummary(const NimbCommonData& common) {
  return {{"LastUpdateTime", common.LastUpdateTime},
          {"Name", common.Name},
          {"Level", common.Level},
          {"LastDevice", common.LastDevice}};
}

LogExtra Summary(const NimbInventoryData& inventory) {
  return {{"Booster", engine::ToTree(inventory.Booster)}, {"Score", engine::ToTree(inventory.Score)}};
}

// Active quests are listed by id, but completed ones only as a count.
LogExtra Summary(const NimbQuestsData& quests) {
  LogExtra active = LogExtra::array();
  for (const auto& [id, quest] : quests.Quests) active.push_back(id);
  return {{"ActiveQuests", active}, {"CompletedQuestCount", quests.CompletedQuests.size()}};
}

LogExtra Summary(const NimbEpisodicQuestsData& story) {
  return {{"ActiveAreaNo", story.ActiveAreaNo}, {"ActiveEpisodeNo", story.ActiveEpisodeNo}};
}

template <class Section>
LogExtra Describe(const SerializableData* data, LogExtra (*summary)(const Section&)) {
  // A cast from null gives null, so a missing copy becomes an empty object and the log entry keeps
  // both its local and its server key.
  const auto* section = dynamic_cast<const Section*>(data);
  return section ? summary(*section) : LogExtra::object();
}

// The default arguments pick the Summary overload that takes this Section. NimbCommonData has
// none, so its caller passes both functions itself.
template <class Section>
LogExtra SideBySide(const std::string& name, const SerializableData* current, const SerializableData* cloud,
                    LogExtra (*local)(const Section&) = &Summary,
                    LogExtra (*server)(const Section&) = &Summary) {
  return {{"local" + name, Describe(current, local)}, {"server" + name, Describe(cloud, server)}};
}

LogExtra FirstVersions(const SerializableData* current, const SerializableData* cloud) {
  using engine::Preferences;
  constexpr char deviceKey[] = "DeviceFirstVersion";

  LogExtra versions = LogExtra::object();
  if (const auto* local = dynamic_cast<const NimbAppInfoData*>(current)) {
    versions["LocalFirstVersion"] = local->FirstVersion;
    // Written once and then left alone, so the device keeps the first version it saw even if the
    // local section changes later. If "1.2" was stored and the section now says "1.0", the log
    // shows 1.0 as local and 1.2 for the device.
    if (!Preferences::HasKey(deviceKey)) Preferences::SetString(deviceKey, local->FirstVersion);
  }
  if (const auto* server = dynamic_cast<const NimbAppInfoData*>(cloud))
    versions["ServerFirstVersion"] = server->FirstVersion;
  // Read after the write above, so the call that stores the value reports it too.
  if (Preferences::HasKey(deviceKey)) versions[deviceKey] = Preferences::GetString(deviceKey);
  return versions;
}

}  // namespace

bool DataConflictController::HasConflict(const SectionMap& currentData, const SectionMap& cloudData) const {
  // One lead is enough. With area 3, episode 2 here and area 2, episode 5 in the cloud, the
  // episode alone makes a conflict.
  return IsCloudAhead(currentData, cloudData, &NimbCommonData::Level) ||
         IsCloudAhead(currentData, cloudData, &NimbEpisodicQuestsData::ActiveAreaNo) ||
         IsCloudAhead(currentData, cloudData, &NimbEpisodicQuestsData::ActiveEpisodeNo);
}

LogExtra DataLogGenerator::GetLogExtra(std::string_view keyword, const SerializableData* currentData,
                                       const SerializableData* cloudData) const {
  if (keyword == NimbCommonData::keyword)
    return SideBySide<NimbCommonData>("Common", currentData, cloudData, &LocalSummary, &ServerSummary);
  if (keyword == NimbInventoryData::keyword)
    return SideBySide<NimbInventoryData>("Inventory", currentData, cloudData);
  if (keyword == NimbQuestsData::keyword) return SideBySide<NimbQuestsData>("Quest", currentData, cloudData);
  if (keyword == NimbEpisodicQuestsData::keyword)
    return SideBySide<NimbEpisodicQuestsData>("EpisodicQuest", currentData, cloudData);
  if (keyword == NimbAppInfoData::keyword) return FirstVersions(currentData, cloudData);
  return {};
}

}  // namespace quimbrell
