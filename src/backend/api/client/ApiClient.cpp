/*
 * Turns an ApiCall into a transport request, sends it and hands the outcome to the callback as a
 * Response. CallApiAsync keeps the call in a PendingCall, so that OnReply can send it again when
 * the reply says that the token has expired. CallApi takes the same path, but pumps the HTTP layer
 * until an answer arrives or time runs out. The static helpers convert arguments and bodies for
 * Operation.
 */
#include "backend/api/client/ApiClient.h"

#include <date/date.h>

#include <thread>

#include "backend/api/client/Configuration.h"
#include "backend/sdk/RoutineManager.h"
#include "backend/sdk/adaptors/Debugger.h"
#include "backend/sdk/adaptors/Json.h"
#include "backend/sdk/transport/Authenticators.h"
#include "backend/sdk/transport/RestClient.h"
#include "backend/sdk/transport/ServerStatusHandler.h"
#include "engine/base/Text.h"
#include "engine/crypto/Crypto.h"

namespace Core::Client {
namespace {

using namespace std::chrono_literals;
using NimbCore::ParameterType;
using NimbCore::ServerStatusHandler;

// Compared with the call's own count. A call started at 0 is sent again with 1, 2 and 3, so four
// times in all, before the limit is reached.
constexpr int MaxTokenRetries = 3;
constexpr auto BlockingLimit = 5s;

struct DenialBody {
  Text message;
  Text status;
  int code = 0;

  void Fields(engine::Archive& a) {
    a("message", message);
    a("status", status);
    a("code", code);
  }
};

// The message must match exactly, so any other 403 reaches the caller as an ordinary refusal. A
// body that cannot be read as this record counts as not expired.
bool SaysTokenExpired(const NimbCore::IRestResponse& reply) {
  if (reply.StatusCode() != 403) return false;
  try {
    return engine::FromJson<DenialBody>(reply.Content(), {.ignoreCase = true}).message ==
           "Access denied. Token expired.";
  } catch (const engine::RecordError&) {
    return false;
  }
}

// Visitor for ParameterToString. It has an overload for each alternative of Parameter, so that no
// value is converted to another type on the way.
struct ParameterText {
  std::string operator()(const std::string& text) const { return text; }
  std::string operator()(std::int64_t number) const { return std::to_string(number); }
  std::string operator()(double number) const { return engine::FormatNumber(number); }
  std::string operator()(bool flag) const { return flag ? "True" : "False"; }
  // {"a", "b"} gives a,b and, once escaped for the query, a%2Cb.
  std::string operator()(const std::vector<std::string>& texts) const {
    return fmt::format("{}", fmt::join(texts, ","));
  }
  // Rounding down to whole seconds keeps %T from printing a fraction: 03:04:05.9 gives 03:04:05Z.
  // The classic locale makes the text independent of the user's settings.
  std::string operator()(engine::DateTime time) const {
    return date::format(std::locale::classic(), "%F %TZ", std::chrono::floor<std::chrono::seconds>(time));
  }
};

}  // namespace

ApiClient::ApiClient(const std::string& basePath, const std::string&)
    : restClient(std::make_unique<NimbCore::RestClient>(basePath)) {}

// Defaulted here because the header only declares RestClient, and unique_ptr cannot delete an
// incomplete type.
ApiClient::~ApiClient() = default;

std::string ApiClient::basePath() const { return restClient->basePath; }

void ApiClient::SetBasePath(const std::string& basePath) { restClient->basePath = basePath; }

void ApiClient::CallApiAsync(ApiCall call, ResponseCallback callback, int retry) {
  // Works on a copy of the call. What authentication and X-Retry add stays out of the kept
  // original, and each re-send is authorized afresh.
  NimbCore::RestRequest request = BuildRequest(call, retry);
  auto onReply = [this, pending = PendingCall{std::move(call), std::move(callback), retry}](
                     const NimbCore::IRestResponse& reply) { OnReply(pending, reply); };
  // The handler holds a bare this, so the guard drops a reply that arrives after the client has
  // ended.
  restClient->realExecuteAsync(std::move(request), retry, engine::Guard(lifetime, std::move(onReply)));
}

NimbCore::RestRequest ApiClient::BuildRequest(ApiCall call, int retry) {
  NimbCore::RestRequest request(call.Path, call.Method);
  // Must come before the authenticator, which is given the query, body and headers as this hook
  // leaves them. X-Retry and the default headers are added later and are not passed to it.
  UpdateParamsForAuth(call);
  if (nimbAuthenticator) {
    request = nimbAuthenticator->authorize(std::move(request), basePath(), call.Path, call.Method,
                                           call.QueryParams, call.PostBody, call.HeaderParams);
  }
  if (retry > 0) call.HeaderParams["X-Retry"] = std::to_string(retry);

  for (const auto& [key, value] : defaultHeaderMap) request.AddHeader(key, value);
  for (const auto& [key, value] : call.HeaderParams) request.AddHeader(key, value);
  // Names and values are escaped here, so they must arrive raw; escaping twice would turn %20 into
  // %2520.
  for (const auto& [key, value] : call.QueryParams)
    request.AddQueryParameter(EscapeString(key), EscapeString(value));
  for (const auto& [key, value] : call.FormParams) request.AddParameter(key, value, ParameterType::GetOrPost);
  for (const auto& [key, path] : call.FileParams) request.AddFile(key, path);
  if (call.PostBody) request.AddParameter("application/json", *call.PostBody, ParameterType::RequestBody);
  return request;
}

// The try covers the callback too: an ApiException passes through unchanged, and any other
// std::exception leaves as an ApiException 500.
void ApiClient::OnReply(const PendingCall& pending, const NimbCore::IRestResponse& reply) try {
  // Comes before the check for a callback, so an expired token is dealt with even when nobody
  // waits for the result.
  if (SaysTokenExpired(reply) && RetryExpiredToken(pending)) return;
  if (!pending.callback) return;
  const int status = reply.StatusCode();
  pending.callback({.status = status < 400 ? "success" : "error", .data = reply.Content(), .code = status});
} catch (const ApiException&) {
  throw;
} catch (const std::exception& failure) {
  throw ApiException(500, fmt::format("Error at Response: {}", failure.what()));
}

// False when nobody will deal with it, so that the caller gets the refusal like any other.
bool ApiClient::RetryExpiredToken(const PendingCall& pending) {
  if (pending.retry >= MaxTokenRetries) {
    // With a subscriber the call ends here, and its callback never runs.
    if (!ServerStatusHandler::onTokenExpire.HasSubscribers()) return false;
    ServerStatusHandler::onTokenExpire.Fire();
    return true;
  }
  // Told before the wait, so that it knows of the expiry when the re-send asks it to authorize
  // again.
  if (nimbAuthenticator) nimbAuthenticator->AtExpired();
  // Doubles the variable part each time: counts 0, 1 and 2 wait 7, 9 and 13.
  const double delay = std::floor(std::exp2(pending.retry + 1)) + 5;
  // Copies pending, because the reference belongs to the reply handler, which need not last
  // through the wait.
  NimbCore::RoutineManager::Instance()->wait(delay, engine::Guard(lifetime, [this, pending] {
                                               CallApiAsync(pending.call, pending.callback,
                                                            pending.retry + 1);
                                             }));
  return true;
}

Model::Response ApiClient::CallApi(ApiCall call) {
  Model::Response stored;
  // Ends with this function, so a reply after the deadline cannot write to the local variable
  // stored.
  const engine::Lifetime waiting;
  CallApiAsync(std::move(call), engine::Guard(waiting, [&](const Model::Response& reply) { stored = reply; }),
               0);

  const auto deadline = std::chrono::steady_clock::now() + BlockingLimit;
  // OnReply sets a status on success and on error, so its presence marks the arrival.
  while (!stored.status && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
    engine::Http::Pump();
  }
  return stored;
}

void ApiClient::AddDefaultHeader(const std::string& key, const std::string& value) {
  // A duplicate throws and leaves the first value in place. To replace one, go through
  // GetDefaultHeader.
  if (!defaultHeaderMap.try_emplace(key, value).second)
    throw engine::Error("\"{}\" is already a default header", key);
}

// Works byte by byte: "a b/c" becomes a%20b%2Fc. The cast to an unsigned byte keeps bytes above
// 127 from being formatted as negative numbers.
std::string ApiClient::EscapeString(std::string_view text) {
  constexpr std::string_view unreserved =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
  std::string escaped;
  for (const char c : text) {
    escaped +=
        unreserved.find(c) != unreserved.npos ? std::string(1, c) : fmt::format("%{:02X}", std::uint8_t(c));
  }
  return escaped;
}

// An absent value and an empty string both give "", so callers that must tell them apart check for
// presence first, as Operation does.
std::string ApiClient::ParameterToString(const Parameter& value) {
  return value ? std::visit(ParameterText(), *value) : "";
}

std::string ApiClient::Base64Encode(std::string_view text) { return engine::crypto::ToBase64(text); }

// The two lookups are independent: prefix P and key K give "P K", a key alone gives "K", and
// neither gives "".
std::string ApiClient::GetApiKeyWithPrefix(const std::string& identifier) {
  const auto key = Configuration::apiKey.find(identifier);
  const auto prefix = Configuration::apiKeyPrefix.find(identifier);
  return (prefix == Configuration::apiKeyPrefix.end() ? "" : prefix->second + " ") +
         (key == Configuration::apiKey.end() ? "" : key->second);
}

Text ApiClient::Serialize(const engine::Json& body) {
  // Operation::Body relies on this to notice an absent argument.
  if (body.is_null()) return std::nullopt;
  try {
    return engine::PrintJson(body, engine::Formatting::Indented);
  } catch (const std::exception& failure) {
    throw ApiException(500, failure.what());
  }
}

engine::Json ApiClient::Deserialize(const Text& text) {
  return text ? NimbCore::Adaptors::Json::toObject(*text) : engine::Json();
}

void ApiClient::Deserialize(const Text& text, engine::Field result) {
  if (!text || text->empty() || text == "null") return;
  engine::Reader reader({.ignoreCase = true});
  result.type->read(result.value, engine::ParseJson(*text), reader);
}

void ApiClient::DefaultExceptionHandler(const ApiException& error) {
  NimbCore::Adaptors::Debugger::error("DefaultExceptionHandler", error.what());
  engine::Log::Info(fmt::format("ApiException {}: {}", error.ErrorCode, error.what()));
}

}  // namespace Core::Client
