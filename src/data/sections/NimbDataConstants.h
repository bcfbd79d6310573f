#pragma once

#include <vector>

#include "data/sections/SerializableData.h"

namespace quimbrell {

// The registry of the twenty sections of the saved game.
struct NimbDataConstants {
  static constexpr const char* NIMBDATA_KEYWORD_BADGE = "Badge";
  static constexpr const char* NIMBDATA_KEYWORD_COMMON = "Common";
  static constexpr const char* NIMBDATA_KEYWORD_COMMUNITYNEWS = "CommunityNews";
  static constexpr const char* NIMBDATA_KEYWORD_INVENTORY = "Inventory";
  static constexpr const char* NIMBDATA_KEYWORD_MATCH3RESULTS = "Match3Results";
  static constexpr const char* NIMBDATA_KEYWORD_NEWSPAPERS = "Newspapers";
  static constexpr const char* NIMBDATA_KEYWORD_SKIN = "Skin";
  static constexpr const char* NIMBDATA_KEYWORD_SPECIALOFFERS = "SpecialOffers";
  static constexpr const char* NIMBDATA_KEYWORD_TABLECOIN = "TableCoin";
  static constexpr const char* NIMBDATA_KEYWORD_TUTORIAL = "Tutorial";
  static constexpr const char* NIMBDATA_KEYWORD_UNLOCK = "Unlock";
  static constexpr const char* NIMBDATA_KEYWORD_UPDATEREWARD = "UpdateReward";
  static constexpr const char* NIMBDATA_KEYWORD_WEEKLYEVENTS = "WeeklyEvents";
  static constexpr const char* NIMBDATA_KEYWORD_RANDOMLEVELS = "RandomLevels";
  static constexpr const char* NIMBDATA_KEYWORD_EPISODICQUESTS = "EpisodicQuests";
  static constexpr const char* NIMBDATA_KEYWORD_TOURNAMENTS = "Tournaments";
  static constexpr const char* NIMBDATA_KEYWORD_QUESTS = "Quests";
  static constexpr const char* NIMBDATA_KEYWORD_TIMEENTRY = "TimeEntry";
  static constexpr const char* NIMBDATA_KEYWORD_APPINFO = "AppInfo";
  static constexpr const char* NIMBDATA_KEYWORD_PAYMENT = "Payment";

  // The order of the save file, and of every walk over all sections.
  static const std::vector<std::string> dataSyncKeywords;

  // A default record of that section's class; null for a keyword that names none.
  static std::shared_ptr<SerializableData> Create(std::string_view keyword);
  static SectionMap CreateAll();
};

}  // namespace quimbrell
