#pragma once

#include "backend/sdk/NimbManager.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "engine/base/Text.h"
#include "host/DesktopDevice.h"
#include "social/gifts/SocialInteractionManager.h"
#include "tests/support/GameTest.h"
#include "tests/support/ScriptedServer.h"

// This machine, but with whatever facts and network a test gives it.
struct AdjustableDevice : host::DesktopDevice {
  host::Reachability GetReachability() override { return reachability; }

  using DesktopDevice::facts;
  host::Reachability reachability = host::Reachability::LocalNetwork;
};

// The SDK against a server that says what the test has lined up. The player is "7.app".
class SdkTest : public GameTest {
 protected:
  static ScriptedServer::Answer Success(std::string_view data) {
    return {.body = fmt::format(R"({{"status":"success","data":{}}})", data)};
  }
  static inline const ScriptedServer::Answer noAnswer{.delivery = ScriptedServer::Delivery::Truncated};

  // A client set on its own, without the game.
  NimbCore::NimbCoreClient& Client() {
    if (!client) {
      const std::string url = server.Url();
      client.emplace(NimbCore::NimbConfig{.endPoint = url, .payment = url, .appId = "app"}, "device").appuid =
          "7.app";
    }
    return *client;
  }

  // Starts the game against the embedded backend; what it sends from then on goes to the scripted server.
  template <class... Services>
  void StartAndTakeOver() {
    // The gifts between friends load their record at start, as part of the game's own start.
    Start<NimbCore::NimbManager, quimbrell::SocialInteractionManager, Services...>();
    RunFor(0.2);
    NimbCore::NimbCoreClient& real = Get<NimbCore::NimbManager>()->Client();
    for (const auto& service : {real.client, real.payment}) service->SetBasePath(server.Url());
    real.appuid = "7.app";
  }

  // "GET /path?query" of each request since the last call.
  std::vector<std::string> TakeRequests() {
    std::vector<std::string> lines;
    const auto requests = server.Requests();
    for (; taken < requests.size(); ++taken)
      lines.push_back(requests[taken].method + " " + requests[taken].target);
    return lines;
  }

  // Without white space.
  std::string LastBody() const {
    const std::string body = server.Requests().back().body;
    return body.empty() ? "" : engine::PrintJson(engine::ParseJson(body));
  }

  // A reply that keeps its result and its error's code.
  template <class T>
  NimbCore::Reply<T> Into(T& result) {
    return {lifetime, [&result](const T& value) { result = value; },
            [this](const NimbCore::ApiException& error) { errorCodes.push_back(error.ErrorCode); }};
  }

  ScriptedServer server;
  std::vector<int> errorCodes;

 private:
  std::optional<NimbCore::NimbCoreClient> client;
  std::size_t taken = 0;
};
