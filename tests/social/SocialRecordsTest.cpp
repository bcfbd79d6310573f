/*
 * Checks the small rules behind friends, vendors, names and news that need no running game. Friend
 * records are followed from stored text through typed fields to a `FriendInfo`, then merged and
 * counted in a collection. The vendor tests cover how a type and a login step select a log reason,
 * and how each vendor code forms its signed request. Most cases are plain calls with fixed inputs;
 * the signing test alone uses the engine fixture, because its payload needs the server's time.
 */
#include <gmock/gmock.h>

#include "social/friends/FriendRecords.h"
#include "social/inbox/InboxFacebookNewsArea.h"
#include "social/names/NameEnterPopup.h"
#include "social/vendors/VendorSigners.h"
#include "social/vendors/VendorTypeExtensions.h"
#include "tests/support/EngineTest.h"

namespace quimbrell {
namespace {

std::shared_ptr<FriendSocialData> Entry(VendorType type, std::string id, std::string name = "",
                                        std::string url = "") {
  auto social = std::make_shared<FriendSocialData>(FriendVendor(type, std::move(id)));
  social->Name = std::move(name);
  social->PictureURL = std::move(url);
  return social;
}

// A stored friend list carries each friend as the JSON text of its record, and reads it back.
TEST(NimbFriendsData, EachFriendTravelsAsTheTextOfItsRecord) {
  NimbFriendsData list;
  NimbFriendInfoData ann;
  ann.State = "ActiveFriend";
  ann.FriendshipBeginDate = "1767000000";
  ann.FriendshipSource = "fb";
  list.FriendInfoList["8.app"] = ann;
  list.IsEmpty = 1;
  // `serialize()` fills the text map that is written as `fil`, so it must run before `ToTree`;
  // `parse()` does the reverse and must follow `FromTree`.
  list.serialize();
  const engine::Json written = engine::ToTree(list);
  EXPECT_EQ(written["ie"], 1);
  ASSERT_TRUE(written["fil"]["8.app"].is_string());
  // Comparing parsed trees instead of raw strings keeps whitespace in the inner record from
  // mattering.
  EXPECT_EQ(engine::ParseJson(written["fil"]["8.app"].get<std::string>()),
            engine::ParseJson(R"({"fs":"ActiveFriend","fbd":"1767000000","fso":"fb"})"));
  EXPECT_FALSE(written.contains("FriendInfoList"));

  auto read = engine::FromTree<NimbFriendsData>(written);
  read.parse();
  EXPECT_EQ(read.IsEmpty, 1);
  const NimbFriendInfoData& friend8 = read.FriendInfoList.at("8.app");
  // The stored strings become enum values here: "ActiveFriend" turns into the state and "fb" into
  // the vendor.
  const FriendInfo info("8.app", friend8.State, friend8.FriendshipBeginDate, friend8.FriendshipSource);
  EXPECT_EQ(info.State, FriendState::ActiveFriend);
  EXPECT_EQ(info.FriendshipSource, VendorType::fb);
}

TEST(FriendInfo, TakesItsSourceFromTheFirstVendorAndMergesAVendorsSecondReport) {
  FriendInfo community("7.app", nullptr, Entry(VendorType::anon, "7"));
  EXPECT_TRUE(community.IsCommunityFriend());
  community.AddSocialData(Entry(VendorType::fb, "123", "Ann", "first"));
  // An `anon` source gives way to the first real vendor added later, which also ends the community
  // status.
  EXPECT_EQ(community.FriendshipSource, VendorType::fb);
  EXPECT_FALSE(community.IsCommunityFriend());

  // A second report from the same vendor updates its entry instead of adding one. The empty name
  // leaves "Ann" alone, the new address replaces "first", and the list stays at two: `anon` and
  // `fb`.
  community.AddSocialData(Entry(VendorType::fb, "123", "", "second"));
  ASSERT_EQ(community.SocialDataList.size(), 2u);
  EXPECT_EQ(community.GetFriendSocialData(VendorType::fb)->Name, "Ann");
  EXPECT_EQ(community.GetFriendSocialData(VendorType::fb)->PictureURL, "second");

  // The opposite order: a source that is already `fb` is not replaced when `anon` arrives.
  FriendInfo facebook("8.app", nullptr, Entry(VendorType::fb, "124"));
  facebook.AddSocialData(Entry(VendorType::anon, "8"));
  EXPECT_EQ(facebook.FriendshipSource, VendorType::fb);
  EXPECT_EQ(FriendVendor("fb", "1").Type, VendorType::fb);
  // An unknown code throws here, whereas `VendorFactory::Create` returns null for the same "xyz".
  EXPECT_THROW(FriendVendor("xyz", "1"), engine::Error);
}

TEST(FriendInfo, ReadsItsNumberOnceAndTheCollectionCountsByVendor) {
  // The number is the part before the dot, so "12.7" gives 12; text without digits gives 0.
  for (const auto& [id, number] :
       std::vector<std::pair<std::string, int>>{{"12.7", 12}, {"abc", 0}, {"99", 99}}) {
    FriendInfo record(id, nullptr, nullptr);
    EXPECT_EQ(record.GetIntId(), number) << id;
    // The changed id must have no effect. For "abc" this also shows that a cached 0 counts as read
    // and is not computed again.
    record.Id = "5";
    EXPECT_EQ(record.GetIntId(), number) << "cached";
  }

  FriendInfoCollection friends;
  auto sourcedAnon = std::make_shared<FriendInfo>("1.app", nullptr, Entry(VendorType::anon, "1"));
  auto becameFacebook = std::make_shared<FriendInfo>("2.app", nullptr, Entry(VendorType::anon, "2"));
  becameFacebook->AddSocialData(Entry(VendorType::fb, "22"));
  friends.AddFriend(sourcedAnon);
  friends.AddFriend(becameFacebook);
  friends.AddFriend(std::make_shared<FriendInfo>("1.app", nullptr, nullptr));  // a duplicate is dropped
  EXPECT_EQ(friends.Friends.size(), 2u);
  // The second friend holds entries of both vendors but counts only under `fb`, its current
  // source, so each vendor has one friend.
  EXPECT_EQ(friends.GetFriendCount(VendorType::fb, nullptr), 1);
  EXPECT_EQ(friends.GetFriendCount(VendorType::anon, nullptr), 1);
  const std::vector<std::string> exclude = {"2.app"};
  // Excluding "2.app" removes the only `fb` friend, so the count falls from 1 to 0.
  EXPECT_EQ(friends.GetFriendCount(VendorType::fb, &exclude), 0);
  EXPECT_FALSE(friends.HasFriend(""));
  EXPECT_EQ(friends.GetFriend(""), nullptr);
}

TEST(VendorTypeExtensions, MapsEachStepToItsVendorsReason) {
  EXPECT_EQ(VendorTypeExtensions::GetCode(VendorType::fb, LoginType::Connect, JoxVendorAction::Login,
                                          JoxVendorSubAction::Starting),
            211001000);
  EXPECT_EQ(VendorTypeExtensions::GetJoxLogReason(VendorType::fb, LoginType::Connect, JoxVendorAction::Login,
                                                  JoxVendorSubAction::Starting),
            JoxLogReason::FACEBOOK_CONNECT_LOGIN_START);
  EXPECT_EQ(
      VendorTypeExtensions::GetJoxLogReason(VendorType::ggs, LoginType::Switch, JoxVendorAction::ChooseGame,
                                            JoxVendorSubAction::RemoteComplete),
      JoxLogReason::GOOGLEPLAY_SWITCH_CHOOSE_GAME_REMOTE_COMPLETE);
  EXPECT_EQ(VendorTypeExtensions::GetJoxLogReason(VendorType::ggs, LoginType::Connect, JoxVendorAction::Login,
                                                  JoxVendorSubAction::Complete),
            JoxLogReason::GOOGLEPLAY_CONNECT_LOGIN_COMPLETE);
  // Not every combination has a reason: the same step that `ggs` reports just above gives
  // `INVALID` for `fb`.
  EXPECT_EQ(VendorTypeExtensions::GetJoxLogReason(VendorType::fb, LoginType::Connect, JoxVendorAction::Login,
                                                  JoxVendorSubAction::Complete),
            JoxLogReason::INVALID);
  EXPECT_EQ(VendorTypeExtensions::GetNimbLogReason(VendorType::fb, LoginType::Loading,
                                                   NimbVendorAction::Token, NimbVendorSubAction::Check),
            NimbLogReason::FACEBOOK_CONNECTED_LOADING_TOKEN_CHECK);
  // These vendors have no reason even for the starting step, which `fb` does report.
  for (const VendorType vendor : {VendorType::dum, VendorType::ggl, VendorType::anon}) {
    EXPECT_EQ(VendorTypeExtensions::GetJoxLogReason(vendor, LoginType::Connect, JoxVendorAction::Login,
                                                    JoxVendorSubAction::Starting),
              JoxLogReason::INVALID);
  }
}

TEST(NameEnterPopup, RefusesANameThatHoldsABlockWordAsWritten) {
  const std::vector<BlockWord> words = {{"admin"}, {"傻逼"}};
  const struct {
    // A match anywhere in the name refuses it, as "adminton" shows, and surrounding spaces do not
    // hide the word. Case matters, so "Admin" passes, and an empty name holds no word.
    std::string name;
    bool refused;
  } cases[] = {{"admin", true},      {"adminton", true}, {"  admin  ", true}, {"Admin", false},
               {"你是傻逼吗", true}, {"Ann", false},     {"", false}};
  for (const auto& [name, refused] : cases) {
    EXPECT_EQ(NameEnterPopup::FindBlockWord(name, words).has_value(), refused) << name;
  }
}

TEST(InboxFacebookNewsArea, OffersTheOtherGameEarlyInOddWeeks) {
  constexpr std::int64_t tuesday18 = 1545091200;  // 18 December 2018, 00:00
  constexpr std::int64_t day = 86400;
  // The result is 3, so this is not the ISO week of the year, which would be 51 for that date.
  EXPECT_EQ(InboxFacebookNewsArea::WeekNumber(tuesday18), 3);
  // The accepted case: a Tuesday in week 3 with the first number level with the second. The
  // refusals below try a Thursday, an even week, and 24 against 25.
  EXPECT_TRUE(InboxFacebookNewsArea::IsCrossPromotionDay(tuesday18 + 3600, 25, 25));
  EXPECT_FALSE(InboxFacebookNewsArea::IsCrossPromotionDay(tuesday18 + 2 * day, 25, 25));  // a Thursday
  EXPECT_FALSE(InboxFacebookNewsArea::IsCrossPromotionDay(tuesday18 - 7 * day, 25, 25));  // week 2
  EXPECT_FALSE(InboxFacebookNewsArea::IsCrossPromotionDay(tuesday18, 24, 25));
}

using VendorSigners = EngineTest;  // the payload carries the server's time

TEST_F(VendorSigners, SignWithAUrlSafeDigestOfThePayload) {
  EXPECT_NE(dynamic_cast<FBVendor*>(VendorFactory::Create("fb").get()), nullptr);
  // The code is matched without regard to case, at least for this vendor.
  EXPECT_NE(dynamic_cast<FBVendor*>(VendorFactory::Create("FB").get()), nullptr);
  EXPECT_EQ(VendorFactory::Create("xyz"), nullptr);

  for (const char* code : {"fb", "anon"}) {
    const std::string signedForm = VendorFactory::Create(code)->getSignedRequest("12.fb", "secret", "token");
    // Exactly one dot must part signature and payload, otherwise the `substr` below would not
    // isolate the signature.
    ASSERT_EQ(std::ranges::count(signedForm, '.'), 1) << code;
    const std::string signature = signedForm.substr(0, signedForm.find('.'));
    // A 32-byte digest has 256 bits, which at 6 bits a character takes 43 characters once the `=`
    // padding is dropped; `-` and `_` stand in for `+` and `/`.
    EXPECT_THAT(signature, testing::MatchesRegex("[A-Za-z0-9_-]{43}")) << code;
  }
  EXPECT_EQ(VendorFactory::Create("ggs")->getSignedRequest("u", "s", ""), "");
  // This vendor passes the token through unchanged; the user id and the secret leave no trace in
  // the result.
  EXPECT_EQ(VendorFactory::Create("ggl")->getSignedRequest("u", "s", "t"), "t");
  EXPECT_EQ(VendorFactory::Create("apl")->getSignedRequest("u", "s", ""), "");
  // Plain Base64 of the token, padding kept: the 16 bits of "ab" split into 24, 22 and 8, which
  // are Y, W and I, and one `=` fills the group.
  EXPECT_EQ(VendorFactory::Create("apl")->getSignedRequest("u", "s", "ab"), "YWI=");
}

}  // namespace
}  // namespace quimbrell
