/*
 * Runs an httplib server on threads of its own and answers requests from a queue that the test
 * fills. Serve hands each request to Record, which stores it and takes the next answer under one
 * lock; Give and Requests take the same lock from the test's side. The destructor lets the silent
 * connections go before it stops the server and joins its thread.
 */
#include "tests/support/ScriptedServer.h"

#include <httplib.h>

#include <future>

struct ScriptedServer::State {
  Answer Record(const httplib::Request& in) {
    const std::scoped_lock lock(mutex);
    Request& request = requests.emplace_back(in.method, in.target, engine::HttpHeaders(), in.body);
    for (const auto& [name, value] : in.headers) request.headers.Add(name, value);
    if (answers.empty()) return {};
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
  }

  void Serve(const httplib::Request& in, httplib::Response& out) {
    const Answer answer = Record(in);
    // Holds this connection's thread until the destructor sets the promise; the shared future lets
    // several connections wait at once.
    if (answer.delivery == Delivery::Never) closed.wait();
    out.status = answer.status;
    for (const auto& [name, value] : answer.headers) out.set_header(name, value);
    if (answer.delivery == Delivery::Whole) return out.set_content(answer.body, "application/json");
    // The whole length is announced but half is written before false ends the transfer: 30 bytes
    // promised, 15 sent. The answer is captured by copy because the provider runs after Serve has
    // returned.
    out.set_content_provider(answer.body.size(), "application/json",
                             [answer](auto, auto, httplib::DataSink& sink) {
                               sink.write(answer.body.data(), answer.body.size() / 2);
                               return false;
                             });
  }

  httplib::Server http;
  int port = 0;
  std::thread thread;
  std::promise<void> closing;
  std::shared_future<void> closed = closing.get_future();

  std::mutex mutex;
  std::deque<Answer> answers;
  std::vector<Request> requests;
};

ScriptedServer::ScriptedServer() : state(std::make_unique<State>()) {
  const httplib::Server::Handler serve = std::bind_front(&State::Serve, state.get());
  httplib::Server& http = state->http;
  http.Get(".*", serve).Post(".*", serve).Put(".*", serve).Patch(".*", serve).Delete(".*", serve);
  http.set_keep_alive_max_count(1).set_tcp_nodelay(true);
  // The system picks a free port, which is known before the thread starts to listen.
  state->port = http.bind_to_any_port("127.0.0.1");
  state->thread = std::thread([&http] { http.listen_after_bind(); });
  while (!http.is_running()) std::this_thread::yield();
}

ScriptedServer::~ScriptedServer() {
  // This must come first: a handler still waiting on the promise would keep the join from ending.
  state->closing.set_value();
  state->http.stop();
  state->thread.join();
}

std::string ScriptedServer::Url() const { return fmt::format("http://127.0.0.1:{}", state->port); }

void ScriptedServer::Give(const Answer& answer, int times) {
  const std::scoped_lock lock(state->mutex);
  state->answers.insert(state->answers.end(), times, answer);
}

std::vector<ScriptedServer::Request> ScriptedServer::Requests() const {
  const std::scoped_lock lock(state->mutex);
  return state->requests;
}
