#pragma once

#include <optional>
#include <string>

#include "engine/net/Http.h"

namespace engine {
class Archive;
}

namespace Core::Client {

struct ErrorData {
  std::optional<std::string> code;  // such as "clan-is-full"

  void Fields(engine::Archive& a);
};

// The error of every backend call.
class ApiException : public engine::RequestError {
 public:
  ApiException() : RequestError("The backend call failed.") {}
  ApiException(int errorCode, const std::string& message, std::optional<std::string> errorContent = {});

  // The reply's status; 599 without a reply, 400 for a missing argument, 500 when writing or reading failed.
  int ErrorCode = 0;
  std::optional<std::string> ErrorContent;     // the reply's body
  std::optional<Client::ErrorData> ErrorData;  // absent only in a default-made one
};

}  // namespace Core::Client
