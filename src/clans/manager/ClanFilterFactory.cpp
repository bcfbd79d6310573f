/*
 * Builds the conditions, orders and grouped searches that club queries send. Enum values become
 * wire strings through WireName and WireText, CreateFilter joins them with a value, and the shared
 * constants and both ready-made searches are put together from such filters.
 */
#include "clans/manager/ClanFilterFactory.h"

#include "backend/sdk/NimbUtils.h"

namespace quimbrell {
namespace {

using Core::Model::ClanFilter;
using Core::Model::ClanMultiSearchInput;
using enum ClanCompareableParameters;
using enum ClanCompareOperations;

// Every filter in the group belongs to one search; count and filler are passed on as given.
ClanMultiSearchInput Group(std::vector<ClanFilter> filters, int count, int filler) {
  ClanMultiSearchInput group;
  group.filter = std::move(filters);
  group.count = count;
  group.filler = filler;
  return group;
}

}  // namespace

// These are built during static initialisation, so no other file's static initialiser may rely on
// them.
const ClanFilter ClanFilterFactory::Open = CreateFilter(HowToJoin, Equals, "open");
const ClanFilter ClanFilterFactory::Request = CreateFilter(HowToJoin, Equals, "by_request");
// Together with GreaterThan15 this splits clubs without gap or overlap: 15 members fall here, 16
// there.
const ClanFilter ClanFilterFactory::LessThan16 = CreateFilter(MemberCount, LessThan, "16");
const ClanFilter ClanFilterFactory::GreaterThan15 = CreateFilter(MemberCount, GreaterThan, "15");
const ClanFilter ClanFilterFactory::LessThan30 = CreateFilter(MemberCount, LessThan, "30");
const ClanFilter ClanFilterFactory::LangEn = CreateFilter(Language, Equals, "en");

// HowToJoin becomes "howToJoin". The enumerator's spelling is thus part of the request, and
// renaming one changes what is sent.
std::string ClanFilterFactory::WireName(ClanCompareableParameters field) {
  std::string name = engine::EnumName(field);
  if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return name;
}

std::string ClanFilterFactory::WireText(ClanCompareOperations operation) {
  switch (operation) {
    case Equals:
      return "eq";
    case LessThan:
      return "lt";
    case GreaterThan:
      return "gt";
    case Contains:
      return "contains";
    case NotEquals:
      return "ne";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

ClanFilter ClanFilterFactory::CreateFilter(ClanCompareableParameters field, ClanCompareOperations operation,
                                           std::string value) {
  ClanFilter filter;
  filter.name = WireName(field);
  filter.op = WireText(operation);
  filter.value = std::move(value);
  return filter;
}

// Without a field, fieldName keeps its default and only the direction is set.
NimbCore::OrderMethod ClanFilterFactory::CreateOrderMethod(std::optional<ClanCompareableParameters> field,
                                                           NimbCore::OrderType type) {
  NimbCore::OrderMethod order;
  if (field) order.fieldName = WireName(*field);
  order.orderType = type;
  return order;
}

// The counts add up to ten: 3+1+2+1 from the player's country, then 2+1 from English-language
// clubs. Only the fifth group has a filler of 1.
std::vector<ClanMultiSearchInput> ClanFilterFactory::RecommendedGroups(const std::string& country) {
  const ClanFilter home = CreateFilter(Country, Equals, country);
  return {
      Group({LessThan16, Open, home}, 3, 0),    Group({GreaterThan15, LessThan30, Open, home}, 1, 0),
      Group({LessThan16, Request, home}, 2, 0), Group({GreaterThan15, LessThan30, Request, home}, 1, 0),
      Group({LessThan16, Open, LangEn}, 2, 1),  Group({GreaterThan15, LessThan30, Open, LangEn}, 1, 0),
  };
}

std::vector<ClanFilter> ClanFilterFactory::NameFilters(const std::string& text) {
  return {CreateFilter(Name, Contains, text), CreateFilter(HowToJoin, NotEquals, "by_invite")};
}

}  // namespace quimbrell
