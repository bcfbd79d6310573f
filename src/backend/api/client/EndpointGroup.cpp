/*
 * Starts an Operation on the group's client for each HTTP method. The helpers all lead to Begin,
 * which asks the virtual StartingRetry and QuotesBatchMessage on each call, so a derived group
 * changes its conduct by overriding them. Nothing is sent until the returned operation is told to
 * send.
 */
#include "backend/api/client/EndpointGroup.h"

#include "backend/api/client/Configuration.h"
#include "backend/api/client/Operation.h"

namespace Core::Api {

using Client::Operation;
using NimbCore::Method;

// The test reads the parameter, which hides the member of the same name.
EndpointGroup::EndpointGroup(std::shared_ptr<Client::ApiClient> apiClient)
    : apiClient(apiClient ? std::move(apiClient) : Client::Configuration::apiClient()) {}

EndpointGroup::EndpointGroup(const std::string& basePath)
    : apiClient(std::make_shared<Client::ApiClient>(basePath)) {}

std::string EndpointGroup::GetBasePath() const { return apiClient->basePath(); }

void EndpointGroup::SetBasePath(const std::string& basePath) { apiClient->SetBasePath(basePath); }

Operation EndpointGroup::Get(std::string name, std::string path) const {
  return Begin(Method::GET, std::move(name), std::move(path));
}

Operation EndpointGroup::Put(std::string name, std::string path) const {
  return Begin(Method::PUT, std::move(name), std::move(path));
}

Operation EndpointGroup::Post(std::string name, std::string path) const {
  return Begin(Method::POST, std::move(name), std::move(path));
}

Operation EndpointGroup::Patch(std::string name, std::string path) const {
  return Begin(Method::PATCH, std::move(name), std::move(path));
}

Operation EndpointGroup::Delete(std::string name, std::string path) const {
  return Begin(Method::DELETE, std::move(name), std::move(path));
}

Operation EndpointGroup::Begin(Method method, std::string name, std::string path) const {
  const auto errorText =
      QuotesBatchMessage() ? Operation::ErrorText::BatchMessage : Operation::ErrorText::Body;
  // The operation shares ownership of the client, so it does not depend on the group staying
  // alive. The path still holds its placeholders here.
  return {apiClient, {StartingRetry(), errorText}, method, std::move(name), std::move(path)};
}

}  // namespace Core::Api
