/*
 * Turns each score, season and league call into one HTTP request, built as a chain: verb and route
 * first, then path values, query values or a body, and Send with the caller's reply at the end.
 * Path gets bare values without names, so their order must be that of the placeholders in the
 * route. No method here stores anything in its object.
 */
#include "backend/api/endpoints/LeagueEndpoints.h"

#include "backend/api/client/Operation.h"

namespace Core::Api {

// SetScoreAsync uses the same route, and the verb tells reading from writing. There is no Require
// for uids, so this method doesn't insist on it.
void ScoresApi::GetScoresAsync(Text appID, Text userID, Text leaderboardID, Text uids,
                               const Reply<Model::ScoreList>& reply) {
  Get("GetScores", "/apps/{appID}/users/{userID}/leaderboards/{leaderboardID}/scores")
      .Path(appID, userID, leaderboardID)
      .Query("uids", uids)
      .Send(reply);
}

void ScoresApi::SetScoreAsync(Text appID, Text userID, Text leaderboardID, Body<Model::ScoreRequest> body,
                              const Reply<Model::ScoreUpdateResult>& reply) {
  Post("SetScore", "/apps/{appID}/users/{userID}/leaderboards/{leaderboardID}/scores")
      .Path(appID, userID, leaderboardID)
      .OptionalBody(body)
      .Send(reply);
}

void ScoresApi::GetUserScoresAsync(Text appID, Text userID, const Reply<Model::ScoreList>& reply) {
  Get("GetUserScores", "/apps/{appID}/users/{userID}/scores").Path(appID, userID).Send(reply);
}

// Both listID and leaderboardID are Text, so passing them to Path in the wrong order would compile
// and ask for another resource.
void ScoresApi::GetListLeaderboardScoresAsync(Text appID, Text userID, Text listID, Text leaderboardID,
                                              const Reply<Model::ScoreList>& reply) {
  Get("GetListLeaderboardScores",
      "/apps/{appID}/users/{userID}/lists/{listID}/leaderboards/{leaderboardID}/scores")
      .Path(appID, userID, listID, leaderboardID)
      .Send(reply);
}

void SeasonApi::GetSeasonsAsync(Text appId, Long limit, Long offset, Text orderBy,
                                const Reply<Model::Seasons>& reply) {
  Get("GetSeasons", "/apps/{appId}/seasons")
      .Path(appId)
      .Query("_limit", limit)
      .Query("_offset", offset)
      .Query("_orderBy", orderBy)
      .Send(reply);
}

void SeasonApi::GetCurrentSeasonAsync(Text appId, const Reply<Model::Season>& reply) {
  Get("GetCurrentSeason", "/apps/{appId}/seasons/current").Path(appId).Send(reply);
}

void SeasonApi::GetNextSeasonAsync(Text appId, const Reply<Model::Season>& reply) {
  Get("GetNextSeason", "/apps/{appId}/seasons/next").Path(appId).Send(reply);
}

// The words current and next share their segment with the ids: with appId 7 and seasonId next this
// builds /apps/7/seasons/next, the very path of GetNextSeasonAsync.
void SeasonApi::GetSeasonAsync(Text appId, Text seasonId, const Reply<Model::Season>& reply) {
  Get("GetSeason", "/apps/{appId}/seasons/{seasonId}").Path(appId, seasonId).Send(reply);
}

void LeagueApi::GetLeaguesAsync(Text appId, Long limit, Long offset, Text orderBy,
                                const Reply<Model::Leagues>& reply) {
  Get("GetLeagues", "/apps/{appId}/leagues")
      .Path(appId)
      .Query("_limit", limit)
      .Query("_offset", offset)
      .Query("_orderBy", orderBy)
      .Send(reply);
}

void LeagueApi::GetLeagueAsync(Text appId, Text leagueId, const Reply<Model::League>& reply) {
  Get("GetLeague", "/apps/{appId}/leagues/{leagueId}").Path(appId, leagueId).Send(reply);
}

// League groups sit directly under the app in the route, not under a league, so no leagueId is
// needed.
void LeaguegroupApi::GetLeagueGroupAsync(Text appId, Text groupId, const Reply<Model::Group>& reply) {
  Get("GetLeagueGroup", "/apps/{appId}/league-groups/{groupId}").Path(appId, groupId).Send(reply);
}

}  // namespace Core::Api
