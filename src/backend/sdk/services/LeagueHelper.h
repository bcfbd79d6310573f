#pragma once

#include "backend/api/model/LeagueRecords.h"
#include "backend/sdk/services/WatchedService.h"

namespace NimbCore {

// Leagues, their seasons and their groups.
class LeagueHelper : public WatchedService {
 public:
  using Season = Core::Model::Season;
  using WatchedService::WatchedService;

  void GetLeagues(Core::Model::Long limit, Core::Model::Long offset, Core::Model::Text orderBy,
                  const Reply<Core::Model::Leagues>& reply);
  void GetLeague(const std::string& leagueId, const Reply<Core::Model::League>& reply);

  void GetSeasons(int limit, int offset, Core::Model::Text orderBy, const Reply<Core::Model::Seasons>& reply);
  void GetCurrentSeason(const Reply<Season>& reply);
  void GetNextSeason(const Reply<Season>& reply);
  void GetSeason(const std::string& seasonId, const Reply<Season>& reply);

  void GetGroup(const std::string& groupId, const Reply<Core::Model::Group>& reply);
};

}  // namespace NimbCore
