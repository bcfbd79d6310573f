/*
 * Drives ContentApiRequester and GenericBackendHelper against a scripted server and checks the
 * method, target and body of what they send. The fixture points the static
 * BaseContentHelper::baseUrlOverride at that server and clears it afterwards, so that no later
 * test inherits the address. Every callback stores its body in one shared reply, which has to be
 * reset before the next call, or Await would return at once with the old text.
 */
#include "editor/content/BaseContentHelper.h"
#include "editor/content/ContentApiRequester.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedServer.h"

namespace Match3Editor {
namespace {

struct Note {
  void Fields(engine::Archive& a) { a("text", text); }
  std::string text;
};

class ContentApiTest : public EngineTest {
 protected:
  ContentApiTest() { BaseContentHelper::baseUrlOverride = server.Url(); }
  ~ContentApiTest() override { BaseContentHelper::baseUrlOverride.clear(); }

  // A reply that never comes does not fail here: the wait's result is dropped, and the text (no
  // reply) fails the caller's comparison instead.
  std::string Await(std::optional<std::string>& reply) {
    (void)RunUntil([&] { return reply.has_value(); }, 5);
    return reply.value_or("(no reply)");
  }

  ScriptedServer server;
};

TEST_F(ContentApiTest, RecordsGoByTypeAndNameAndEveryReplyReachesTheCaller) {
  ContentApiRequester<Note> notes;
  std::optional<std::string> reply;
  const auto keep = [&](const std::string& body) { reply = body; };

  server.Give({.body = "created"});
  notes.Create("memo", "a b&c", {"hello"}, keep);
  EXPECT_EQ(Await(reply), "created");
  server.Give({.status = 404, .body = "no such record"});
  reply.reset();
  notes.Read("memo", "a b&c", keep);
  EXPECT_EQ(Await(reply), "no such record") << "a refusal reaches the callback too";
  reply.reset();
  notes.Delete("memo", "", keep);
  // The text is not checked, but waiting keeps the requests in the order that the indexes below
  // rely on.
  Await(reply);
  reply.reset();
  GenericBackendHelper generic;
  generic.Get(keep);
  Await(reply);

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/api/contents");
  EXPECT_EQ(engine::ParseJson(requests[0].body),
            engine::ParseJson(R"({"type":"memo","itemId":"a b&c","data":{"text":"hello"}})"));
  EXPECT_EQ(requests[1].target, "/api/contents?type=memo&itemId=a%20b%26c");
  EXPECT_EQ(requests[2].method, "DELETE");
  EXPECT_EQ(requests[2].target, "/api/contents?type=memo&itemId=") << "a deletion names both keys";
  EXPECT_EQ(requests[3].target, "/api/contents") << "a read leaves out empty keys";
}

}  // namespace
}  // namespace Match3Editor
