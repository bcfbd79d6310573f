#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace server {

struct Options {
  std::filesystem::path dataFolder;  // holds the database; created if missing
  int port = 0;                      // 0 takes a free one

  std::filesystem::path settingsFolder = BesideProgram("backend");        // backend.json and pages/
  std::filesystem::path contentFolder = BesideProgram("content/served");  // served under /content/
  std::string overrides;  // a JSON merge patch laid over backend.json
  double delay = 0;       // seconds that each answer waits after its call has taken effect

  // Both are called on the server's threads, one call at a time.
  std::function<double()> clock;                           // Unix seconds; the system's if empty
  std::function<void(const std::string& line)> onRequest;  // "POST /apps/details"

  static std::filesystem::path BesideProgram(const std::filesystem::path& folder);
};

// The local backend. It listens on loopback from construction to destruction.
class Server {
 public:
  explicit Server(Options options);  // throws std::runtime_error with the reason
  ~Server();

  std::string Url() const;  // "http://127.0.0.1:PORT"

 private:
  class Listener;
  std::unique_ptr<Listener> listener;
};

}  // namespace server
