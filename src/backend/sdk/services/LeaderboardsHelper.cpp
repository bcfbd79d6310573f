/*
 * Translates leaderboard calls into requests to the client's leaderboard API, filling in the app's
 * id and, where the request takes it, the player's. It keeps no results: answers go to the
 * caller's reply. Only the list of leaderboards is checked on the way, and only leaving adds a log
 * of its own.
 */
#include "backend/sdk/services/LeaderboardsHelper.h"

#include "backend/sdk/adaptors/Debugger.h"
#include "backend/sdk/client/NimbCoreClient.h"

namespace NimbCore {

using namespace Core::Model;

void LeaderboardsHelper::GetLeaderboardsAsync(Text name, Text status,
                                              const Reply<LeaderboardList>& reply) const {
  // Turns a missing list into an error, so that success handlers such as the one in
  // InitNewCommunity can dereference it without a check. An empty list still passes.
  const auto requireList = [](const LeaderboardList& list) {
    if (!list.leaderboards) throw ApiException(499, "leaderboardList is null");
    return list;
  };
  // The API takes the status before the name, the reverse of this method's own order. Both are
  // Text, so a swap would compile unnoticed.
  client->leaderboardApi.GetLeaderboardListAsync(AppId(), Me(), std::move(status), std::move(name),
                                                 Converted<LeaderboardList>(reply, requireList));
}

void LeaderboardsHelper::GetLeaderboardsMembersAsync(const std::string& leaderboardId,
                                                     const Reply<std::vector<Member>>& reply) const {
  client->leaderboardApi.GetLeaderboardsMembersBatchAsync(AppId(), leaderboardId, std::nullopt, reply);
}

void LeaderboardsHelper::GetFromLeaderboardAsync(const std::string& leaderboardId,
                                                 const LeaderboardSelection& selection,
                                                 const Reply<TextMap>& reply) const {
  using std::to_string;
  // The arguments go by position and the numbers as text, with high ahead of low, so a mix-up
  // would not be caught by the compiler. A selection with low 1, high 10 and count 5 sends "10",
  // "1", the time span and then "5".
  client->leaderboardApi.GetLeaderboardsMembersAsync(
      AppId(), Me(), leaderboardId, engine::EnumName(selection.algorithm), to_string(selection.high),
      to_string(selection.low), to_string(selection.timeSpan), std::nullopt, to_string(selection.count),
      std::nullopt, reply);
}

void LeaderboardsHelper::GetFromLeaderboardAsync(const std::string& leaderboardId, const std::string& userId,
                                                 const Reply<Member>& reply) const {
  client->leaderboardApi.GetMemberInfoAsync(AppId(), Me(), leaderboardId, userId, reply);
}

void LeaderboardsHelper::VoteLeaderboardMemberAsync(const std::string& leaderboardId,
                                                    const std::string& userId, int points,
                                                    const JsonObject& tag, const Reply<Member>& reply) const {
  // A null tag becomes no tag at all instead of the text "null"; an empty object is still sent as
  // JSON.
  const VoteLeaderboardRequest vote{.points = points,
                                    .tag = tag.is_null() ? Text() : Adaptors::Json::toJson(tag)};
  client->leaderboardApi.VoteMemberAsync(AppId(), Me(), leaderboardId, userId, vote, reply);
}

void LeaderboardsHelper::JoinToLeaderboardAsync(const std::string& leaderboardId, int points,
                                                const std::string& tag,
                                                const Reply<std::string>& reply) const {
  client->leaderboardApi.JoinLeaderboardAsync(AppId(), Me(), leaderboardId,
                                              JoinLeaderboardRequest{.points = points, .tag = tag}, reply);
}

void LeaderboardsHelper::UpdateLeaderboardsMemberAsync(const std::string& leaderboardId, int points,
                                                       const std::string& tag,
                                                       const Reply<Member>& reply) const {
  // Here the player's id follows the leaderboard's, unlike in the other requests. It is also the
  // member being updated, so this changes the player's own entry; VoteLeaderboardMemberAsync takes
  // a separate user id.
  client->leaderboardApi.UpdateLeaderboardsMemberAsync(
      AppId(), leaderboardId, Me(), VoteLeaderboardRequest{.points = points, .tag = tag}, reply);
}

void LeaderboardsHelper::LeaveLeaderboardAsync(const std::string& leaderboardId,
                                               const Reply<std::string>& reply) const {
  // Puts the name of the call in the log, as the exception's text alone need not tell which
  // request failed.
  const auto log = [](const ApiException& error) {
    Adaptors::Debugger::error("LeaveLeaderboardAsync", error.what());
  };
  client->leaderboardApi.DeleteMemberAsync(AppId(), Me(), leaderboardId, OnError(reply, log));
}

}  // namespace NimbCore
