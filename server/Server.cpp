#include "server/Server.h"

#include <httplib.h>

#include <array>
#include <istream>

#include "server/Backend.h"

namespace server {
namespace {

constexpr const char* Loopback = "127.0.0.1";
constexpr std::size_t ThreadCount = 4;
constexpr std::size_t MaxBodyBytes = 4 << 20;

double SystemSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool HasBody(const httplib::Request& request) {
  return request.has_header("Content-Length") || request.has_header("Transfer-Encoding");
}

}  // namespace

std::filesystem::path Options::BesideProgram(const std::filesystem::path& folder) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / folder;
}

// Carries requests between the network and the backend, one at a time.
class Server::Listener : httplib::Server {
 public:
  explicit Listener(server::Options given) : options(std::move(given)), backend(options) {
    Tune();
    Route();
    Bind();
    thread = std::thread([this] { Listen(); });
    while (!is_running()) std::this_thread::yield();  // a stop before this point would be lost
  }

  // Its socket is shut, not closed: the library's listening then ends and closes it, unless it has ended
  // already and closed it, in which case its number may be another's by now.
  ~Listener() override {
    {
      const std::lock_guard lock(listening);
      isStopping = true;
      shutdown(svr_sock_, SHUT_RDWR);
    }
    thread.join();
  }

  std::string url;

 private:
  void Tune() {
    new_task_queue = [] { return new httplib::ThreadPool(ThreadCount); };
    set_payload_max_length(MaxBodyBytes);
    set_tcp_nodelay(true);
    // An idle connection would hold a thread and delay the stop; on loopback a new one costs next to nothing.
    set_keep_alive_max_count(1);
    set_keep_alive_timeout(1);
    // The library's default would let a second server share the port unnoticed.
    set_socket_options([](int socket) {
      const int on = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
  }

  void Route() {
    const Handler serve = [this](const httplib::Request& in, httplib::Response& out) { Serve(in, out); };
    Get(".*", serve).Post(".*", serve).Put(".*", serve).Patch(".*", serve).Delete(".*", serve);

    set_pre_routing_handler([this](const httplib::Request& in, httplib::Response& out) {
      // Nothing here is served in parts, and the library throws on some impossible ranges.
      const_cast<httplib::Request&>(in).ranges.clear();
      if (HasBody(in)) return HandlerResponse::Unhandled;
      Serve(in, out);  // left to the library, a POST without a length would wait for a body
      return HandlerResponse::Handled;
    });

    set_error_handler(Handler([](const httplib::Request&, httplib::Response& out) {
      if (!out.body.empty()) return;
      out.set_content(ToText(Refusal{out.status, "bad-request", "Unreadable request."}.ToJson()), JsonType);
    }));
  }

  // The library ends its listening, and closes its socket, at any failure of accept() but a full table of the
  // process's descriptors, as those of a kernel short of memory or of the system's descriptors: the backend
  // then ran on and answered nobody again. It listens again, on its port.
  void Listen() {
    while (listen_after_bind(), ListensAgain()) {
    }
  }

  // Unless it is stopping: under the lock, so that a stop either finds the new socket to shut or is seen
  // here.
  bool ListensAgain() {
    const int failure = errno;
    for (bool isSaid = false;; isSaid = true) {
      {
        const std::lock_guard lock(listening);
        if (isStopping) return false;
        if (!isSaid) fmt::print(stderr, "Listening again on {}: {}\n", url, std::strerror(failure));
        svr_sock_ = INVALID_SOCKET;  // closed
        if (bind_to_port(Loopback, boundPort)) {
          ::listen(svr_sock_, SOMAXCONN);
          return true;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  void Bind() {
    int port = options.port;
    if (port == 0) {
      port = bind_to_any_port(Loopback);
    } else if (!bind_to_port(Loopback, port)) {
      port = -1;
    }
    if (port < 0) throw std::runtime_error(fmt::format("Cannot listen on {}:{}", Loopback, options.port));
    ::listen(svr_sock_, SOMAXCONN);  // the library's queue of five would stall a burst for a second
    url = fmt::format("http://{}:{}", Loopback, port);
    boundPort = port;
  }

  void Serve(const httplib::Request& in, httplib::Response& out) {
    Answer(in, out);
    if (options.delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(options.delay));
  }

  void Answer(const httplib::Request& in, httplib::Response& out) {
    const std::scoped_lock lock(oneAtATime);
    if (options.onRequest) options.onRequest(in.method + " " + in.target);

    Request request(in.method, in.target, in.body);
    for (const auto& [name, value] : in.headers) request.AddHeader(name, value);
    request.now = options.clock ? options.clock() : SystemSeconds();
    request.serverUrl = url;

    const Reply reply = backend.Answer(request);
    out.status = reply.status;
    if (reply.file) {
      SendFile(reply, out);
    } else {
      out.set_content(reply.body, reply.contentType);
    }
    // The game sets its clock by this; the editors' content server is not the game's clock.
    if (!EditorContent::Serves(request))
      out.set_header("x-timestamp", std::to_string(static_cast<std::int64_t>(request.now)));
    if (!reply.cookie.empty()) out.set_header("Set-Cookie", reply.cookie);
  }

  // A block at a time, so that a bundle of megabytes takes no memory of its own. A file that has shrunk since
  // it was opened ends the connection, and the client sees a download cut short.
  static void SendFile(const Reply& reply, httplib::Response& out) {
    // The library would wait for a provider of nothing to be asked for something.
    if (reply.fileSize == 0) return out.set_content("", reply.contentType);
    out.set_content_provider(
        reply.fileSize, reply.contentType,
        [file = reply.file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          std::array<char, 1 << 16> block;
          const std::size_t count = std::min(length, block.size());
          file->seekg(static_cast<std::streamoff>(offset));
          file->read(block.data(), static_cast<std::streamsize>(count));
          return file->gcount() == static_cast<std::streamsize>(count) && sink.write(block.data(), count);
        });
  }

  const server::Options options;
  Backend backend;
  std::mutex oneAtATime;
  int boundPort = 0;
  std::mutex listening;  // between listening again and the stop
  bool isStopping = false;
  std::thread thread;
};

Server::Server(Options options) : listener(std::make_unique<Listener>(std::move(options))) {}

Server::~Server() = default;

std::string Server::Url() const { return listener->url; }

}  // namespace server
