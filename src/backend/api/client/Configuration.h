#pragma once

#include <map>
#include <memory>
#include <string>

namespace Core::Client {

class ApiClient;

// The process-wide defaults of the REST client.
struct Configuration {
  // The client of a group that is given none. Its address names no real server.
  static std::shared_ptr<ApiClient> apiClient();

  static inline std::map<std::string, std::string> apiKey;
  static inline std::map<std::string, std::string> apiKeyPrefix;
  static inline std::string username;
  static inline std::string password;
};

}  // namespace Core::Client
