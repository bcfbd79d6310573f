#include "engine/net/Http.h"

#include "engine/Loop.h"
#include "engine/base/Time.h"
#include "engine/net/HttpTransfer.h"

namespace engine {
namespace {

using State = HttpTransfer::State;

// Short, because a time-out is only noticed between two waits.
constexpr int WaitMilliseconds = 20;

// Everything that requests have in common. Made with the first request, and gone at shutdown.
class Session {
 public:
  Session() { curl_share_setopt(cookies, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE); }
  Session(const Session&) = delete;

  ~Session() {
    for (const auto& transfer : transfers) transfer->Abort();
    curl_multi_cleanup(multi);
    curl_share_cleanup(cookies);
  }

  void Start(HttpTransfer& transfer) {
    if (transfer.IsOrphan()) transfer.Abort();
    if (transfer.CurrentState() == State::Queued) transfer.Start(multi, cookies, Http::Timeout());
  }

  void Advance() {
    int count = 0;
    curl_multi_perform(multi, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
      const auto usesHandle = [&](const auto& transfer) { return transfer->Uses(message->easy_handle); };
      (*std::ranges::find_if(transfers, usesHandle))->Finish(message->data.result);
    }
  }

  void WaitFor(HttpTransfer& transfer) {
    Start(transfer);
    for (Advance(); transfer.IsInFlight(); Advance())
      curl_multi_poll(multi, nullptr, 0, WaitMilliseconds, nullptr);
  }

  std::vector<std::shared_ptr<HttpTransfer>> transfers;  // in the order they were made

 private:
  CURLM* multi = curl_multi_init();
  CURLSH* cookies = curl_share_init();
};

std::optional<Session> session;
double timeout = Http::DefaultTimeout;

// Requests made during a frame leave before it is drawn, so that a long draw does not hold them back. On the
// stepped clock they wait for WaitForAll, which sends them one at a time.
void SendNew() {
  if (!session || Time::IsStepped()) return;
  const auto isQueued = [](const auto& transfer) { return transfer->CurrentState() == State::Queued; };
  if (std::ranges::none_of(session->transfers, isQueued)) return;
  for (const auto& transfer : session->transfers) session->Start(*transfer);
  // The first turn connects; to a backend on this machine, the second then writes the request.
  session->Advance();
  session->Advance();
}

[[maybe_unused]] const bool hooked = [] {
  Loop::On(Phase::Network).Subscribe(Owner::Forever(), Http::Pump);
  Loop::On(Phase::Layout).Subscribe(Owner::Forever(), SendNew);
  Loop::On(Phase::Shutdown).Subscribe(Owner::Forever(), [] { session.reset(); });
  return true;
}();

}  // namespace

std::shared_ptr<HttpCall> Http::Send(HttpRequest request, Owner owner, Callback callback) {
  if (!session) session.emplace();
  return session->transfers.emplace_back(
      std::make_shared<HttpTransfer>(std::move(request), owner, std::move(callback)));
}

double Http::Timeout() { return timeout; }

void Http::SetTimeout(double seconds) { timeout = seconds; }

std::string Http::LibraryVersion() {
  return fmt::format("libcurl/{}", curl_version_info(CURLVERSION_NOW)->version);
}

bool Http::HasRequestsInFlight() {
  return session && std::ranges::any_of(session->transfers, &HttpTransfer::IsInFlight);
}

void Http::WaitForAll() {
  if (!session) return;
  for (const auto& transfer : session->transfers) session->WaitFor(*transfer);
}

void Http::Pump() {
  if (!session || session->transfers.empty()) return;
  std::erase_if(session->transfers, [](const auto& transfer) { return transfer->IsDone(); });
  for (const auto& transfer : session->transfers) session->Start(*transfer);
  session->Advance();

  // A copy, because callbacks make requests, abort them, and may even shut the engine down.
  for (const auto& transfer : std::vector(session->transfers)) {
    if (transfer->IsOrphan()) transfer->Abort();
    if (transfer->CurrentState() == State::Finished) Protect([&] { transfer->Deliver(); });
  }
}

void Http::AbortAll() {
  if (!session) return;
  for (const auto& transfer : std::vector(session->transfers)) transfer->Abort();
}

}  // namespace engine
