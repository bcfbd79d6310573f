#include "backend/sdk/services/LeagueHelper.h"

#include "backend/sdk/client/NimbCoreClient.h"

namespace NimbCore {

using namespace Core::Model;

void LeagueHelper::GetLeagues(Long limit, Long offset, Text orderBy, const Reply<Leagues>& reply) {
  client->leagueApi.GetLeaguesAsync(AppId(), limit, offset, std::move(orderBy), Watched(reply));
}

void LeagueHelper::GetLeague(const std::string& leagueId, const Reply<League>& reply) {
  client->leagueApi.GetLeagueAsync(AppId(), leagueId, Watched(reply));
}

void LeagueHelper::GetSeasons(int limit, int offset, Text orderBy, const Reply<Seasons>& reply) {
  client->seasonApi.GetSeasonsAsync(AppId(), limit, offset, std::move(orderBy), Watched(reply));
}

void LeagueHelper::GetCurrentSeason(const Reply<Season>& reply) {
  client->seasonApi.GetCurrentSeasonAsync(AppId(), Watched(reply));
}

void LeagueHelper::GetNextSeason(const Reply<Season>& reply) {
  client->seasonApi.GetNextSeasonAsync(AppId(), Watched(reply));
}

void LeagueHelper::GetSeason(const std::string& seasonId, const Reply<Season>& reply) {
  client->seasonApi.GetSeasonAsync(AppId(), seasonId, Watched(reply));
}

void LeagueHelper::GetGroup(const std::string& groupId, const Reply<Group>& reply) {
  client->leaguegroupApi.GetLeagueGroupAsync(AppId(), groupId, Watched(reply));
}

}  // namespace NimbCore
