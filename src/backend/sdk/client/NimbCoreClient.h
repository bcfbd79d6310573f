#pragma once

#include "backend/api/endpoints/AppEndpoints.h"
#include "backend/api/endpoints/ClanEndpoints.h"
#include "backend/api/endpoints/CounterEndpoints.h"
#include "backend/api/endpoints/DataEndpoints.h"
#include "backend/api/endpoints/EventEndpoints.h"
#include "backend/api/endpoints/LeagueEndpoints.h"
#include "backend/api/endpoints/LogEndpoints.h"
#include "backend/api/endpoints/PaymentEndpoints.h"
#include "backend/api/endpoints/SocialEndpoints.h"
#include "backend/api/endpoints/UserEndpoints.h"
#include "backend/sdk/NimbConfig.h"
#include "backend/sdk/client/NimbApiClient.h"
#include "engine/base/Ref.h"

namespace NimbCore {

enum class NimbCoreClients { Core, Analytics, Payment, Broker };
enum class UserType { Default, Player, Tester, Staff };

// Everything that talks to the backend: a client for each service, and the endpoint groups on them.
class NimbCoreClient : public engine::Object {
 public:
  NimbCoreClient(NimbConfig settings, std::string identity);

  // A failure is reported only when the reply asks for it.
  void LoginOrRegister(const std::string& identity, const std::string& channel,
                       const Reply<Core::Model::UserCreateResponse>& reply);
  void UpdataUserAllData(const std::string& identity, const std::string& allData);
  void UpdateUserInfo(const std::string& identity, const std::string& key, const std::string& value);

  // See NimbApiClient.
  void startBatch(NimbCoreClients which = NimbCoreClients::Core) { Select(which).startBatch(); }
  void sendBatch(NimbCoreClients which = NimbCoreClients::Core) { Select(which).sendBatch(); }
  void sendBatchAsync(engine::Owner owner, engine::Action<> completion,
                      NimbCoreClients which = NimbCoreClients::Core, ErrorCallback onError = {});
  double averageResponseTime(NimbCoreClients which) const { return Select(which).getAverageResponseTime(); }
  int requestCount(NimbCoreClients which) const { return Select(which).getRequestCount(); }

  void DisposeRequests();

  const NimbConfig config;
  const Core::Model::TokenRequest tokReq;
  const UserType Type = UserType::Default;
  const std::string uvid;  // the login identity
  std::string appuid;      // the backend's id for the player, from login on

  const std::shared_ptr<NimbApiClient> client;
  const std::shared_ptr<NimbApiClient> analysis;
  const std::shared_ptr<NimbApiClient> payment;
  const std::shared_ptr<NimbApiClient> brocker;

  Core::Api::HealthApi healthApi{client};
  Core::Api::UsersApi usersApi{client};
  Core::Api::MessagesApi messagesApi{client};
  Core::Api::DataApi dataApi{client};
  Core::Api::ListsApi listsApi{client};
  Core::Api::AppsApi appsApi{client};
  Core::Api::BatchApi batchApi{client};
  Core::Api::ScoresApi scoresApi{client};
  Core::Api::TmpdataApi tmpdataApi{client};
  Core::Api::AnalysisApi analysisApi{client};
  Core::Api::LeaderboardApi leaderboardApi{client};
  Core::Api::EventApi eventApi{client};
  Core::Api::ClanApi clanApi{client, 0};
  Core::Api::ClanMemberCounterRequestsApi clanMemberCounterRequestsApi{client};
  Core::Api::ClanCounterRequestsApi clanCounterRequestsApi{client};
  Core::Api::ClanLabeledCounterRequestsApi clanLabeledCounterRequestsApi{client};
  Core::Api::LeagueApi leagueApi{client};
  Core::Api::LeaguegroupApi leaguegroupApi{client};
  Core::Api::SeasonApi seasonApi{client};
  Core::Api::LogApi logApi{analysis};
  Core::Api::PaymentApi paymentApi{payment};

 private:
  NimbApiClient& Select(NimbCoreClients which) const;
};

}  // namespace NimbCore
