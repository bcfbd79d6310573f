#include "backend/sdk/transport/RestClient.h"

#include "backend/sdk/RoutineManager.h"
#include "backend/sdk/Timestamp.h"
#include "backend/sdk/adaptors/Debugger.h"
#include "backend/sdk/transport/Secrets.h"
#include "backend/sdk/transport/ServerStatusHandler.h"
#include "engine/base/Text.h"
#include "engine/crypto/Uuid.h"
#include "engine/net/Http.h"
#include "host/Device.h"

namespace NimbCore {
namespace {

using Adaptors::Debugger;
using engine::HttpResponse;

constexpr int maxResends = 5;
constexpr int firstServerError = 500;
constexpr std::int64_t lastValidTime = 253'402'300'799;  // the end of the year 9999

class RestResponse : public IRestResponse {
 public:
  explicit RestResponse(const HttpResponse& response) : response(response) {}

  const std::string& Content() const override { return response.body; }
  int StatusCode() const override { return response.status; }

 private:
  const HttpResponse& response;
};

std::string UserAgent() {
  const host::DeviceFacts& device = host::Device::Get().Facts();
  return fmt::format("NimbCore/0.0.1 ({}/{}; C++/{}; {})", device.systemName, device.systemVersion,
                     __cplusplus, engine::Http::LibraryVersion());
}

std::string NewRequestId() { return engine::ToUpper(engine::Uuid::New()); }

void FeedServerClock(const HttpResponse& response, std::int64_t requestTime) {
  // An answer that took this long tells a time that has passed; it is still better than none.
  const bool isStale = std::abs(Timestamp::GetLocalTime() - requestTime) > engine::Http::Timeout();
  if (isStale && Timestamp::GetEnterTimeInSeconds() != 0) return;

  const auto header = response.headers.First("x-timestamp");
  if (!header) return;
  const auto time = engine::ParseNumber<std::int64_t>(*header);
  if (!time || *time < 0 || *time > lastValidTime)
    throw engine::Error("x-timestamp is not a time: {}", *header);
  Timestamp::UpdateServerTime(*time);
}

}  // namespace

struct RestClient::Call {
  void OnAnswer(const HttpResponse& response) {
    try {
      FeedServerClock(response, requestTime);
      ServerStatusHandler::onConnectionSuccess.Fire();
      Deliver(response);
    } catch (const std::exception& error) {
      LogFailure(response, fmt::format(" e: {}", error.what()));
      Deliver(response);
      throw;
    }
  }

  void OnServerError(const HttpResponse& response) {
    LogFailure(response);
    Deliver(response);
  }

  void OnNoAnswer() {
    if (retry >= 1) ServerStatusHandler::onConnectionLoss.Fire();
    Debugger::error("Rest Error", "Timeout");
    Deliver({.status = noAnswerStatus});
  }

  // Does nothing the second time.
  void Deliver(const HttpResponse& response) { engine::CallOnce(callback, RestResponse(response)); }

  void LogFailure(const HttpResponse& response, std::string_view cause = "") const {
    Debugger::error("Rest Error", MaskSecrets(fmt::format("Method: {} Request: {} Data: {} Response: {}{}",
                                                          engine::HttpMethodName(request.method), request.url,
                                                          request.body.value_or(""), response.body, cause)));
  }

  std::string id;
  engine::HttpRequest request;
  std::int64_t requestTime = 0;
  int retry = 0;
  Callback callback;
  engine::Lifetime lifetime;
};

void RestClient::ExecuteAsync(RestRequest request, Callback callback) {
  realExecuteAsync(std::move(request), 0, std::move(callback));
}

void RestClient::realExecuteAsync(RestRequest request, int retry, Callback callback) {
  const auto call = std::make_shared<Call>(NewRequestId(), std::move(request.request),
                                           Timestamp::GetLocalTime(), retry, std::move(callback));
  call->request.url = getUri(call->request.url);
  call->request.headers.Add("User-Agent", UserAgent());
  call->request.headers.Add("X-Request-ID", call->id);
  activeRequests[call->id] = call;
  Send(*call);
}

void RestClient::Send(Call& call) {
  engine::Http::Send(call.request, call.lifetime,
                     [this, &call](const HttpResponse& response) { OnFinished(call, response); });
}

void RestClient::Resend(Call& call) {
  ++call.retry;
  Debugger::error("realExecuteAsync", MaskSecrets(fmt::format("Retry:{} on: {} Request-ID: {}", call.retry,
                                                              call.request.url, call.id)));
  call.request.headers.Add("X-Retry", std::to_string(call.retry));
  Send(call);
}

void RestClient::OnFinished(Call& call, const HttpResponse& response) {
  const bool isSettled = response.IsAnswered() && response.status < firstServerError;
  if (!isSettled && call.retry >= 0 && call.retry < maxResends) {
    return RoutineManager::Instance()->wait(1 << call.retry,
                                            engine::Guard(call.lifetime, [this, &call] { Resend(call); }));
  }

  // Taken out first, because a listener or the callback may dispose of this client.
  const auto finished = activeRequests.extract(call.id);
  if (isSettled) return call.OnAnswer(response);
  response.IsAnswered() ? call.OnServerError(response) : call.OnNoAnswer();
}

}  // namespace NimbCore
