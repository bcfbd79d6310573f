/*
 * Derives an error code from the body of a failed call, so that callers can tell refusals apart.
 * DataOf tries two JSON shapes and falls back to the raw text; without a body, the message serves
 * as the code.
 */
#include "backend/api/client/ApiException.h"

#include "backend/api/model/Record.h"

namespace Core::Client {
namespace {

using Model::Text;

struct ErrorBody {
  Text status;
  Text message;
  int code = 0;
  std::optional<ErrorData> error;

  void Fields(engine::Archive& a) {
    a("status", status);
    a("message", message);
    a("code", code);
    a("error", error);
  }
};

struct AuthErrorData {
  Text error;
  Text error_description;

  void Fields(engine::Archive& a) {
    a("error", error);
    a("error_description", error_description);
  }
};

// Nullopt means unreadable. An empty text or "null" gives a record of defaults instead.
template <class Shape>
std::optional<Shape> TryRead(const std::string& text) {
  try {
    return text.empty() || text == "null" ? Shape() : engine::FromJson<Shape>(text, {.ignoreCase = true});
  } catch (const engine::RecordError&) {
    return std::nullopt;
  }
}

// {"error":{"code":"clan-is-full"}} matches the first shape. An empty body ends at the second,
// with no code.
ErrorData DataOf(const std::string& content) {
  if (const auto body = TryRead<ErrorBody>(content); body && body->error) return *body->error;
  if (const auto body = TryRead<AuthErrorData>(content)) return {body->error};
  return {content};
}

}  // namespace

void ErrorData::Fields(engine::Archive& a) { a("code", code); }

// The "{}" keeps braces in the message from being taken as placeholders. ErrorContent must stay
// declared before ErrorData, which is built from it.
ApiException::ApiException(int errorCode, const std::string& message, std::optional<std::string> errorContent)
    : RequestError("{}", message),
      ErrorCode(errorCode),
      ErrorContent(std::move(errorContent)),
      ErrorData(ErrorContent ? DataOf(*ErrorContent) : Client::ErrorData{message}) {}

}  // namespace Core::Client
