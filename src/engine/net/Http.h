#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/Lifetime.h"
#include "engine/base/Log.h"
#include "engine/net/HttpMessage.h"

namespace engine {

// A request went wrong, which is no fault of the program's. When one escapes a reply callback it is logged as
// an error, where anything else would count as an unhandled exception.
class RequestError : public Error {
 public:
  using Error::Error;
};

// A request on its way, for those who watch it. Letting go of this does not stop the request.
class HttpCall {
 public:
  virtual ~HttpCall() = default;

  virtual bool IsDone() const = 0;                   // delivered or aborted
  virtual const HttpResponse& Response() const = 0;  // whole once done
  // The body of a call that is done, handed over: a download of megabytes need not be copied. The response
  // has no body from then on; the bytes downloaded stay counted.
  virtual std::string TakeBody() = 0;
  virtual float Progress() const = 0;  // of the download, 0 to 1
  virtual std::uint64_t DownloadedBytes() const = 0;

  // The callback will not run.
  virtual void Abort() = 0;
};

// The HTTP client. It verifies certificates, and keeps session cookies until the engine shuts down.
class Http {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  static constexpr double DefaultTimeout = 15;

  // The callback runs at most once, on the main thread, in a later frame. The request ends with its owner.
  static std::shared_ptr<HttpCall> Send(HttpRequest request, Owner owner, Callback callback = {});

  // The real seconds that a request may go without progress before it counts as unanswered.
  static double Timeout();
  static void SetTimeout(double seconds);

  static std::string LibraryVersion();  // "libcurl/7.88.1"

  static bool HasRequestsInFlight();

  // Blocks until every request has its outcome; the next frame delivers them. Requests that have not left
  // yet go one at a time, in the order they were made, so a server sees the same sequence in every run.
  static void WaitForAll();

  // Moves requests on and delivers outcomes in the order the requests were made. The loop calls it each
  // frame.
  static void Pump();

  static void AbortAll();
};

}  // namespace engine
