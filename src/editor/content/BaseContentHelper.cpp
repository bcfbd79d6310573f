/*
 * Sends requests to the content server and hands the reply's text to the success or the error
 * callback by its status. GetRaw puts a read in the queue and ConsumeQueue starts it when a slot
 * is free; each reply frees its slot and starts the next read. Send bypasses both the queue and
 * the count of running requests.
 */
#include "editor/content/BaseContentHelper.h"

#include "backend/sdk/NimbConfig.h"

namespace Match3Editor {

namespace {

void Deliver(const NimbCore::IRestResponse& response, const BaseContentHelper::TextCallback& success,
             const BaseContentHelper::TextCallback& error) {
  const bool isSuccess = response.StatusCode() < 400;
  const BaseContentHelper::TextCallback& callback = isSuccess ? success : error;
  // A missing callback is allowed: a success then passes silently, while a refusal is at least
  // logged.
  if (!callback) {
    if (!isSuccess)
      engine::Log::Warning(
          fmt::format("The content server refused ({}): {}", response.StatusCode(), response.Content()));
    return;
  }
  callback(response.Content());
}

}  // namespace

namespace RestRequestExt {

std::string Escape(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    // isalnum is undefined for negative values, which a plain char may have for bytes above 127. A
    // blank becomes %20, and the two UTF-8 bytes of "é" become %C3%A9.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      escaped += c;
    } else {
      escaped += fmt::format("%{:02X}", byte);
    }
  }
  return escaped;
}

void AddQueryList(NimbCore::RestRequest& request, std::span<const std::string> queryList) {
  // Written as i + 1 < size, since size() - 1 would wrap around on an empty list.
  for (std::size_t i = 0; i + 1 < queryList.size(); i += 2) {
    request.AddQueryParameter(Escape(queryList[i]), Escape(queryList[i + 1]));
  }
}

}  // namespace RestRequestExt

BaseContentHelper::BaseContentHelper() : restClient(std::make_unique<NimbCore::RestClient>(BaseUrl())) {}

std::string BaseContentHelper::BaseUrl() {
  return baseUrlOverride.empty() ? NimbCore::NimbConfig::backendAddress : baseUrlOverride;
}

void BaseContentHelper::GetRaw(const std::string& path, TextCallback callback, TextCallback error,
                               std::span<const std::string> queryList) {
  NimbCore::RestRequest request(path, NimbCore::Method::GET);
  RestRequestExt::AddQueryList(request, queryList);
  _requestQueue.push_back({std::move(request), std::move(callback), std::move(error)});
  ConsumeQueue();
}

void BaseContentHelper::ConsumeQueue() {
  // Starts one request at most. That is enough, because each call follows one added item or one
  // freed slot.
  if (_runningRequestCount >= MaximumParallelRequest || _requestQueue.empty()) return;
  ++_runningRequestCount;
  // Set again for every request, so a changed baseUrlOverride takes effect without a new client.
  restClient->basePath = BaseUrl();
  // The item is moved out first, because pop_front destroys the element.
  QueueItem item = std::move(_requestQueue.front());
  _requestQueue.pop_front();
  restClient->ExecuteAsync(
      std::move(item.Request), engine::Guard(lifetime, [this, success = std::move(item.SuccessCallback),
                                                        error = std::move(item.ErrorCallback)](
                                                           const NimbCore::IRestResponse& response) {
        // An exception from a callback must not skip the lines below, or its slot would stay taken
        // and, after ten of them, no read would start.
        try {
          Deliver(response, success, error);
        } catch (...) {
          engine::Log::Exception(std::current_exception(), "a reply of the content server");
        }
        // The count must fall before ConsumeQueue looks at it: at 10 of 10 it would start nothing.
        --_runningRequestCount;
        ConsumeQueue();
      }));
}

void BaseContentHelper::Send(NimbCore::Method method, const std::string& path,
                             std::optional<std::string> body, TextCallback callback, TextCallback error,
                             std::span<const std::string> queryList, const std::string& key) {
  NimbCore::RestRequest request(path, method);
  RestRequestExt::AddQueryList(request, queryList);
  if (!key.empty()) request.request.headers.Set("Idempotency-Key", key);
  restClient->basePath = BaseUrl();
  if (body) {
    request.request.headers.Set("Content-Type", "application/json");
    request.request.body = std::move(body);
  }
  // Captures only the callbacks and not this, so the reply does not touch the helper.
  restClient->ExecuteAsync(std::move(request), [callback = std::move(callback), error = std::move(error)](
                                                   const NimbCore::IRestResponse& response) {
    Deliver(response, callback, error);
  });
}

}  // namespace Match3Editor
