#pragma once

#include "backend/api/client/ApiClient.h"
#include "backend/api/client/Reply.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedServer.h"

// A client on a scripted server, and a place for outcomes of any type to go.
class ApiTest : public EngineTest {
 protected:
  struct AnyReply {
    template <class Result>
    operator Core::Client::Reply<Result>() const {
      return {test->lifetime,
              [test = test](const Result& result) { test->results.push_back(engine::ToJson(result)); },
              [test = test](const Core::Client::ApiException& error) { test->errors.push_back(error); }};
    }

    ApiTest* test;
  };

  ScriptedServer server;
  std::shared_ptr<Core::Client::ApiClient> client = std::make_shared<Core::Client::ApiClient>(server.Url());

  const AnyReply reply{this};
  std::vector<std::string> results;  // as compact JSON
  std::vector<Core::Client::ApiException> errors;
};
