/*
 * Carries one request on a curl easy handle attached to the caller's multi handle. Start moves it
 * from Queued to Running, and Finish or a failure stores the response and frees the handle.
 * Deliver marks it Done before running the callback, so the callback may already call TakeBody.
 */
#pragma once

#include <curl/curl.h>

#include "engine/net/Http.h"

namespace engine {

// One request, as curl carries it out. Only Http uses this.
class HttpTransfer : public HttpCall {
 public:
  // Order matters: IsInFlight compares with <, so Queued and Running must stay ahead of Finished.
  enum class State { Queued, Running, Finished, Done };

  HttpTransfer(HttpRequest request, Owner owner, Http::Callback callback);
  ~HttpTransfer() override;

  void Start(CURLM* multi, CURLSH* cookies, double timeout);
  void Finish(CURLcode result);
  void Deliver();

  State CurrentState() const { return state; }
  bool IsInFlight() const { return state < State::Finished; }
  bool IsOrphan() const { return !owner.IsAlive(); }
  bool Uses(const CURL* handle) const { return easy == handle; }

  bool IsDone() const override { return state == State::Done; }
  const HttpResponse& Response() const override { return response; }
  std::string TakeBody() override;
  float Progress() const override;
  // Bytes already taken still count, so the figure does not drop when TakeBody empties the
  // response.
  std::uint64_t DownloadedBytes() const override { return takenBytes + response.body.size(); }
  void Abort() override;

 private:
  using Clock = std::chrono::steady_clock;

  static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* self);
  static std::size_t OnHeader(char* data, std::size_t, std::size_t size, void* self);
  static int OnProgress(void* self, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t sent);

  void SetMethodAndBody();
  void SetHeaders();
  void Fail(std::string reason);
  void Release();

  HttpRequest request;
  Owner owner;
  Http::Callback callback;
  HttpResponse response;
  std::uint64_t takenBytes = 0;  // of the body handed over
  State state = State::Queued;

  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headerLines = nullptr;

  // Progress reports 0 for a running request while this is not positive.
  curl_off_t expectedBytes = 0;
  curl_off_t movedBytes = 0;
  Clock::time_point lastMoved;
  // Longest allowed silence since lastMoved, not a limit on the whole request.
  std::chrono::duration<double> patience{};
};

}  // namespace engine
