/*
 * Translates club operations into calls on the client's club API. Each method adds the app id, and
 * the player's id where the call concerns the player, packs its arguments into a body, JSON text
 * or optional parameters, and forwards the reply object. Nothing is cached or checked here, so
 * callers such as ClanManager decide what to do with results and errors.
 */
#include "clans/manager/ClanHelper.h"

#include "backend/sdk/client/NimbCoreClient.h"

namespace quimbrell {
namespace {

using namespace Core::Model;

// Without an order the parameter is left out of the call, instead of going out as an empty string.
Text OrderOf(const ClanHelper::Order& order) {
  return order ? Text(ClanHelper::OrderText(*order)) : std::nullopt;
}

Core::Api::ClanApi& Api(const engine::Ref<NimbCore::NimbCoreClient>& client) { return client->clanApi; }

}  // namespace

// Field and direction are joined by a colon. An order without a field would give ":" and the
// direction, so callers who want no order pass an empty Order.
std::string ClanHelper::OrderText(const NimbCore::OrderMethod& order) {
  return order.fieldName + ":" + engine::EnumName(order.orderType);
}

// The join method is the one argument that changes form: it goes out as the string that
// ToClanJoinString gives, while the rest is copied into the body as it is.
void ClanHelper::CreateClan(const std::string& name, const std::string& description,
                            ClanJoinMethods joinMethod, const std::string& country,
                            const std::string& language, const std::string& emblem,
                            const Requirements& requirements, const Reply<ClanResponse>& reply) const {
  ClanRequest body;
  body.name = name;
  body.description = description;
  body.howToJoin = ClanExtentions::ToClanJoinString(joinMethod);
  body.country = country;
  body.language = language;
  body.emblem = emblem;
  body.requirements = requirements;
  Api(client).CreateClanAsync(body, AppId(), reply);
}

// Filters and requirements go as JSON text even when empty. The random flag is always sent, as 1
// or 0, and the group id is left out.
void ClanHelper::GetClans(const std::vector<ClanFilter>& filters, const Order& order, bool random,
                          const Requirements& requirementFilters,
                          const Reply<ClanListResponse>& reply) const {
  Api(client).GetClanListAsync(AppId(), engine::ToJson(filters), engine::ToJson(requirementFilters),
                               OrderOf(order), random ? 1 : 0, std::nullopt, reply);
}

// Each group carries its own filters and count, while the order and the requirements apply to the
// whole request.
void ClanHelper::GetClansWithMultiSearch(const std::vector<ClanMultiSearchInput>& groups, const Order& order,
                                         const Requirements& requirementFilters,
                                         const Reply<ClanListResponse>& reply) const {
  Api(client).GetClanListMultiSearchAsync(AppId(), engine::ToJson(groups), engine::ToJson(requirementFilters),
                                          OrderOf(order), reply);
}

// Shares the list endpoint with GetClans, but sends only the order and the group id; filters,
// requirements and the random flag are left out.
void ClanHelper::GetGroupClans(int groupId, const Order& order, const Reply<ClanListResponse>& reply) const {
  Api(client).GetClanListAsync(AppId(), std::nullopt, std::nullopt, OrderOf(order), std::nullopt, groupId,
                               reply);
}

// Asks by the player's id, so it also works when the club's id is not known yet.
void ClanHelper::GetActiveClan(const Reply<ClanResponse>& reply) const {
  Api(client).GetUserClanAsync(AppId(), Me(), reply);
}

void ClanHelper::GetClan(int clanId, const Reply<ClanResponse>& reply) const {
  Api(client).GetClanAsync(AppId(), clanId, reply);
}

void ClanHelper::GetClanLeagueHistory(int clanId, int limit,
                                      const Reply<ClanLeagueHistoryResponse>& reply) const {
  Api(client).GetLeagueHistoryOfClanAsync(AppId(), clanId, limit, reply);
}

// The schema is sent as given, even when empty, unlike in GetClanJoinRequests.
void ClanHelper::GetClanMembers(int clanId, const std::string& schema,
                                const Reply<ClanMemberListResponse>& reply) const {
  Api(client).GetClanMembersAsync(AppId(), clanId, schema, std::nullopt, reply);
}

// The request goes out as the caller filled it: howToJoin must already be in its string form,
// which CreateClan would have converted.
void ClanHelper::UpdateClan(int clanId, const ClanRequest& request, const Reply<ClanResponse>& reply) const {
  Api(client).UpdateClanAsync(request, AppId(), clanId, reply);
}

void ClanHelper::GetClanMember(int clanId, const std::string& userId,
                               const Reply<ClanMemberResponse>& reply) const {
  Api(client).GetClanMemberAsync(AppId(), clanId, userId, reply);
}

void ClanHelper::RemoveClanMember(int clanId, const std::string& userId,
                                  const Reply<ClanMemberResponse>& reply) const {
  Api(client).RemoveClanMemberAsync(AppId(), clanId, userId, reply);
}

// The user id travels in the body, the club id as a parameter; the two optional parameters are not
// used.
void ClanHelper::AddClanMember(int clanId, const std::string& userId,
                               const Reply<ClanMemberResponse>& reply) const {
  AddClanMemberRequest body;
  body.userId = userId;
  Api(client).AddMemberToClanAsync(body, AppId(), clanId, std::nullopt, std::nullopt, reply);
}

// Joining is adding oneself, so both paths send the same request and get the same kind of reply.
void ClanHelper::JoinAClan(int clanId, const Reply<ClanMemberResponse>& reply) const {
  AddClanMember(clanId, Me(), reply);
}

// The type goes as its integer value, which makes the enumerators' numbers part of the protocol:
// renumbering them would assign other roles.
void ClanHelper::UpdateClanMemberType(int clanId, const std::string& userId, ClanMemberType type,
                                      const Reply<ClanMemberResponse>& reply) const {
  SingleIntUpdate body;
  body.value = static_cast<int>(type);
  Api(client).UpdateClanMemberTypeAsync(body, AppId(), clanId, userId, reply);
}

// Uses the same single-number body as the type update, with the phase sent unchanged and without a
// range check.
void ClanHelper::UpdateClanMemberPhase(int clanId, const std::string& userId, int phase,
                                       const Reply<ClanMemberResponse>& reply) const {
  SingleIntUpdate body;
  body.value = phase;
  Api(client).UpdateClanMemberPhaseAsync(body, AppId(), clanId, userId, reply);
}

// An empty schema or field list means "not given" and is dropped from the call.
void ClanHelper::GetClanJoinRequests(int clanId, const std::string& schema, const std::string& fields,
                                     const Reply<ClanJoinRequestListResponse>& reply) const {
  Api(client).GetClanJoinRequestsAsync(AppId(), clanId, schema.empty() ? Text() : Text(schema),
                                       fields.empty() ? Text() : Text(fields), reply);
}

// With `extend` the parameter is "1"; without it, it is absent rather than "0".
void ClanHelper::GetUserClanJoinRequests(bool extend, const Reply<ClanJoinRequestListResponse>& reply) const {
  Api(client).GetUserClanJoinRequestsAsync(AppId(), Me(), extend ? Text("1") : Text(), reply);
}

void ClanHelper::SendClanJoinRequest(int clanId, const Reply<ClanJoinRequestResponse>& reply) const {
  ClanJoinRequestRequest body;
  body.userId = Me();
  Api(client).SendJoinRequestToClanAsync(body, AppId(), clanId, std::nullopt, std::nullopt, reply);
}

// The status goes by its enumerator name, not its number, so here renaming an enumerator changes
// the request.
void ClanHelper::UpdateClanJoinRequest(int clanId, int requestId, ClanJoinRequestResponseStatus status,
                                       const Reply<ClanJoinRequestResponse>& reply) const {
  ClanJoinRequestPatchRequest body;
  body.status = engine::EnumName(status);
  Api(client).UpdateJoinRequestToClanAsync(body, AppId(), clanId, requestId, reply);
}

// Takes the club id as text and passes owner, callback and error handler separately, as this call
// has no reply object.
void ClanHelper::TouchClan(const std::string& clanId, engine::Owner owner, engine::Action<> callback,
                           NimbCore::ErrorCallback error) const {
  Api(client).TouchClan(AppId(), clanId, owner, std::move(callback), std::move(error));
}

}  // namespace quimbrell
