/*
 * Runs the player's mailbox against scripted replies: messages are fetched from a cursor, kept in
 * a file between runs, and deleted at the backend once handled. The fixture's helpers perform one
 * check or removal and build the request lines expected from it, so most tests compare the exact
 * order of requests. Replies are given before the step that uses them, one for each request.
 */
#include "social/MessageManager.h"

#include "social/gifts/SocialInteractionManager.h"

#include "backend/sdk/messages/MessagePayloads.h"
#include "engine/storage/File.h"
#include "tests/backend/sdk/SdkTest.h"
#include "tests/support/LogRecorder.h"

using namespace NimbCore;
using namespace quimbrell;
using namespace testing;

namespace {

// Begins with a space because a recorded line is the method, a space and the target; Fetch and
// Delete put the method directly before it.
constexpr const char* mailbox = " /apps/quimbrell/users/7.app/messages?";

class MessageManagerTest : public SdkTest {
 protected:
  engine::Ref<MessageManager> Mail() { return Get<MessageManager>(); }

  // Only the mailbox's: the gifts between friends load their own record beside it.
  std::vector<std::string> TakeRequests() {
    std::vector<std::string> lines = SdkTest::TakeRequests();
    std::erase_if(lines, [](const std::string& line) { return line.find("/messages") == line.npos; });
    return lines;
  }

  // The steps after the call give the fetch, and a deletion that may follow it, time to be
  // answered.
  void Check() {
    Mail()->CheckMessages();
    Step(4);
  }

  // Leaves messages 1 and 2 in the mailbox and the cursor at 2, and drops the requests made so
  // far, so that a test sees only its own.
  void ReceiveTwoGifts() {
    StartAndTakeOver<MessageManager, SocialInteractionManager>();
    server.Give(Success(R"([{"mid":"1","type":"GiftMessage"},{"mid":"2","type":"GiftMessage"}])"));
    Check();
    TakeRequests();
  }

  // Takes the message at the front, so a second call removes the next one; throws when the mailbox
  // is empty.
  void RemoveFirst() { Mail()->RemoveMessage(Mail()->messageCollection.Messages.at(0)); }

  // The cursor goes out twice, as after and as _cursor. Fetch("2") ends in
  // messages?after=2&_cursor=2&_limit=100.
  static std::string Fetch(std::string_view cursor) {
    return fmt::format("GET{0}after={1}&_cursor={1}&_limit=100", mailbox, cursor);
  }
  static std::string Delete(std::string_view ids) { return fmt::format("DELETE{}mids={}", mailbox, ids); }
};

TEST_F(MessageManagerTest, AGiftArrivesIsKeptAcrossRunsAndLeavesTheBackendWhenHandled) {
  Start<MessageManager>();
  int arrivals = 0, sent = 0;
  Mail()->MessageArrived.Subscribe(lifetime, [&] { ++arrivals; });
  Mail()->MessageSent.Subscribe(lifetime, [&] { ++sent; });
  // The player is both sender and receiver, so one game sees the gift leave and arrive.
  const std::string me = Get<NimbManager>()->GetNimbAppUID();
  Mail()->SendMessage(std::make_shared<NimbGiftMessage>(me, 0, 3), me, NimbMessageType::GiftMessage);
  Mail()->StartMessageSync();
  // Sending does not wait for the sync: after 59 seconds the gift has gone but nothing was fetched
  // yet. By second 121 it has arrived, and just once.
  RunFor(59);
  EXPECT_EQ(sent, 1);
  EXPECT_FALSE(Mail()->IsMessagesFetched());
  RunFor(62);
  EXPECT_EQ(arrivals, 1);
  Mail()->GetMessages(NimbMessageType::GiftMessage).at(0)->ChangeState(MessageState::Read);

  const auto file = engine::Profile::PersistentFolder() / ("XML/Messages" + me + ".json");
  Quit();
  // The saved file must not show the name of its message list in readable form.
  EXPECT_THAT(engine::File::Read(file), Not(HasSubstr("msgs")));
  Start<MessageManager>();
  const auto gift = Mail()->GetMessages(NimbMessageType::GiftMessage).at(0);
  EXPECT_EQ(gift->State, MessageState::Read);
  EXPECT_EQ(gift->senderId, me);
  EXPECT_EQ(gift->GetMessage<NimbGiftMessage>()->GiftSubType, 3);
  gift->ChangeState(MessageState::Deleted);
  Check();

  Quit();
  // With the local file unreadable, the mailbox can only be filled from the backend, so an empty
  // list after the check proves that the deletion reached it.
  engine::File::Write(file, "damaged");
  Start<MessageManager>();
  Check();
  EXPECT_TRUE(Mail()->IsMessagesFetched());
  EXPECT_THAT(Mail()->messageCollection.Messages, IsEmpty());
}

TEST_F(MessageManagerTest, KeepsWhatItCanReadAndMovesTheCursorPastThat) {
  StartAndTakeOver<MessageManager>();
  LogRecorder log;
  log.dev.clear();
  // Two of the eight are kept: 1000, and 999, whose type is a number and whose payload is JSON in
  // a string. Ids compare as numbers, or 999 would beat 1001 as the cursor. The unreadable
  // messages from 2000 on do not move the cursor in a page that is not full, so it stops at 1001,
  // which is deleted at the backend and not kept.
  server.Give(Success(R"([
      {"mid":"1000","type":"SupportMessage","message":{"mi":"Sorry","rwl":[{"t":1,"st":1,"v":50}]}},
      {"mid":"999","type":"14","message":"{\"fId\":\"8.app\"}"},
      {"mid":"999","type":"GiftMessage"},
      {"mid":"1001","type":"Session"},
      {"mid":"2000","type":"giftmessage"},
      {"mid":"2001","type":"InboxMessage"},
      {"mid":"2002","type":"GiftMessage","message":"{\"gty\":[]}"},
      {"mid":"inf","type":"GiftMessage"}])"));
  Check();

  const MessageList kept = Mail()->messageCollection.Messages;
  ASSERT_EQ(kept.size(), 2);
  EXPECT_EQ(kept[0]->GetMessage<NimbSupportMessage>()->rewardList.at(0).Value, 50);
  EXPECT_EQ(kept[1]->GetMessage<NimbGiftRequestMessage>()->FriendNimbId, "8.app");
  EXPECT_THAT(log.Messages(DevLogLevel::ERROR),
              AllOf(SizeIs(4), Each(StartsWith("Message create exception . "))));
  Check();
  EXPECT_THAT(TakeRequests(), ElementsAre(Fetch("0"), Delete("1001"), Fetch("1001")));
}

// Else a page of them would come back at every check, and nothing after it would ever arrive.
TEST_F(MessageManagerTest, AFullPageMovesTheCursorPastWhatItCannotRead) {
  StartAndTakeOver<MessageManager>();
  LogRecorder log;
  log.dev.clear();
  engine::Json page = engine::Json::array();
  // Nothing on this page can be read: odd ids have a type in the wrong case, even ids a payload
  // whose gty is a list. Being full, the page still moves the cursor to 100, and each message logs
  // one error.
  for (int id = 1; id <= MessagesSyncer::PageSize; ++id) {
    page.push_back({{"mid", std::to_string(id)},
                    {"type", id % 2 ? "giftmessage" : "GiftMessage"},
                    {"message", R"({"gty":[]})"}});
  }
  server.Give(Success(page.dump()));
  Check();
  server.Give(Success(R"([{"mid":"101","type":"GiftMessage"}])"));
  Check();

  EXPECT_THAT(TakeRequests(), ElementsAre(Fetch("0"), Fetch("100")));
  EXPECT_EQ(Mail()->messageCollection.LastCheckDate, "101");
  EXPECT_THAT(Mail()->GetMessages(NimbMessageType::GiftMessage),
              ElementsAre(Pointee(Field(&NimbMessageInfo::MessageId, "101"))));
  EXPECT_THAT(log.Messages(DevLogLevel::ERROR), SizeIs(MessagesSyncer::PageSize));
}

TEST_F(MessageManagerTest, AFailureCallbackHearsOfARefusedReply) {
  StartAndTakeOver<MessageManager, SocialInteractionManager>();
  const std::string me = Get<NimbManager>()->GetNimbAppUID();
  int sent = 0, failed = 0;
  const auto send = [&] {
    Mail()->SendMessage(
        std::make_shared<NimbGiftMessage>(me, 0, 3), me, NimbMessageType::GiftMessage,
        [&](const JsonObject&) { ++sent; }, [&] { ++failed; });
  };
  server.Give({.status = 403});
  send();
  Step(4);
  // The refused send runs only the failure callback; the accepted one below adds to the other
  // count alone.
  EXPECT_EQ(std::pair(sent, failed), std::pair(0, 1));
  server.Give(Success("{}"));
  send();
  Step(4);
  EXPECT_EQ(std::pair(sent, failed), std::pair(1, 1));
}

TEST_F(MessageManagerTest, TheNextCheckRetriesWhatFailed) {
  ReceiveTwoGifts();
  RemoveFirst();
  // Five checks use these seven answers. The first two fetches fail, by status and by a reply that
  // is no list, and no deletion follows them. The third succeeds and its deletion is refused; the
  // fourth fetches and deletes again, now with success; the fifth only fetches. The cursor stays
  // at 2 throughout.
  for (const auto& answer : {ScriptedServer::Answer{.status = 400},
                             Success("{}"),
                             Success("[]"),
                             {.status = 400},
                             Success("[]"),
                             Success("{}"),
                             Success("[]")}) {
    server.Give(answer);
  }
  for (int i = 0; i < 5; ++i) Check();
  EXPECT_THAT(TakeRequests(), ElementsAre(Fetch("2"), Fetch("2"), Fetch("2"), Delete("1"), Fetch("2"),
                                          Delete("1"), Fetch("2")));
}

TEST_F(MessageManagerTest, AMessageRemovedDuringADeletionGoesInTheNext) {
  ReceiveTwoGifts();
  RemoveFirst();
  // Saving sends the deletion of 1 without a check. The second removal comes before any step,
  // while that request is still under way.
  Mail()->Save();
  RemoveFirst();
  Step(2);
  // The next deletion names 2 alone: 1 was answered in the meantime and must not be sent again.
  Mail()->Save();
  Step(2);
  EXPECT_THAT(TakeRequests(), ElementsAre(Delete("1"), Delete("2")));
}

}  // namespace
