#include "backend/api/client/Configuration.h"

#include "backend/api/client/ApiClient.h"

namespace Core::Client {

std::shared_ptr<ApiClient> Configuration::apiClient() {
  // Weak, so that it ends with the last group and not after the engine has gone.
  static std::weak_ptr<ApiClient> shared;
  std::shared_ptr<ApiClient> client = shared.lock();
  if (!client) shared = client = std::make_shared<ApiClient>("https://backend.invalid");
  return client;
}

}  // namespace Core::Client
