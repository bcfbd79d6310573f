#pragma once

#include "backend/api/model/LeagueRecords.h"
#include "backend/sdk/client/BackendService.h"

namespace NimbCore {

// Scores that are stored on leaderboards.
class ScoreSyncer : public BackendService {
 public:
  using Scores = std::vector<Core::Model::ScoreResponse>;
  using BackendService::BackendService;

  // The current player's.
  void GetScoresAsync(const Reply<Scores>& reply) const;
  void GetScoreByLeaderboardAsync(const std::string& leaderboardId, const Reply<Scores>& reply) const;
  // Answers whether the stored score changed.
  void SetScoreAsync(const std::string& leaderboardId, int score, const std::string& tag,
                     const Reply<bool>& reply) const;

  void GetScoresByIdAsync(const std::string& leaderboardId, const Texts& userIds,
                          const Reply<Scores>& reply) const;
  void GetScoresByListAsync(const std::string& leaderboardId, const std::string& listId,
                            const Reply<Scores>& reply) const;
  void GetFriendsScoresAsync(const std::string& leaderboardId, const Reply<Scores>& reply) const;
};

}  // namespace NimbCore
