// Plays everything in tests/scenarios through quimbrell-drive; the README there says how to write one.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <future>
#include <thread>

#include "engine/base/Text.h"
#include "engine/storage/File.h"
#include "engine/storage/ScratchFolder.h"
#include "tests/drive/ContentVariant.h"

namespace {

namespace fs = std::filesystem;

const fs::path scenarioFolder = "tests/scenarios";
constexpr std::string_view optionsMark = "# options:";
constexpr std::string_view playerMark = "# player:";
constexpr std::string_view serverMark = "# server:";
constexpr std::string_view togetherMark = "# together";

bool IsScript(const fs::path& path) { return path.extension() == ".drive"; }

std::set<fs::path> Entries(const fs::path& folder) {
  std::error_code ignored;
  return {fs::directory_iterator(folder, ignored), fs::directory_iterator()};
}

std::vector<std::string> Scenarios() {
  std::vector<std::string> names;
  for (const fs::path& path : Entries(scenarioFolder)) {
    if (IsScript(path) || fs::is_directory(path)) names.push_back(path.filename());
  }
  return names;
}

// The value of a line of the script's head, such as "# player: A".
std::string HeadLine(const fs::path& script, std::string_view mark) {
  std::istringstream text(engine::File::Read(script));
  for (std::string line; std::getline(text, line) && line.starts_with('#');) {
    if (line.starts_with(mark)) return std::string(engine::Trim(line.substr(mark.size())));
  }
  return "";
}

// A backend of its own, which players of one scenario share: its program on a free loopback port.
class SharedBackend {
 public:
  SharedBackend(fs::path data, std::string overrides)
      : data(std::move(data)), overrides(std::move(overrides)) {}
  ~SharedBackend() { Stop(); }

  // On a free port, or on the one it had, for players who were given its address. It runs in a process group
  // of its own, which these tests tie to their session: a run started in the background of a shell loses the
  // last link of its process group to the shell's session when the shell exits, and the kernel then hangs up
  // on what the group holds stopped, which killed a backend that its scenario had frozen. Once these tests
  // have gone, a backend left frozen is hung up on so.
  void Start(double later, bool isSamePort = false) {
    Stop();
    const std::string program =
        (fs::read_symlink("/proc/self/exe").parent_path() / "quimbrell-server").string();
    std::vector<std::string> words = {program, "--data", data.string(), "--later", fmt::format("{}", later)};
    if (isSamePort && !url.empty()) words.insert(words.end(), {"--port", url.substr(url.rfind(':') + 1)});
    if (!overrides.empty()) words.insert(words.end(), {"--overrides", overrides});
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    std::array<int, 2> said{};
    if (pipe2(said.data(), O_CLOEXEC) != 0)
      throw std::runtime_error("the backend has no pipe to speak through");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, said[1], STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    const int failure = posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(said[1]);
    output.reset(fdopen(said[0], "r"));
    if (failure != 0) {
      pid = 0;
      throw std::runtime_error(fmt::format("the backend did not start: {}", std::strerror(failure)));
    }
    const std::string greeting = ReadLine();
    url = greeting.substr(greeting.rfind(' ') + 1);
  }

  // A paused backend takes connections and answers none until it goes on. The signal only starts the stop:
  // one of its threads is woken to take it and stops the others, which answer until it has been scheduled.
  // On a loaded machine that took 50 to 90 ms, time enough for a player's next request, so the pause begins
  // once the kernel reports the whole program stopped.
  void Pause() {
    if (pid <= 0) return;
    kill(pid, SIGSTOP);
    int status = 0;
    while (waitpid(pid, &status, WUNTRACED) < 0 && errno == EINTR) {
    }
    if (!WIFSTOPPED(status)) Reaped(status);
  }
  void GoOn() {
    if (pid > 0) kill(pid, SIGCONT);
  }

  // Until it has answered every connection that it took while frozen: none waits to be accepted, and it holds
  // none open. A busy machine may take seconds over that; a backend kept busy by its players, no longer.
  void CatchUp() const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (pid > 0 && !IsIdle() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  // How it ended, if it has ended by itself since the last call: its players' every request is refused
  // from then on, which they would only wait out.
  std::optional<std::string> Ended() {
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) Reaped(status);
    return std::exchange(ending, std::nullopt);
  }

  void Stop() {
    if (pid <= 0) return;
    GoOn();
    kill(pid, SIGTERM);
    output.reset();
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid = 0;
  }

  // How it stands, for a run that failed: whether its process runs, is frozen or has gone, and how its
  // sockets stand.
  std::string State() const {
    if (pid <= 0) return "not running";
    std::ifstream stat(fmt::format("/proc/{}/stat", pid));
    std::string number, name, state;
    stat >> number >> name >> state;
    const Sockets sockets = CountSockets();
    return fmt::format("process {} in state {}, {}, {} connections waiting to be accepted, {} open", pid,
                       state.empty() ? "gone" : state, sockets.isListening ? "listening" : "not listening",
                       sockets.waiting, sockets.open);
  }

  std::string url;

 private:
  std::string ReadLine() {
    std::array<char, 1000> line{};
    if (!std::fgets(line.data(), line.size(), output.get()))
      throw std::runtime_error("the backend did not start");
    return std::string(line.data(), std::strcspn(line.data(), "\n"));
  }

  void Reaped(int status) {
    ending = WIFSIGNALED(status) ? fmt::format("killed by {}", strsignal(WTERMSIG(status)))
                                 : fmt::format("exited with {}", WEXITSTATUS(status));
    pid = 0;
  }

  struct Sockets {
    bool isListening = false;
    long waiting = 0;  // on the listening one, to be accepted
    int open = 0;      // others of its own
  };

  // Its listening socket has an empty queue, and no other is its own.
  bool IsIdle() const {
    const Sockets sockets = CountSockets();
    return sockets.waiting == 0 && sockets.open == 0;
  }

  // From the kernel's table of TCP sockets.
  Sockets CountSockets() const {
    Sockets sockets;
    std::set<std::string> own;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(fmt::format("/proc/{}/fd", pid), ignored)) {
      const std::string target = fs::read_symlink(entry.path(), ignored).string();
      if (target.starts_with("socket:[")) own.insert(target.substr(8, target.size() - 9));
    }
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the heading
    while (std::getline(table, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
      if (!own.contains(inode)) continue;
      if (state != "0A") {
        ++sockets.open;
        continue;
      }
      sockets.isListening = true;
      sockets.waiting += std::stol(queues.substr(queues.find(':') + 1), nullptr, 16);
    }
    return sockets;
  }

  struct Close {
    void operator()(FILE* file) const { std::fclose(file); }
  };
  fs::path data;
  std::string overrides;
  std::unique_ptr<FILE, Close> output;
  int pid = 0;
  std::optional<std::string> ending;
};

// A request sent to the backend on its own, as a player's would be: it waits for the answer, if any.
class RawRequest {
 public:
  explicit RawRequest(const std::string& url) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1)))};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    EXPECT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const std::string_view request = "GET /apps/quimbrell/events/current HTTP/1.1\r\nHost: here\r\n\r\n";
    EXPECT_EQ(write(socket, request.data(), request.size()), static_cast<ssize_t>(request.size()));
  }
  ~RawRequest() { close(socket); }

  bool IsAnsweredWithin(std::chrono::milliseconds patience) const {
    pollfd wait{.fd = socket, .events = POLLIN};
    return poll(&wait, 1, static_cast<int>(patience.count())) == 1;
  }
  // What has come, for a message: an answer's first line, or how the connection ended.
  std::string Arrived() const {
    std::array<char, 80> start{};
    const ssize_t size = recv(socket, start.data(), start.size(), MSG_PEEK | MSG_DONTWAIT);
    if (size < 0) return fmt::format("an error: {}", std::strerror(errno));
    if (size == 0) return "the end of the connection";
    const std::string_view text(start.data(), static_cast<size_t>(size));
    return fmt::format("\"{}\"", text.substr(0, text.find('\r')));
  }

 private:
  int socket = ::socket(AF_INET, SOCK_STREAM, 0);
};

TEST(PausedBackend, AnswersNothingUntilItGoesOnAndThenEverything) {
  const engine::ScratchFolder data;
  SharedBackend backend(data.Path(), "");
  backend.Start(0);
  EXPECT_TRUE(RawRequest(backend.url).IsAnsweredWithin(std::chrono::seconds(10)));
  // The next request leaves as soon as the pause is said to have begun, over and over: a stop still under way
  // answers it.
  for (int pause = 0; pause < 40; ++pause) {
    backend.Pause();
    const RawRequest early(backend.url);
    // A failure says what came: twice, under load, it was a reset of the connection, for a reason not yet
    // known.
    ASSERT_FALSE(early.IsAnsweredWithin(std::chrono::milliseconds(20)))
        << "pause " << pause << ": " << early.Arrived();
    backend.GoOn();
    ASSERT_TRUE(early.IsAnsweredWithin(std::chrono::seconds(10))) << "pause " << pause;
  }
}

// A run started in the background of a shell that then exits loses, with the shell, the last link of its
// process group to the shell's session; the kernel then hangs up on what the group holds stopped, and a
// backend frozen by its scenario died of it. The run here is such a job, and its shell exits while the
// backend is frozen.
TEST(PausedBackend, OutlivesTheShellThatStartedItsRun) {
  const engine::ScratchFolder data;
  std::array<int, 2> report{};
  ASSERT_EQ(pipe(report.data()), 0);
  const pid_t shell = fork();
  ASSERT_GE(shell, 0);
  if (shell == 0) {
    close(report[0]);
    std::array<int, 2> frozen{};
    if (pipe(frozen.data()) != 0) _exit(2);
    const pid_t run = fork();
    if (run == 0) {
      close(frozen[0]);
      const pid_t parent = getppid();
      setpgid(0, 0);
      // A handler, which its programs do not inherit: a hang-up of the whole group leaves the run to report.
      signal(SIGHUP, [](int) {});
      std::string said;
      try {
        SharedBackend backend(data.Path(), "");
        backend.Start(0);
        backend.Pause();
        static_cast<void>(write(frozen[1], "f", 1));
        close(frozen[1]);
        while (getppid() == parent) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        backend.GoOn();
        if (const auto ended = backend.Ended()) {
          said = "ended on its own: " + *ended;
        } else {
          const RawRequest request(backend.url);
          said = request.IsAnsweredWithin(std::chrono::seconds(10)) ? request.Arrived() : "nothing";
          if (said.starts_with("\"HTTP/1.1 ")) said = "answered";
        }
      } catch (const std::exception& error) {
        said = error.what();  // a process forked from the tests goes no further than here
      }
      static_cast<void>(write(report[1], said.data(), said.size()));
      _exit(0);
    }
    setpgid(run, run);
    close(frozen[1]);
    char byte = 0;
    static_cast<void>(read(frozen[0], &byte, 1));
    _exit(0);
  }
  close(report[1]);
  int status = 0;
  waitpid(shell, &status, 0);
  std::string said;
  std::array<char, 200> block{};
  for (ssize_t count; (count = read(report[0], block.data(), block.size())) > 0;)
    said.append(block.data(), count);
  close(report[0]);
  EXPECT_EQ(said, "answered") << "the frozen backend, once its run's shell had exited";
}

// Whether the backend still answers a request of its own, after a run that failed, and how it stands: a
// script that waited in vain is told apart from a backend that no longer answered, or from one left frozen.
std::string Probe(const SharedBackend& backend) {
  if (backend.url.empty()) return "There was no backend.";
  const std::string before = backend.State();
  const RawRequest request(backend.url);
  const auto start = std::chrono::steady_clock::now();
  const bool isAnswered = request.IsAnsweredWithin(std::chrono::seconds(10));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return fmt::format("The backend at {}, {}, {} a request of its own: {} after {:.2f} s; then {}.",
                     backend.url, before, isAnswered ? "answered" : "did not answer",
                     isAnswered ? request.Arrived() : "nothing came", seconds, backend.State());
}

std::string OptionsOf(const fs::path& script) {
  const std::string text = engine::File::Read(script);
  return text.starts_with(optionsMark) ? text.substr(optionsMark.size(), text.find('\n') - optionsMark.size())
                                       : "";
}

bool HasHeadLine(const fs::path& script, std::string_view mark) {
  std::istringstream text(engine::File::Read(script));
  for (std::string line; std::getline(text, line) && line.starts_with('#');) {
    if (engine::Trim(line) == mark) return true;
  }
  return false;
}

// Each player's own, so that each device is one of its own.
unsigned SeedOf(const std::string& player) {
  unsigned seed = 17;
  for (const char c : player) seed = seed * 7919 + static_cast<unsigned char>(c);
  return seed % 1000003;
}

class Scenario : public testing::TestWithParam<std::string> {};

TEST_P(Scenario, Plays) {
  const fs::path scenario = scenarioFolder / GetParam();
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "quimbrell-drive";
  const engine::ScratchFolder profile;
  // A drive that a script kills leaves its own scratch folders behind: they go where the test removes them.
  const engine::ScratchFolder scratch;
  const bool isFolder = fs::is_directory(scenario);
  if (fs::is_directory(scenario / "profile"))
    fs::copy(scenario / "profile", profile.Path(), fs::copy_options::recursive);

  // Several players each have a profile of their own, and one backend between them.
  const engine::ScratchFolder others;
  const fs::path overrides = scenario / "backend.json";
  SharedBackend backend(others.Path() / "backend",
                        fs::exists(overrides) ? engine::File::Read(overrides) : "");

  double later = 0;
  int played = 0;
  // Scripts next to one another that are all marked "# together", of as many players, run at the same time.
  // While they run, a player may leave the word "stop-server" or "start-server": the backend stops, or starts
  // again on its port, and the scenario answers "server-stopped" or "server-started". "pause-server" with a
  // number of seconds freezes it for that long; "server-paused" answers at once, "server-resumed" after, or
  // at once after "resume-server", once the backend has answered what it took while frozen.
  const fs::path meeting = others.Path() / "meeting";
  std::optional<std::chrono::steady_clock::time_point> resumeAt;
  const auto answerRequests = [&] {
    if (const auto ended = backend.Ended()) ADD_FAILURE() << "The backend ended on its own: " << *ended;
    const auto take = [&](std::string_view request) {
      std::string text;
      if (!fs::exists(meeting / request)) return std::optional<std::string>();
      text = engine::File::Read(meeting / request);
      fs::remove(meeting / request);
      return std::optional(std::string(engine::Trim(text)));
    };
    const auto answer = [&](std::string_view word) { engine::File::Write(meeting / word, ""); };
    if (take("stop-server")) {
      backend.Stop();
      answer("server-stopped");
    }
    if (take("start-server")) {
      backend.Start(later, true);
      answer("server-started");
    }
    if (const auto seconds = take("pause-server")) {
      backend.Pause();
      resumeAt = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(seconds->empty() ? 1 : std::stod(*seconds)));
      answer("server-paused");
    }
    if (take("resume-server") && resumeAt) resumeAt = std::chrono::steady_clock::now();
    if (resumeAt && std::chrono::steady_clock::now() >= *resumeAt) {
      backend.GoOn();
      backend.CatchUp();
      resumeAt.reset();
      answer("server-resumed");
    }
  };
  std::vector<std::string> together;
  std::set<std::string> playersTogether;  // a player's second script begins the next group
  const auto playTogether = [&] {
    playersTogether.clear();
    std::vector<std::future<int>> runs;
    for (const std::string& command : together)
      runs.push_back(std::async(std::launch::async, [command] { return std::system(command.c_str()); }));
    for (std::size_t i = 0; i < runs.size(); ++i) {
      while (runs[i].wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) answerRequests();
      if (const int status = runs[i].get(); status != 0)
        ADD_FAILURE() << together[i] << " ended with " << status << ".\n" << Probe(backend);
    }
    played += static_cast<int>(std::exchange(together, {}).size());
    return !HasFailure();
  };
  for (const fs::path& script : isFolder ? Entries(scenario) : std::set{scenario}) {
    if (!IsScript(script)) continue;
    const bool isTogether = HasHeadLine(script, togetherMark);
    const std::string player = HeadLine(script, playerMark);
    if ((!isTogether || playersTogether.contains(player)) && !playTogether()) return;
    playersTogether.insert(player);
    if (const std::string server = HeadLine(script, serverMark);
        !server.empty() || (!player.empty() && backend.url.empty())) {
      if (isTogether && !playTogether()) return;
      // A restart keeps the clock where it was.
      const auto words = engine::Split(server);
      if (words.size() == 2 && words[0] == "later") later = std::stod(std::string(words[1]));
      backend.Start(later);
    }
    const fs::path folder = player.empty() ? profile.Path() : others.Path() / ("player-" + player);
    const std::string shared = player.empty()
                                   ? ""
                                   : fmt::format("--backend {} --seed {} --meeting {}", backend.url,
                                                 SeedOf(player), drive::ShellWord(meeting));
    const std::string command = fmt::format(
        "TMPDIR={} {} --profile {} {} {} {} {}", drive::ShellWord(scratch.Path()), drive::ShellWord(program),
        drive::ShellWord(folder), isFolder ? "--markup " + drive::ShellWord(scenario) : "", shared,
        OptionsOf(script), drive::ShellWord(script));
    together.push_back(command);
    if (!isTogether && !playTogether()) return;
  }
  playTogether();
  EXPECT_GT(played, 0) << "a scenario needs a .drive file";
}

INSTANTIATE_TEST_SUITE_P(, Scenario, testing::ValuesIn(Scenarios()), [](const auto& info) {
  return engine::ReplaceAll(fs::path(info.param).stem(), "-", "_");
});

}  // namespace
