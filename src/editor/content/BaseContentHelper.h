#pragma once

#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "backend/sdk/transport/RestClient.h"
#include "engine/records/Archive.h"

namespace Match3Editor {

namespace RestRequestExt {

// Adds pair i from elements 2i and 2i + 1; an odd last element is ignored. Keys and values are
// percent-encoded as UTF-8, so that blanks, "&", "#" and "+" reach the server as typed.
void AddQueryList(NimbCore::RestRequest& request, std::span<const std::string> queryList);
std::string Escape(std::string_view text);

}  // namespace RestRequestExt

// A client of the content server for editors. Reads wait in a queue, ten at most in flight; writes go at
// once. Only a status of 400 or more is a failure, and the transport re-sends what got no answer or a 5xx.
class BaseContentHelper {
 public:
  using TextCallback = engine::Action<const std::string&>;

  static constexpr int MaximumParallelRequest = 10;

  BaseContentHelper();
  BaseContentHelper(const BaseContentHelper&) = delete;
  virtual ~BaseContentHelper() = default;

  // The origin of the content server: the local backend's, unless set.
  static std::string BaseUrl();
  static inline std::string baseUrlOverride;

  void GetRaw(const std::string& path, TextCallback callback, TextCallback error,
              std::span<const std::string> queryList);
  // A key goes with the request as its Idempotency-Key: the server stores a create sent again under it once.
  void Send(NimbCore::Method method, const std::string& path, std::optional<std::string> body,
            TextCallback callback, TextCallback error, std::span<const std::string> queryList,
            const std::string& key = "");

  template <class T>
  void Get(const std::string& path, engine::Action<const T&> callback, TextCallback error,
           std::span<const std::string> queryList) {
    GetRaw(path, Parsed(std::move(callback)), std::move(error), queryList);
  }

  int RunningRequestCount() const { return _runningRequestCount; }
  std::size_t QueuedRequestCount() const { return _requestQueue.size(); }

  // An empty text or "null" gives a fresh record; text that is not JSON is logged and goes nowhere.
  template <class T>
  static TextCallback Parsed(engine::Action<const T&> callback) {
    return [callback = std::move(callback)](const std::string& text) {
      std::optional<T> parsed = Parse<T>(text);
      if (parsed && callback) callback(*parsed);
    };
  }

  template <class T>
  static std::optional<T> Parse(const std::string& text) {
    if (text.empty() || text == "null") {
      engine::Log::Info("The content server's reply was empty; it reads as a fresh record.");
      return T{};
    }
    try {
      return engine::FromJson<T>(text);
    } catch (const std::exception& failure) {
      engine::Log::Error(fmt::format("The content server's reply could not be read: {}", failure.what()));
      return std::nullopt;
    }
  }

 protected:
  struct QueueItem {
    NimbCore::RestRequest Request;
    TextCallback SuccessCallback;
    TextCallback ErrorCallback;
  };

  void ConsumeQueue();

  std::unique_ptr<NimbCore::RestClient> restClient;
  std::deque<QueueItem> _requestQueue;
  int _runningRequestCount = 0;
  engine::Lifetime lifetime;
};

}  // namespace Match3Editor
