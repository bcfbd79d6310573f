#include "backend/sdk/client/NimbCoreClient.h"

#include "backend/sdk/transport/RestClient.h"
#include "host/Device.h"

namespace NimbCore {

using namespace Core::Model;

NimbCoreClient::NimbCoreClient(NimbConfig settings, std::string identity)
    : config(std::move(settings)),
      tokReq{
          .client_id = config.clientId, .client_secret = config.clientSecret, .token_type = config.tokenType},
      uvid(std::move(identity)),
      client(std::make_shared<NimbApiClient>(config.endPoint, config.backUpEndPoint)),
      analysis(std::make_shared<NimbApiClient>(config.analysis)),
      payment(std::make_shared<NimbApiClient>(config.payment)),
      brocker(std::make_shared<NimbApiClient>(config.brocker)) {}

void NimbCoreClient::LoginOrRegister(const std::string& identity, const std::string& channel,
                                     const Reply<UserCreateResponse>& reply) {
  const host::DeviceFacts& device = host::Device::Get().Facts();
  const UserRequest body{
      .uvid = identity, .deviceModel = device.model, .deviceName = device.name, .channel = channel};
  usersApi.LoginOrRegister(body, reply.owner, reply.callback, reply.error.value_or(nullptr));
}

void NimbCoreClient::UpdataUserAllData(const std::string& identity, const std::string& allData) {
  usersApi.UpdataUserAllData(UserAllDataUpdate{.uvid = identity, .all_data = allData});
}

void NimbCoreClient::UpdateUserInfo(const std::string& identity, const std::string& key,
                                    const std::string& value) {
  usersApi.UpdataUserData(UserDataUpdate{.uvid = identity, .key = key, .value = value});
}

void NimbCoreClient::sendBatchAsync(engine::Owner owner, engine::Action<> completion, NimbCoreClients which,
                                    ErrorCallback onError) {
  Select(which).sendBatch(owner, std::move(completion), std::move(onError));
}

void NimbCoreClient::DisposeRequests() {
  for (const auto& service : {client, analysis, payment, brocker}) service->restClient->DisposeAll();
}

NimbApiClient& NimbCoreClient::Select(NimbCoreClients which) const {
  switch (which) {
    case NimbCoreClients::Core:
      return *client;
    case NimbCoreClients::Analytics:
      return *analysis;
    case NimbCoreClients::Payment:
      return *payment;
    case NimbCoreClients::Broker:
      return *brocker;
  }
  throw engine::Error("Unsupported CLient");
}

}  // namespace NimbCore
