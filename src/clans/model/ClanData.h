#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/api/model/ClanRecords.h"
#include "engine/base/Enum.h"

namespace quimbrell {

struct NimbCommonData;

// The numbers travel in a member's "type".
ENGINE_ENUM(ClanMemberType, Owner = 1, User = 2, Moderator = 3);
// The club's "howToJoin" carries "open", "by_request" or "by_invite".
ENGINE_ENUM(ClanJoinMethods, Open, ByRequest, ByInvite);
// A request's "status" carries the name as written.
ENGINE_ENUM(ClanJoinRequestResponseStatus, cancelled, accepted, rejected, pending);
// Its key in "requirements" is the name in lower case.
ENGINE_ENUM(ClanRequirementType, Level);

struct ClanExtentions {
  static std::string ToClanJoinString(ClanJoinMethods method);
  // Exact text only: case matters.
  static std::optional<ClanJoinMethods> ToClanJoinEnum(std::string_view text);
};

struct ClanRequirementTypeExtansions {
  static std::string ToRequirementString(ClanRequirementType type);
};

// One club, over the record that the backend sent. Setters write into that record.
class ClanData {
 public:
  explicit ClanData(Core::Model::ClanResponse response) : response(std::move(response)) {}

  int Id() const { return response.id.value_or(0); }
  std::string Name() const { return response.name.value_or(""); }
  void SetName(std::string name) { response.name = std::move(name); }
  std::string Description() const { return response.description.value_or(""); }
  void SetDescription(std::string text) { response.description = std::move(text); }
  std::string Country() const { return response.country.value_or(""); }
  void SetCountry(std::string country) { response.country = std::move(country); }
  std::string Language() const { return response.language.value_or(""); }
  void SetLanguage(std::string language) { response.language = std::move(language); }

  // An absent or unknown text reads as ByRequest, the cautious choice: nobody walks in uninvited.
  ClanJoinMethods JoinMethod() const;
  void SetJoinMethod(ClanJoinMethods method);

  const Core::Model::Map<int>& Requirements() const { return response.requirements; }
  void SetRequirements(Core::Model::Map<int> requirements) {
    response.requirements = std::move(requirements);
  }
  // The lowest player level allowed in; a club that names none asks for ClanConstants::ClanMinLevel.
  int RequiredLevel() const;

  int SeasonalScore() const { return response.score.value_or(0); }
  int TotalScore() const { return response.totalScore.value_or(0); }
  int MemberCount() const { return response.memberCount.value_or(0); }
  // Unix seconds; 0 when the backend gave none.
  std::int64_t GetLastActivity() const { return response.lastActivityTime.value_or(0); }
  const std::optional<Core::Model::LeagueData>& League() const { return response.league; }

  // Emblem is a record with Deserialize(text) and Serialize().
  template <class Emblem>
  std::shared_ptr<Emblem> GetEmblem() const {
    auto emblem = std::make_shared<Emblem>();
    emblem->Deserialize(response.emblem.value_or(""));
    return emblem;
  }
  template <class Emblem>
  void SetEmblem(const Emblem& emblem) {
    response.emblem = emblem.Serialize();
  }
  const std::string& EmblemText() const;

  Core::Model::ClanRequest ToClanRequest() const;
  const Core::Model::ClanResponse& Response() const { return response; }

 private:
  Core::Model::ClanResponse response;
};

// One membership.
class ClanMember {
 public:
  // The data, when there is any, is the member's section "Common".
  explicit ClanMember(const Core::Model::ClanMemberExtendedResponse& extended);
  explicit ClanMember(Core::Model::ClanMemberResponse member);

  int ClanId() const { return member.clanId.value_or(-1); }
  std::string UserId() const { return member.userId.value_or(""); }
  ClanMemberType Type() const;
  bool HasType() const { return member.type.has_value(); }
  std::int64_t JoinTime() const { return member.joinTime.value_or(0); }
  int SeasonalScore() const { return member.score.value_or(0); }
  int EventScore() const { return eventScore.value_or(0); }
  void SetEventScore(std::optional<int> score) { eventScore = score; }
  int Phase() const { return member.phase.value_or(0); }

  // Null when the member came without its section, or the section could not be read.
  std::shared_ptr<NimbCommonData> CommonData;
  const Core::Model::ClanMemberResponse& Response() const { return member; }

 private:
  Core::Model::ClanMemberResponse member;
  std::optional<int> eventScore = 0;
};

// A request to join a club. A list read for a club carries each requester's Data; one read for the player
// carries each requested ClanData.
class ClanJoinRequest {
 public:
  explicit ClanJoinRequest(Core::Model::ClanJoinRequestResponse request) : request(std::move(request)) {}

  int Id() const { return request.id.value_or(0); }
  int ClanId() const { return request.clanId.value_or(0); }
  int CreateTime() const { return request.createTime.value_or(0); }
  std::string UserId() const { return request.userId.value_or(""); }
  // Any case; what is empty or unknown reads as cancelled.
  ClanJoinRequestResponseStatus Status() const;

  std::shared_ptr<NimbCommonData> Data;
  std::shared_ptr<quimbrell::ClanData> ClanData;
  const Core::Model::ClanJoinRequestResponse& Response() const { return request; }

 private:
  Core::Model::ClanJoinRequestResponse request;
};

using ClanPtr = std::shared_ptr<ClanData>;
using ClanMemberPtr = std::shared_ptr<ClanMember>;
using ClanJoinRequestPtr = std::shared_ptr<ClanJoinRequest>;
using ClanList = std::vector<ClanPtr>;
using ClanMemberList = std::vector<ClanMemberPtr>;
using ClanJoinRequestList = std::vector<ClanJoinRequestPtr>;

// Who may do what in a club. `current` is the player's own role, `target` that of the member acted on.
class IMemberAccessController {
 public:
  virtual ~IMemberAccessController() = default;
  virtual bool CanIEditMember(ClanMemberType current, ClanMemberType target) const = 0;  // promote, demote
  virtual bool CanIKickMember(ClanMemberType current, ClanMemberType target) const = 0;
  virtual bool CanIAcceptMember(ClanMemberType current) const = 0;  // see, accept and reject requests
  virtual bool CanIEditClanInfo(ClanMemberType current) const = 0;
};

class ClanMemberAccessController : public IMemberAccessController {
 public:
  bool CanIEditMember(ClanMemberType current, ClanMemberType) const override {
    return current == ClanMemberType::Owner;
  }
  bool CanIKickMember(ClanMemberType current, ClanMemberType) const override {
    return current == ClanMemberType::Owner;
  }
  bool CanIAcceptMember(ClanMemberType current) const override {
    return current == ClanMemberType::Owner || current == ClanMemberType::Moderator;
  }
  bool CanIEditClanInfo(ClanMemberType current) const override { return current == ClanMemberType::Owner; }
};

struct ClanConstants {
  static constexpr int MaxUserCount = 30;
  static constexpr int ClanButtonVisibleLevel = 25;
  // The last level at which clubs stay locked, shown as 40; also the requirement of a club that names none.
  static constexpr int ClanMinLevel = 39;
  static constexpr int EmblemBackgroundPartCount = 12;
  static constexpr int EmblemFramePartCount = 9;
  static constexpr int EmblemIconPartCount = 12;
  static constexpr int CreateGold = 500;
  static constexpr int EditGold = 50;
  static constexpr int HelpReward = 5;
  static constexpr int JoinReward = 100;

  // 0 background, 1 frame, 2 icon.
  static int GetPartCount(int part) { return part == 1 ? EmblemFramePartCount : EmblemBackgroundPartCount; }
};

}  // namespace quimbrell
