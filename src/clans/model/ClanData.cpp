/*
 * Translates the backend's loose club records into typed values and back. The enum helpers hold
 * the texts that the records use, and the getters go through them, so absent or unknown content
 * ends in a default instead of an error. Setters store text in the same record, and ToClanRequest
 * copies an outgoing request from it. Memberships and join requests are read with the same kind of
 * fallback.
 */
#include "clans/model/ClanData.h"

#include "backend/sdk/NimbUtils.h"
#include "data/sections/PlayerSections.h"

namespace quimbrell {
namespace {

// Both directions read this one table, so a text written for a method reads back as that method.
constexpr std::array<std::pair<ClanJoinMethods, std::string_view>, 3> JoinTexts = {{
    {ClanJoinMethods::Open, "open"},
    {ClanJoinMethods::ByRequest, "by_request"},
    {ClanJoinMethods::ByInvite, "by_invite"},
}};

}  // namespace

std::string ClanExtentions::ToClanJoinString(ClanJoinMethods method) {
  for (const auto& [value, text] : JoinTexts)
    if (value == method) return std::string(text);
  return "";
}

std::optional<ClanJoinMethods> ClanExtentions::ToClanJoinEnum(std::string_view text) {
  for (const auto& [value, wire] : JoinTexts)
    if (wire == text) return value;
  return std::nullopt;
}

std::string ClanRequirementTypeExtansions::ToRequirementString(ClanRequirementType type) {
  std::string name = engine::EnumName(type);
  // std::tolower is undefined for negative values, hence the unsigned char. Level becomes "level".
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

ClanJoinMethods ClanData::JoinMethod() const {
  return ClanExtentions::ToClanJoinEnum(response.howToJoin.value_or("")).value_or(ClanJoinMethods::ByRequest);
}

void ClanData::SetJoinMethod(ClanJoinMethods method) {
  response.howToJoin = ClanExtentions::ToClanJoinString(method);
}

int ClanData::RequiredLevel() const {
  const std::string key = ClanRequirementTypeExtansions::ToRequirementString(ClanRequirementType::Level);
  if (response.requirements) {
    if (const auto found = response.requirements->find(key); found != response.requirements->end())
      return found->second;
  }
  return ClanConstants::ClanMinLevel;
}

const std::string& ClanData::EmblemText() const {
  // The static string gives the returned reference something lasting to refer to, where value_or
  // would yield a temporary.
  static const std::string none;
  return response.emblem ? *response.emblem : none;
}

Core::Model::ClanRequest ClanData::ToClanRequest() const {
  Core::Model::ClanRequest request;
  request.country = response.country;
  request.description = response.description;
  request.emblem = response.emblem;
  // Copied as raw text, so a method unknown to the enum goes back unchanged, not as "by_request".
  request.howToJoin = response.howToJoin;
  request.language = response.language;
  request.name = response.name;
  request.requirements = response.requirements;
  return request;
}

ClanMember::ClanMember(const Core::Model::ClanMemberExtendedResponse& extended)
    : member(extended.member.value_or(Core::Model::ClanMemberResponse{})) {
  if (extended.data.is_object()) {
    try {
      CommonData =
          std::make_shared<NimbCommonData>(NimbCore::NimbUtils::parse<NimbCommonData>(extended.data));
    } catch (const std::exception&) {
      CommonData = nullptr;  // drawn as a member without a name
    }
  }
}

ClanMember::ClanMember(Core::Model::ClanMemberResponse member) : member(std::move(member)) {}

ClanMemberType ClanMember::Type() const {
  if (!member.type) return ClanMemberType::User;
  // 1 reads as Owner and 3 as Moderator, while an undefined number such as 7 falls to User.
  const auto type = static_cast<ClanMemberType>(*member.type);
  return engine::IsDefined(type) ? type : ClanMemberType::User;
}

ClanJoinRequestResponseStatus ClanJoinRequest::Status() const {
  return engine::ParseEnum<ClanJoinRequestResponseStatus>(request.status.value_or(""))
      .value_or(ClanJoinRequestResponseStatus::cancelled);
}

}  // namespace quimbrell
