#pragma once

#include "backend/api/model/EventRecords.h"
#include "backend/sdk/TextMap.h"
#include "backend/sdk/client/BackendService.h"

namespace NimbCore {

ENGINE_ENUM(LeaderboardPickAlgorithm, scoreRange, rankRange, random, range, rankRangeByMe);

// Which members of a leaderboard to pick.
struct LeaderboardSelection {
  LeaderboardPickAlgorithm algorithm = LeaderboardPickAlgorithm::rankRange;
  int count = 0;
  int low = 0;
  int high = 0;
  int timeSpan = 0;  // seconds
};

// Leaderboards and their members.
class LeaderboardsHelper : public BackendService {
 public:
  using Member = Core::Model::UserLeaderBoard;
  using BackendService::BackendService;

  // The current player's. An answer without a list is error 499.
  void GetLeaderboardsAsync(Core::Model::Text name, Core::Model::Text status,
                            const Reply<Core::Model::LeaderboardList>& reply) const;

  void GetLeaderboardsMembersAsync(const std::string& leaderboardId,
                                   const Reply<std::vector<Member>>& reply) const;
  // The JSON texts of the members, by user id.
  void GetFromLeaderboardAsync(const std::string& leaderboardId, const LeaderboardSelection& selection,
                               const Reply<TextMap>& reply) const;
  void GetFromLeaderboardAsync(const std::string& leaderboardId, const std::string& userId,
                               const Reply<Member>& reply) const;
  // Adds to a member's score.
  void VoteLeaderboardMemberAsync(const std::string& leaderboardId, const std::string& userId, int points,
                                  const JsonObject& tag, const Reply<Member>& reply) const;

  // The current player's own entry. A failure to leave is only logged.
  void JoinToLeaderboardAsync(const std::string& leaderboardId, int points, const std::string& tag,
                              const Reply<std::string>& reply) const;
  void UpdateLeaderboardsMemberAsync(const std::string& leaderboardId, int points, const std::string& tag,
                                     const Reply<Member>& reply) const;
  void LeaveLeaderboardAsync(const std::string& leaderboardId, const Reply<std::string>& reply) const;
};

}  // namespace NimbCore
