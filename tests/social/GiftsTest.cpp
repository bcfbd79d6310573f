#include <gmock/gmock.h>

#include "backend/sdk/messages/MessagePayloads.h"
#include "data/store/DataManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/lives/LifeManager.h"
#include "engine/storage/File.h"
#include "social/MessageManager.h"
#include "social/friends/FriendManager.h"
#include "social/gifts/SocialInteractionManager.h"
#include "tests/support/GameTest.h"

namespace quimbrell {
namespace {

using NimbCore::NimbMessageType;

class GiftsTest : public GameTest {
 protected:
  void StartGifts() { Start<SocialInteractionManager>(); }

  MessageManager::Message Receive(NimbMessageType type, const std::string& sender, int giftType = 0) {
    std::shared_ptr<NimbCore::GiftDetails> payload;
    if (type == NimbMessageType::GiftMessage) {
      payload = std::make_shared<NimbCore::NimbGiftMessage>();
    } else {
      payload = std::make_shared<NimbCore::NimbGiftRequestMessage>();
    }
    payload->GiftType = giftType;
    auto message = std::make_shared<NimbCore::NimbMessageInfo>(std::to_string(++lastId) + ".000", type,
                                                               payload, sender, NimbCore::MessageState::New);
    Get<MessageManager>()->messageCollection.Messages.push_back(message);
    return message;
  }

  void Befriend(const std::string& id) {
    Get<FriendManager>()->AddFriend(id, nullptr, nullptr, FriendState::ActiveFriend, false);
  }

  engine::Ref<SocialInteractionManager> Gifts() { return Get<SocialInteractionManager>(); }

  // A friend's gift in the saved mailbox, with two lives spent for it to fill. Gives it and the lives left.
  std::pair<MessageManager::Message, int> AGiftToTake() {
    Start<SocialInteractionManager, ExchangeManager, LifeManager>();
    Get<LifeManager>()->SpendLife(2, 0);
    Befriend("7.app");
    const auto gift = Receive(NimbMessageType::GiftMessage, "7.app");
    Get<MessageManager>()->Save();
    RunFor(1);
    return {gift, Get<LifeManager>()->GetLife()};
  }

  // As the inbox takes a gift: accepted, and its life committed to the journal.
  void Take(const MessageManager::Message& gift) {
    ASSERT_TRUE(Gifts()->AcceptGift(gift));
    Get<ExchangeManager>()->CommitExchange(ExchangeData::Of(ScoreType::Life, 1), 0);
  }

  int lastId = 1000;
};

TEST_F(GiftsTest, ShowsOneLifeAFriendAndNoneFromStrangersOrOfOtherKinds) {
  StartGifts();
  Befriend("7.app");
  Befriend("8.app");
  Receive(NimbMessageType::GiftMessage, "7.app");
  Receive(NimbMessageType::GiftMessage, "7.app");
  Receive(NimbMessageType::GiftMessage, "9.app");     // no friend
  Receive(NimbMessageType::GiftMessage, "8.app", 3);  // no life
  Receive(NimbMessageType::GiftMessage, "8.app");     // its sender's first failed the test
  EXPECT_EQ(Gifts()->GetGiftMessages().size(), 1u);

  const auto request = Receive(NimbMessageType::GiftRequestMessage, "8.app");
  EXPECT_EQ(Gifts()->GetTotalGiftMessageCount(), 2);
  EXPECT_FALSE(Gifts()->AcceptGift(request));
  EXPECT_TRUE(Gifts()->AcceptGiftRequest(request));
  EXPECT_TRUE(Gifts()->HasGiftSend("8.app"));
  // A second request of the period sends nothing more.
  EXPECT_TRUE(Gifts()->GetGiftRequestMessages().empty());
  Receive(NimbMessageType::GiftRequestMessage, "8.app");
  EXPECT_TRUE(Gifts()->GetGiftRequestMessages().empty());
  EXPECT_EQ(Gifts()->SendGiftCount(), 1);
  EXPECT_THAT(Gifts()->GetGiftSendableFriends(), testing::SizeIs(1));
}

// The record of the period takes the sender once the save that holds the gift's life is on the disk.
TEST_F(GiftsTest, AGiftAcceptedBeforeAKillIsNotOfferedAgain) {
  Start<SocialInteractionManager, ExchangeManager>();
  Befriend("7.app");
  const auto gift = Receive(NimbMessageType::GiftMessage, "7.app");
  Take(gift);
  RunFor(1);
  Kill();

  StartGifts();
  Befriend("7.app");
  Receive(NimbMessageType::GiftMessage, "7.app");
  EXPECT_TRUE(Gifts()->GetGiftMessages().empty());
  EXPECT_EQ(Gifts()->Data().giftReceivedList, std::vector<std::string>{"7.app"});
}

// The inbox takes a gift by accepting it and committing its life to the journal, which the next save holds.
// A kill before that save leaves the gift in the mailbox's file, to be taken again, and pays nothing; also
// when the mailbox was saved in between, as a pause's managers save before the data store does.
TEST_F(GiftsTest, AGiftTakenJustBeforeAKillStaysInTheMailboxWithItsLifeUnpaid) {
  const auto [gift, lives] = AGiftToTake();

  Take(gift);
  Get<MessageManager>()->Save();
  engine::File::AwaitWrites();
  Kill();

  Start<SocialInteractionManager, ExchangeManager, LifeManager>();
  RunFor(1);
  EXPECT_TRUE(Get<MessageManager>()->messageCollection.HasMessage(gift->MessageId));
  EXPECT_EQ(Get<LifeManager>()->GetLife(), lives);
  Befriend("7.app");
  EXPECT_EQ(Gifts()->GetGiftMessages().size(), 1u);
}

// A save that does not reach the disk, as when it is full, does not hold the life of a gift taken meanwhile:
// the backend's record of the period must not hold its sender either, or the gift would hide until the next
// period, its life lost until then.
TEST_F(GiftsTest, AGiftWhoseLifeNoSaveHeldIsOfferedAgainAfterAKill) {
  const auto [gift, lives] = AGiftToTake();

  Get<DataManager>()->ForceDisableLocalSync = true;
  Take(gift);
  RunFor(2);
  EXPECT_TRUE(Gifts()->GetGiftMessages().empty());
  Kill();

  Start<SocialInteractionManager, ExchangeManager, LifeManager>();
  Befriend("7.app");
  EXPECT_EQ(Gifts()->GetGiftMessages().size(), 1u);
  EXPECT_EQ(Get<LifeManager>()->GetLife(), lives);
}

// A life or a request that the backend does not take, as it refuses what is sent to a player that it does not
// know, has not gone: the friend can be sent to and asked again, and the request that the life answered waits
// to be answered again.
TEST_F(GiftsTest, WhatTheBackendDoesNotTakeLeavesTheFriendAndTheRequestWaiting) {
  StartGifts();
  Befriend("7.app");
  const auto request = Receive(NimbMessageType::GiftRequestMessage, "7.app");
  ASSERT_TRUE(Gifts()->AcceptGiftRequest(request));
  Gifts()->SendGiftRequest("7.app");
  EXPECT_TRUE(Gifts()->HasGiftSend("7.app"));
  EXPECT_TRUE(Gifts()->HasGiftRequested("7.app"));
  EXPECT_TRUE(Gifts()->GetGiftRequestMessages().empty());

  RunFor(1);
  EXPECT_FALSE(Gifts()->HasGiftSend("7.app"));
  EXPECT_FALSE(Gifts()->HasGiftRequested("7.app"));
  EXPECT_THAT(Gifts()->GetGiftRequestMessages(),
              testing::ElementsAre(testing::Pointee(
                  testing::Field(&NimbCore::NimbMessageInfo::MessageId, request->MessageId))));
}

TEST_F(GiftsTest, AskingEveryoneSignalsOnceAndAskingTwiceSendsOnce) {
  StartGifts();
  int signals = 0;
  engine::Lifetime listening;
  Get<engine::SignalBus>()->Subscribe<GiftSendAllSignal>(listening, [&] { ++signals; });
  Gifts()->SendGiftRequestToAll({});
  EXPECT_EQ(signals, 1);
  Befriend("7.app");
  const FriendList friends = Get<FriendManager>()->LoadAllFriends();
  Gifts()->SendGiftRequestToAll(friends);
  Gifts()->SendGiftRequestToAll(friends);
  EXPECT_EQ(Gifts()->RequestedGiftCount(), 1);
  EXPECT_TRUE(Gifts()->GetGiftAskableFriends().empty());
}

}  // namespace
}  // namespace quimbrell
