/*
 * Sends requests to a scripted local server, to files and to addresses that cannot answer, and
 * checks what arrives, what comes back and when. A request runs beside the frames, but its
 * callback runs only within a frame: Http::WaitForAll finishes the transfers without calling back,
 * and the next step delivers. Each call has an owner, whose end drops the callbacks still due. The
 * fixture's server records the requests it saw, and its list of names shows the order of delivery.
 */
#include "engine/net/Http.h"

#include <httplib.h>

#include <thread>

#include "engine/FrameRecorder.h"
#include "engine/storage/File.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedServer.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum ScriptedServer::Delivery;

class HttpTest : public EngineTest {
 protected:
  // Expects a single step to bring the outcome, be it a reply or a failure.
  HttpResponse Fetch(HttpRequest request) {
    const auto call = Http::Send(std::move(request), lifetime);
    Step();
    EXPECT_TRUE(call->IsDone());
    return call->Response();
  }

  // The name serves as the request's path and as the entry added on delivery, so the list shows
  // which callbacks ran and in what order.
  std::shared_ptr<HttpCall> Send(const std::string& name, Owner owner) {
    return Http::Send({server.Url() + "/" + name}, owner, [this, name](auto&) { delivered.push_back(name); });
  }

  ScriptedServer server;
  std::vector<std::string> delivered;
};

TEST_F(HttpTest, SendsEachMethodWithUrlAndHeaderLinesAsGiven) {
  using enum HttpMethod;
  for (const HttpMethod method : {Get, Put, Post, Delete, Patch}) {
    // The dot segment and the escaped slash and comma would change if the URL were normalised or
    // decoded on its way.
    HttpRequest request{server.Url() + "/a/../b%2Fc?x=1%2C2", method};
    request.headers.Add("X-Retry", "1");
    request.headers.Add("X-Retry", "2");
    EXPECT_EQ(Fetch(request).status, 200);

    const ScriptedServer::Request seen = server.Requests().back();
    EXPECT_EQ(seen.method, HttpMethodName(method));
    EXPECT_EQ(seen.target, "/a/../b%2Fc?x=1%2C2");
    // Both lines of one name arrive, in order, and are found whatever the case of the name.
    EXPECT_THAT(seen.headers.All("x-retry"), ElementsAre("1", "2"));
    EXPECT_EQ(seen.headers.First("Content-Type"), std::nullopt);
  }
}

TEST_F(HttpTest, CarriesBodiesReplyHeadersAndCookies) {
  server.Give({404, "gone", {{"X-Timestamp", "12"}, {"Set-Cookie", "session=s1; Path=/"}}});
  // The length is given because the string would otherwise end at the zero byte, after one
  // character.
  const std::string bytes("a\0b", 3);
  const HttpResponse response = Fetch({server.Url(), HttpMethod::Post, {}, bytes});
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.body, "gone");
  EXPECT_EQ(response.headers.First("x-timestamp"), "12");
  EXPECT_EQ(server.Requests()[0].body, bytes);

  // The request names no cookie: the one set by the first reply is kept and sent along.
  Fetch({server.Url()});
  EXPECT_EQ(server.Requests()[1].headers.First("Cookie"), "session=s1");
}

TEST_F(HttpTest, WhatGetsNoWholeAnswerHasNoStatusButAReason) {
  // Keeps the wait for the reply that never comes short.
  Http::SetTimeout(0.2);
  server.Give({.delivery = Truncated});
  server.Give({.delivery = Never});
  HttpRequest smuggling{server.Url()};
  // Sent as it is, the line break would make a second header line out of the value.
  smuggling.headers.Add("uid", "1\r\nX-Staff: yes");

  const HttpRequest requests[] = {
      {server.Url()},           {server.Url()}, {"http://127.0.0.1:1"}, {"ftp://127.0.0.1"}, {"not a url"},
      {"file:///no/such/file"}, smuggling};
  for (const HttpRequest& request : requests) {
    const HttpResponse response = Fetch(request);
    EXPECT_FALSE(response.IsAnswered()) << request.url;
    EXPECT_EQ(response.body, "");
    EXPECT_NE(response.error, "");
  }
  // The first two requests use up the two scripted replies. The one with the broken header has the
  // server's address too, but is never sent, or there would be three.
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(HttpTest, RefusesAServerThatNobodyVouchesFor) {
  const std::string pem = Profile::TemporaryFolder() / "self-signed.pem";
  // Key and certificate go into the same file, which is why the server below is given one path
  // twice.
  const std::string command = fmt::format(
      "openssl req -x509 -nodes -newkey ed25519 -subj /CN=127.0.0.1 -keyout '{0}' -out '{0}' 2>/dev/null",
      pem);
  ASSERT_EQ(std::system(command.c_str()), 0);
  httplib::SSLServer impostor(pem.c_str(), pem.c_str());
  const int port = impostor.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  const std::jthread thread([&] { impostor.listen_after_bind(); });
  while (!impostor.is_running()) std::this_thread::yield();

  const HttpResponse response = Fetch({fmt::format("https://127.0.0.1:{}", port)});
  // Ends listen_after_bind; without it the thread's destructor, which joins, would wait for ever.
  impostor.stop();
  EXPECT_FALSE(response.IsAnswered());
  EXPECT_THAT(response.error, testing::HasSubstr("certificate"));
}

TEST_F(HttpTest, ReadsFilesAndReportsProgress) {
  const auto path = Profile::TemporaryFolder() / "bundle";
  File::Write(path, std::string(100'000, 'x'));
  const auto call = Http::Send({"file://" + path.string()}, lifetime);
  EXPECT_EQ(call->Progress(), 0);
  Step();
  EXPECT_TRUE(call->Response().IsSuccess());
  EXPECT_EQ(call->Progress(), 1);
  EXPECT_EQ(call->DownloadedBytes(), 100'000u);
}

TEST_F(HttpTest, TheBodyOfACallThatIsDoneIsHandedOverWithoutItsCountAndProgress) {
  const std::string body(300'000, 'z');
  server.Give({200, body});
  const auto call = Http::Send({server.Url()}, lifetime);
  // Throws rather than handing over a part of the body.
  EXPECT_THROW(call->TakeBody(), Error);  // not yet whole
  Http::WaitForAll();
  Step();
  ASSERT_TRUE(call->IsDone());
  EXPECT_EQ(call->TakeBody(), body);
  EXPECT_EQ(call->Response().body, "");
  EXPECT_EQ(call->Response().status, 200);
  EXPECT_EQ(call->DownloadedBytes(), body.size());
  EXPECT_EQ(call->Progress(), 1);
  // A second take gives an empty body and does not throw.
  EXPECT_EQ(call->TakeBody(), "");
}

TEST_F(HttpTest, DeliversOnceInOrderAndNeverInTheFrameOfTheRequest) {
  // Sent from within a callback, "third" must wait for a later frame than the one that is
  // delivering.
  Http::Send({server.Url()}, lifetime, [this](auto&) { Send("third", lifetime); });
  Send("first", lifetime);
  Send("second", lifetime);
  EXPECT_TRUE(Http::HasRequestsInFlight());
  Http::WaitForAll();
  EXPECT_FALSE(Http::HasRequestsInFlight());
  // The transfers are over, but no frame has run to deliver them.
  EXPECT_THAT(delivered, IsEmpty());
  Step();
  EXPECT_THAT(delivered, ElementsAre("first", "second"));
  Step(3);
  EXPECT_THAT(delivered, ElementsAre("first", "second", "third"));
}

TEST_F(HttpTest, OnTheRealClockARequestLeavesBeforeItsFrameIsDrawn) {
  Time::UseSteppedClock(Time::UtcNow(), 0);
  Loop::On(Phase::Tick).Subscribe(lifetime, [this] {
    if (server.Requests().empty() && delivered.empty()) Send("early", lifetime);
  });
  std::size_t seenByTheDraw = 0;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    // The draw holds its own frame until the server has seen the request, so it must have left
    // between Tick and Draw. The deadline makes a failure end instead of hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (server.Requests().empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
    seenByTheDraw = server.Requests().size();
  });
  Loop::Step();
  EXPECT_EQ(seenByTheDraw, 1u);
  EXPECT_THAT(delivered, IsEmpty());
}

TEST_F(HttpTest, FramesAloneMoveARequestOnWhileAnotherHangs) {
  ScriptedServer silent;
  silent.Give({.delivery = Never});
  const auto hanging = Http::Send({silent.Url()}, lifetime);
  const auto call = Send("quick", lifetime);
  // No WaitForAll here, which would wait for the silent server as well.
  for (; !call->IsDone(); std::this_thread::yield()) Loop::Step();
  EXPECT_THAT(delivered, ElementsAre("quick"));
  EXPECT_FALSE(hanging->IsDone());
}

TEST_F(HttpTest, AnOwnerMayEndInsideItsOwnReply) {
  auto owner = std::make_unique<Lifetime>();
  // The callback reads its captured string after ending its owner, so it must outlive that owner
  // while it runs. The second call of the same owner is then dropped.
  Http::Send({server.Url()}, *owner, [&, kept = std::string(100, 'k')](const HttpResponse& response) {
    owner.reset();
    delivered.push_back(fmt::format("{} {}", kept.size(), response.status));
  });
  Send("same owner", *owner);
  Send("other owner", lifetime);
  Step();
  EXPECT_THAT(delivered, ElementsAre("100 200", "other owner"));
}

TEST_F(HttpTest, AbortedRequestsNeverCallBack) {
  Send("one", lifetime)->Abort();
  Http::Send({server.Url()}, lifetime, [](auto&) { Http::AbortAll(); });
  // Its reply is in when the callback before it aborts all: it counts as done, yet is not
  // delivered.
  const auto answeredAlready = Send("two", lifetime);
  Step(2);
  EXPECT_THAT(delivered, IsEmpty());
  EXPECT_TRUE(answeredAlready->IsDone());
  // "one" was aborted before it reached the server; the other two were answered.
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(HttpTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
  Http::Send({server.Url()}, lifetime, [](auto&) { throw RequestError("refused"); });
  Http::Send({server.Url()}, lifetime, [](auto&) { throw Error("a fault"); });
  Send("last", lifetime);
  Step();
  // A RequestError is logged as an error with its message, another Error as an exception.
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre("refused"));
  EXPECT_EQ(TakeLog(LogType::Exception).size(), 1u);
  EXPECT_THAT(delivered, ElementsAre("last"));
}

// A long frame that handled replies names each, by its path, so that the work of one answer is told from
// another's.
TEST_F(HttpTest, AFrameNamesTheRepliesItHandledByTheirPath) {
  const auto path = Profile::TemporaryFolder() / "bundle";
  File::Write(path, "x");
  Http::Send({server.Url() + "/apps/players/7/tasks?page=2"}, lifetime);
  Http::Send({"file://" + path.string()}, lifetime);
  // Both replies are in before recording starts, so that one recorded frame handles the two.
  Http::WaitForAll();
  FrameRecorder::Start();
  Step();
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();

  ASSERT_FALSE(summary.longest.empty());
  std::vector<std::string> named;
  for (const FrameRecorder::Stretch& stretch : summary.longest[0].stretches) {
    if (stretch.isDetail) named.push_back(fmt::format("{} {}", stretch.depth, stretch.name));
  }
  EXPECT_THAT(named, ElementsAre("1 /apps/players/7/tasks", "1 bundle"));
}

}  // namespace
}  // namespace engine
