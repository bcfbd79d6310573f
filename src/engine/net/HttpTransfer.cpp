#include "engine/net/HttpTransfer.h"

#include "engine/FrameRecorder.h"
#include "engine/base/Text.h"
#include "engine/signals/Event.h"

namespace engine {
namespace {

// Each turn of the frame reads a reply a few buffers at a time: with the library's 16 KB, the start package
// of some megabytes from a backend on this machine took three frames more to arrive than with this.
constexpr long readBufferBytes = 256 * 1024;

bool BreaksLine(const HttpHeaders::Line& line) {
  return (line.first + line.second).find_first_of("\r\n") != std::string::npos;
}

// What a frame's report names a reply by: a file's name, or the path asked of a server, without its query.
std::string PathOf(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  if (url.starts_with("file://")) return std::string(url.substr(url.rfind('/') + 1));
  const std::size_t host = url.find("://");
  const std::size_t path = url.find('/', host == std::string_view::npos ? 0 : host + 3);
  return path == std::string_view::npos ? "/" : std::string(url.substr(path));
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request, Owner owner, Http::Callback callback)
    : request(std::move(request)), owner(owner), callback(std::move(callback)) {}

HttpTransfer::~HttpTransfer() { Release(); }

void HttpTransfer::Start(CURLM* multi, CURLSH* cookies, double timeout) {
  if (std::ranges::any_of(request.headers.Lines(), BreaksLine)) return Fail("A header holds a line break");

  this->multi = multi;
  state = State::Running;
  patience = std::chrono::duration<double>(timeout);
  lastMoved = Clock::now();

  easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SHARE, cookies);
  curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, readBufferBytes);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  SetMethodAndBody();
  SetHeaders();
  curl_multi_add_handle(multi, easy);
}

void HttpTransfer::SetMethodAndBody() {
  using enum HttpMethod;
  // Servers want a length with these, even a length of nothing.
  if (!request.body && (request.method == Post || request.method == Put || request.method == Patch)) {
    request.body = "";
  }
  if (request.body) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body->data());
  }
  if (request.method == Head) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, HttpMethodName(request.method));
}

// To curl, "Name:" means "leave out your own line of that name" and "Name;" means an empty value.
void HttpTransfer::SetHeaders() {
  const auto add = [this](const std::string& line) {
    headerLines = curl_slist_append(headerLines, line.c_str());
  };
  for (const auto& [name, value] : request.headers.Lines())
    add(value.empty() ? name + ";" : name + ": " + value);
  if (!request.headers.First("Content-Type")) add("Content-Type:");
  add("Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerLines);
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t, std::size_t size, void* self) {
  HttpTransfer& transfer = *static_cast<HttpTransfer*>(self);
  std::string& body = transfer.response.body;
  if (body.empty()) {
    // Room for as much as the reply says it holds, so that a large body is not copied again and again as it
    // grows; only so much is set aside on its word.
    constexpr curl_off_t mostSetAside = 64 << 20;
    curl_off_t length = -1;
    if (curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
        length > 0)
      body.reserve(static_cast<std::size_t>(std::min(length, mostSetAside)));
  }
  body.append(data, size);
  return size;
}

std::size_t HttpTransfer::OnHeader(char* data, std::size_t, std::size_t size, void* self) {
  const std::string_view line(data, size);
  if (const std::size_t colon = line.find(':'); colon != line.npos) {
    static_cast<HttpTransfer*>(self)->response.headers.Add(std::string(line.substr(0, colon)),
                                                           std::string(Trim(line.substr(colon + 1))));
  }
  return size;
}

// The time-out is kept here, and not as curl's limit on the whole request, so that a long download over a
// slow line can finish.
int HttpTransfer::OnProgress(void* self, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t sent) {
  auto& transfer = *static_cast<HttpTransfer*>(self);
  transfer.expectedBytes = total;
  if (std::exchange(transfer.movedBytes, received + sent) != received + sent)
    transfer.lastMoved = Clock::now();
  return Clock::now() - transfer.lastMoved > transfer.patience;
}

void HttpTransfer::Finish(CURLcode result) {
  if (result == CURLE_ABORTED_BY_CALLBACK) result = CURLE_OPERATION_TIMEDOUT;
  if (result != CURLE_OK) return Fail(curl_easy_strerror(result));

  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  response.status = request.url.starts_with("file:") ? 200 : static_cast<int>(status);
  if (!response.IsSuccess()) response.error = fmt::format("HTTP {}", status);
  state = State::Finished;
  Release();
}

void HttpTransfer::Fail(std::string reason) {
  response = {.error = std::move(reason)};
  state = State::Finished;
  Release();
}

void HttpTransfer::Deliver() {
  state = State::Done;
  std::optional<FrameRecorder::Scope> named;
  if (FrameRecorder::IsRecording()) named.emplace(PathOf(request.url), true);
  try {
    CallOnce(callback, response);
  } catch (const RequestError& error) {
    Log::Error(error.what());
  }
}

void HttpTransfer::Abort() {
  if (IsDone()) return;
  Fail("Request aborted");
  state = State::Done;
  callback = nullptr;
}

std::string HttpTransfer::TakeBody() {
  if (!IsDone()) throw Error("The body of {} is taken before it is whole", request.url);
  takenBytes += response.body.size();
  return std::exchange(response.body, {});
}

float HttpTransfer::Progress() const {
  if (!IsInFlight()) return 1;
  return expectedBytes > 0 ? static_cast<float>(DownloadedBytes()) / static_cast<float>(expectedBytes) : 0;
}

void HttpTransfer::Release() {
  if (!easy) return;
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(std::exchange(easy, nullptr));
  curl_slist_free_all(std::exchange(headerLines, nullptr));
}

}  // namespace engine
