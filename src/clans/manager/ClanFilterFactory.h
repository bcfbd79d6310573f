#pragma once

#include "backend/api/model/ClanRecords.h"
#include "backend/sdk/services/OrderMethod.h"

namespace quimbrell {

// A club field that a search may compare. Its wire name is the name with a lower-case first letter.
ENGINE_ENUM(ClanCompareableParameters, Country, Name, Score, Language, HowToJoin, MemberCount,
            LastActivityTime);
ENGINE_ENUM(ClanCompareOperations, Equals, LessThan, GreaterThan, Contains, NotEquals);

// Conditions and orders of club searches, and the searches the game makes.
class ClanFilterFactory {
 public:
  static Core::Model::ClanFilter CreateFilter(ClanCompareableParameters field,
                                              ClanCompareOperations operation, std::string value);
  static NimbCore::OrderMethod CreateOrderMethod(std::optional<ClanCompareableParameters> field,
                                                 NimbCore::OrderType type);
  static std::string WireName(ClanCompareableParameters field);
  static std::string WireText(ClanCompareOperations operation);

  // Shared by every search, and never changed.
  static const Core::Model::ClanFilter Open;
  static const Core::Model::ClanFilter Request;
  static const Core::Model::ClanFilter LessThan16;
  static const Core::Model::ClanFilter GreaterThan15;
  static const Core::Model::ClanFilter LessThan30;
  static const Core::Model::ClanFilter LangEn;

  // The six groups of the recommended clubs, for a player of that country: ten clubs in all.
  static std::vector<Core::Model::ClanMultiSearchInput> RecommendedGroups(const std::string& country);
  // Clubs whose name holds the text, but none that admits by invitation only.
  static std::vector<Core::Model::ClanFilter> NameFilters(const std::string& text);
};

}  // namespace quimbrell
