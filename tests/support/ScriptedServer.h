#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpMessage.h"

// A real HTTP server on loopback that gives the answers a test has lined up, and remembers what it was asked.
class ScriptedServer {
 public:
  enum class Delivery {
    Whole,
    Truncated,  // the connection closes halfway through the body, which to the client is no answer
    Never,      // the connection stays silent for as long as the server lives
  };

  struct Answer {
    int status = 200;
    std::string body = R"({"status":"success","data":{}})";
    std::vector<engine::HttpHeaders::Line> headers;
    Delivery delivery = Delivery::Whole;
  };

  struct Request {
    std::string method;
    std::string target;  // path and query, as sent
    engine::HttpHeaders headers;
    std::string body;
  };

  ScriptedServer();
  ~ScriptedServer();

  std::string Url() const;

  // For the next requests. When none is left, they get a default Answer.
  void Give(const Answer& answer, int times = 1);

  std::vector<Request> Requests() const;

 private:
  struct State;
  std::unique_ptr<State> state;
};
