#include "backend/sdk/client/BackendService.h"

#include "backend/sdk/client/NimbCoreClient.h"

namespace NimbCore {

BackendService::BackendService(NimbCoreClient& client) : client(&client) {}

const std::string& BackendService::AppId() const { return client->config.appId; }

const std::string& BackendService::Me() const { return client->appuid; }

std::string BackendService::Joined(const Texts& texts) { return fmt::to_string(fmt::join(texts, ",")); }

}  // namespace NimbCore
