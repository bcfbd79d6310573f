/*
 * Builds one compile-time table of the section classes and derives from it the keyword list, the
 * lookup by keyword and the full set of default sections. A class added to the table is therefore
 * known to all three. The table's order becomes that of dataSyncKeywords, with Badge first and
 * Payment last.
 */
#include "data/sections/NimbDataConstants.h"

#include "data/sections/LiveSections.h"
#include "data/sections/PlayerSections.h"
#include "data/sections/ProgressSections.h"

namespace quimbrell {
namespace {

struct SectionType {
  const char* keyword;
  std::shared_ptr<SerializableData> (*create)();
};

template <class... Sections>
constexpr auto TypesOf() {
  // Having no captures, the lambda converts to the plain function pointer that SectionType holds.
  return std::array{SectionType{Sections::keyword, []() -> std::shared_ptr<SerializableData> {
                                  return std::make_shared<Sections>();
                                }}...};
}

constexpr auto typeDict =
    TypesOf<NimbBadgeData, NimbCommonData, NimbCommunityNewsData, NimbInventoryData, NimbMatch3ResultsData,
            NimbNewspapersData, NimbSkinData, NimbSpecialOffersData, NimbTableCoinData, NimbTutorialData,
            NimbUnlockData, NimbUpdateRewardData, NimbWeeklyEventsData, NimbRandomLevelsData,
            NimbEpisodicQuestsData, NimbTournamentsData, NimbQuestsData, NimbTimeEntryData, NimbAppInfoData,
            NimbPaymentData>();

}  // namespace

const std::vector<std::string> NimbDataConstants::dataSyncKeywords = [] {
  std::vector<std::string> keywords;
  for (const SectionType& type : typeDict) keywords.emplace_back(type.keyword);
  return keywords;
}();

std::shared_ptr<SerializableData> NimbDataConstants::Create(std::string_view keyword) {
  // A string_view makes this compare text, not addresses; the match is exact, so "badge" finds
  // nothing.
  const auto type = std::ranges::find(typeDict, keyword, &SectionType::keyword);
  return type == typeDict.end() ? nullptr : type->create();
}

SectionMap NimbDataConstants::CreateAll() {
  SectionMap sections;
  for (const SectionType& type : typeDict) sections[type.keyword] = type.create();
  return sections;
}

}  // namespace quimbrell
