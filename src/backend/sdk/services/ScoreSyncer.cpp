#include "backend/sdk/services/ScoreSyncer.h"

#include "backend/sdk/client/NimbCoreClient.h"

namespace NimbCore {
namespace {

using namespace Core::Model;

Reply<ScoreList> Listing(const Reply<ScoreSyncer::Scores>& reply) {
  return Converted<ScoreList>(
      reply, [](const ScoreList& list) { return list.scores.value_or(ScoreSyncer::Scores()); });
}

}  // namespace

void ScoreSyncer::GetScoresAsync(const Reply<Scores>& reply) const {
  client->scoresApi.GetUserScoresAsync(AppId(), Me(), Listing(reply));
}

void ScoreSyncer::GetScoreByLeaderboardAsync(const std::string& leaderboardId,
                                             const Reply<Scores>& reply) const {
  GetScoresByIdAsync(leaderboardId, {Me()}, reply);
}

void ScoreSyncer::SetScoreAsync(const std::string& leaderboardId, int score, const std::string& tag,
                                const Reply<bool>& reply) const {
  const auto wasUpdated = [](const ScoreUpdateResult& result) { return result.updated.value_or(false); };
  client->scoresApi.SetScoreAsync(AppId(), Me(), leaderboardId, ScoreRequest{.score = score, .tag = tag},
                                  Converted<ScoreUpdateResult>(reply, wasUpdated));
}

void ScoreSyncer::GetScoresByIdAsync(const std::string& leaderboardId, const Texts& userIds,
                                     const Reply<Scores>& reply) const {
  client->scoresApi.GetScoresAsync(AppId(), Me(), leaderboardId, Joined(userIds), Listing(reply));
}

void ScoreSyncer::GetScoresByListAsync(const std::string& leaderboardId, const std::string& listId,
                                       const Reply<Scores>& reply) const {
  client->scoresApi.GetListLeaderboardScoresAsync(AppId(), Me(), listId, leaderboardId, Listing(reply));
}

void ScoreSyncer::GetFriendsScoresAsync(const std::string& leaderboardId, const Reply<Scores>& reply) const {
  GetScoresByListAsync(leaderboardId, "friends", reply);
}

}  // namespace NimbCore
