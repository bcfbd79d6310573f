/*
 * Runs the backend as a program of its own. The command line fills a server::Options, a Server is
 * built from it, and the main thread then sleeps until SIGINT or SIGTERM arrives. Leaving the try
 * block destroys the server, and an exception on the way is printed to stderr and ends the program
 * with code 1.
 */
#include <CLI/CLI.hpp>
#include <csignal>

#include "server/Server.h"

namespace {

void Say(const std::string& line) {
  // Flushed line by line, since output into a pipe or file is otherwise held back and a reader
  // would wait for the address.
  fmt::print("{}\n", line);
  std::fflush(stdout);
}

// Blocked before the server's threads start, so that only the main thread hears them.
sigset_t BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

}  // namespace

int main(int argc, char** argv) {
  server::Options options;
  CLI::App app("The Quimbrell backend, on its own. Point a game at it with --backend URL.");
  app.add_option("--data", options.dataFolder, "Folder for the database")->required();
  app.add_option("--port", options.port, "Port on 127.0.0.1 (default: a free one)")
      ->check(CLI::Range(0, 65535));
  app.add_option("--settings", options.settingsFolder, "Folder of backend.json")->capture_default_str();
  app.add_option("--content", options.contentFolder, "Folder served under /content/")->capture_default_str();
  app.add_flag_callback("--verbose", [&] { options.onRequest = Say; }, "Print each request");
  app.add_option("--overrides", options.overrides, "A JSON merge patch laid over backend.json");
  app.add_option("--delay", options.delay, "Answers each call this many seconds after it has taken effect")
      ->check(CLI::Range(0.0, 600.0));
  double later = 0;
  app.add_option("--later", later, "Runs its clock this many seconds ahead, to try what takes days")
      ->check(CLI::Range(0.0, 1e9));
  // Returns from main on a bad argument or on --help, so nothing below runs with half-filled
  // options.
  CLI11_PARSE(app, argc, argv);
  if (later > 0) {
    // Copies the offset into the clock: with --later 86400 it reads one day ahead, in seconds
    // since the epoch. With 0 the options keep the clock they came with.
    options.clock = [later] {
      return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() +
             later;
    };
  }

  try {
    const sigset_t stopSignals = BlockStopSignals();
    const server::Server server(options);
    Say("Listening on " + server.Url());
    int received = 0;
    // A blocked signal stays pending, so one that came while the server was starting ends this
    // wait at once.
    sigwait(&stopSignals, &received);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
