#pragma once

#include <map>
#include <memory>
#include <string>

#include "backend/sdk/transport/RestRequest.h"
#include "engine/signals/Event.h"

namespace NimbCore {

struct IRestResponse {
  virtual ~IRestResponse() = default;
  virtual const std::string& Content() const = 0;
  virtual int StatusCode() const = 0;
};

// The transport under every backend call. It sends again, after 1, 2, 4, 8 and 16 seconds, what got no answer
// or a server error; sets the server clock; and tells ServerStatusHandler. Its requests end with it.
class RestClient {
 public:
  using Callback = engine::Action<const IRestResponse&>;

  // The status that the caller gets when the backend never answered.
  static constexpr int noAnswerStatus = 599;

  explicit RestClient(std::string basePath) : basePath(std::move(basePath)) {}
  RestClient(const RestClient&) = delete;

  void ExecuteAsync(RestRequest request, Callback callback);
  // `retry` is how many re-sends count as spent. With -1 there are none, and no loss is reported.
  // The callback runs once, in a later frame.
  void realExecuteAsync(RestRequest request, int retry, Callback callback);

  std::string getUri(std::string_view path) const { return basePath + std::string(path); }

  // Drops every request that is under way, without calling back.
  void DisposeAll() { activeRequests.clear(); }
  std::size_t ActiveRequestCount() const { return activeRequests.size(); }

  std::string basePath;

 private:
  struct Call;

  void Send(Call& call);
  void Resend(Call& call);
  void OnFinished(Call& call, const engine::HttpResponse& response);

  std::map<std::string, std::shared_ptr<Call>> activeRequests;  // by request id
};

}  // namespace NimbCore
