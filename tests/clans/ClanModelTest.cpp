/*
 * Reads short JSON payloads into the backend's message types, builds the clan model objects from
 * them and checks what their accessors return, so the reading of absent or unknown fields is
 * pinned beside that of complete ones. Where a model is written back to JSON, the comparison is on
 * the exact text, so a renamed, added or reordered field fails here. The remaining checks cover
 * role permissions, search filters, error keys and the rewards held by counters and service
 * messages. The tests pass nothing to one another and can run in any order.
 */
#include <gmock/gmock.h>

#include "backend/sdk/messages/MessagePayloads.h"
#include "clans/counters/ActiveClanCounter.h"
#include "clans/manager/ClanErrorHandler.h"
#include "clans/manager/ClanFilterFactory.h"
#include "clans/manager/ClanHelper.h"
#include "clans/model/ClanData.h"
#include "data/sections/PlayerSections.h"

namespace quimbrell {
namespace {

using testing::ElementsAre;

// T occurs only in the return type and cannot be deduced, so each call names the message type that
// the JSON is to be read as.
template <class T>
T Read(std::string_view json) {
  return engine::FromJson<T>(json);
}

// An unknown join method reads like an absent one, as ByRequest, and the match is case-sensitive:
// "Open" is not "open". A level that is not given is 39, whether the requirements are missing or
// present but empty.
TEST(ClanModel, AClubReadsWhatTheBackendLeftOutAsTheCautiousDefaults) {
  struct Case {
    const char* json;
    ClanJoinMethods method;
    int level;
  };
  // Each element spells out Case because the loop deduces the list's type from its elements, which
  // bare braces would not allow.
  for (const Case& each :
       {Case{R"({"id":1,"howToJoin":"open","requirements":{"level":60}})", ClanJoinMethods::Open, 60},
        Case{R"({"id":1,"howToJoin":"by_invite"})", ClanJoinMethods::ByInvite, 39},
        Case{R"({"id":1,"howToJoin":"Open"})", ClanJoinMethods::ByRequest, 39},
        Case{R"({"id":1})", ClanJoinMethods::ByRequest, 39},
        Case{R"({"id":1,"requirements":{}})", ClanJoinMethods::ByRequest, 39}}) {
    const ClanData club(Read<Core::Model::ClanResponse>(each.json));
    EXPECT_EQ(club.JoinMethod(), each.method) << each.json;
    EXPECT_EQ(club.RequiredLevel(), each.level) << each.json;
    EXPECT_EQ(club.MemberCount(), 0);
    EXPECT_EQ(club.GetLastActivity(), 0);
  }

  // The emblem is a string that itself holds JSON. It has to come back with its inner quotes still
  // escaped, not as a nested object.
  const std::string sent =
      R"({"id":4,"name":"Crumbs 🍰","description":"Hi","emblem":"{\"0\":\"3\",\"1\":\"1\",\"2\":\"12\"}",)"
      R"("country":"CN","language":"zh","howToJoin":"by_request","requirements":{"level":45}})";
  const ClanData club(Read<Core::Model::ClanResponse>(sent));
  // The id is the one field of the payload that the request leaves out; the others return
  // unchanged and in this order.
  EXPECT_EQ(engine::ToJson(club.ToClanRequest()),
            R"({"name":"Crumbs 🍰","description":"Hi","emblem":"{\"0\":\"3\",\"1\":\"1\",\"2\":\"12\"}",)"
            R"("country":"CN","language":"zh","howToJoin":"by_request","requirements":{"level":45}})");
}

TEST(ClanModel, RolesDecideWhatAMemberMayDo) {
  // A record without a type gets the role that may do the least. The missing clan id reads as -1,
  // and CommonData stays null because this response has no player section.
  const ClanMember untyped(Read<Core::Model::ClanMemberResponse>(R"({"userId":"7.app"})"));
  EXPECT_EQ(untyped.Type(), ClanMemberType::User);
  EXPECT_EQ(untyped.ClanId(), -1);
  EXPECT_EQ(untyped.CommonData, nullptr);
  // The extended response carries the player section beside the member, and the constructor takes
  // both: "na" becomes the name, and type 3 is a Moderator.
  const ClanMember extended(Read<Core::Model::ClanMemberExtendedResponse>(
      R"({"member":{"userId":"7.app","type":3},"data":{"l":42,"na":"Bea"}})"));
  ASSERT_NE(extended.CommonData, nullptr);
  EXPECT_EQ(extended.CommonData->Name, "Bea");
  EXPECT_EQ(extended.Type(), ClanMemberType::Moderator);

  const ClanMemberAccessController rules;
  using enum ClanMemberType;
  // Edit is asked about a User and kick about a Moderator. The Moderator's false under kick
  // therefore says only that one moderator cannot remove another, not that a User is out of reach.
  struct Case {
    ClanMemberType role;
    bool edit, kick, accept, info;
  };
  for (const Case& each : {Case{Owner, true, true, true, true}, Case{Moderator, false, false, true, false},
                           Case{User, false, false, false, false}}) {
    EXPECT_EQ(rules.CanIEditMember(each.role, User), each.edit);
    EXPECT_EQ(rules.CanIKickMember(each.role, Moderator), each.kick);
    EXPECT_EQ(rules.CanIAcceptMember(each.role), each.accept);
    EXPECT_EQ(rules.CanIEditClanInfo(each.role), each.info);
  }

  // A capital first letter is accepted here, unlike in howToJoin, and a status that is not known,
  // such as "expired", counts as cancelled.
  for (const auto& [status, read] : std::vector<std::pair<const char*, ClanJoinRequestResponseStatus>>{
           {"Accepted", ClanJoinRequestResponseStatus::accepted},
           {"pending", ClanJoinRequestResponseStatus::pending},
           {"expired", ClanJoinRequestResponseStatus::cancelled},
           {"", ClanJoinRequestResponseStatus::cancelled}}) {
    Core::Model::ClanJoinRequestResponse record;
    record.status = status;
    EXPECT_EQ(ClanJoinRequest(record).Status(), read) << status;
  }
  EXPECT_EQ(ClanConstants::GetPartCount(0), 12);
  EXPECT_EQ(ClanConstants::GetPartCount(1), 9);
  EXPECT_EQ(ClanConstants::GetPartCount(2), 12);
}

TEST(ClanModel, SearchesAreBuiltAsTheBackendReadsThem) {
  EXPECT_EQ(ClanFilterFactory::WireName(ClanCompareableParameters::HowToJoin), "howToJoin");
  EXPECT_EQ(ClanFilterFactory::WireName(ClanCompareableParameters::LastActivityTime), "lastActivityTime");
  // Without a parameter to order by, the name is used, while the direction asked for is kept.
  EXPECT_EQ(
      ClanHelper::OrderText(ClanFilterFactory::CreateOrderMethod(std::nullopt, NimbCore::OrderType::DESC)),
      "name:DESC");
  EXPECT_EQ(ClanHelper::OrderText(ClanFilterFactory::CreateOrderMethod(ClanCompareableParameters::MemberCount,
                                                                       NimbCore::OrderType::ASC)),
            "memberCount:ASC");

  // Collected in the order of the groups, so the comparisons below fix the number of groups and
  // their order as well as the values. The counts add up to 10, and the one filler belongs to the
  // fifth group.
  std::vector<int> counts, fillers;
  for (const auto& group : ClanFilterFactory::RecommendedGroups("CN")) {
    counts.push_back(group.count);
    fillers.push_back(group.filler);
    // Either condition is enough: a group for CN looks for clubs of that country or for clubs
    // whose language is en.
    EXPECT_THAT(engine::ToJson(group.filter),
                testing::AnyOf(testing::HasSubstr(R"({"name":"country","op":"eq","value":"CN"})"),
                               testing::HasSubstr(R"({"name":"language","op":"eq","value":"en"})")));
  }
  EXPECT_THAT(counts, ElementsAre(3, 1, 2, 1, 2, 1));
  EXPECT_THAT(fillers, ElementsAre(0, 0, 0, 0, 1, 0));
  // A search by name also leaves out the clubs that are joined by invitation.
  EXPECT_EQ(
      engine::ToJson(ClanFilterFactory::NameFilters("tea")),
      R"([{"name":"name","op":"contains","value":"tea"},{"name":"howToJoin","op":"ne","value":"by_invite"}])");
}

TEST(ClanModel, ErrorsShowTheirOwnMessageOnlyWhenPlayersMaySeeIt) {
  const auto& errors = ClanApiResponses::Errors();
  // The size is fixed, so adding or removing an error means changing this number too.
  EXPECT_EQ(errors.size(), 18u);
  EXPECT_EQ(errors.at("clan-is-full").GetTranslationKey(false), "clan-error-clan-is-full");
  EXPECT_EQ(errors.at("too-many-clan-change").GetTranslationKey(false), "clan-error-too-many-clan-change");
  // With false, an error not meant for players falls back to the default key. With true, the same
  // error gives its own key, the prefix followed by its code.
  EXPECT_EQ(errors.at("forbidden").GetTranslationKey(false), "clan-error-default");
  EXPECT_EQ(errors.at("forbidden").GetTranslationKey(true), "clan-error-forbidden");
}

TEST(ClanCounters, ACounterReadsItsRecordAndItsRewards) {
  // The actor is keyed "user:7.app", but the lookups below pass the bare id. The creator, 9.app,
  // is not among the actors. Two of the three reward entries are for the user, one of them written
  // "USER".
  const ActiveClanCounter counter(Read<Core::Model::Counter>(R"({
    "id":"3","type":"request","phase":"active","from":{"type":"User","id":"9.app"},
    "data":{"Id":7,"Extra":{"UserName":"Bea"}},
    "tasks":[{"index":0,"current":5,"goal":5,"actors":{"user:7.app":{"value":1}},
              "data":{"Id":0,"Type":1,"TaskParameters":[]},
              "on":{"complete":[{"subject":{"type":"user"},"assets":[{"type":"1","subtype":"1","value":5}]},
                                {"subject":{"type":"clan"},"assets":[{"type":"1","subtype":"2","value":1}]},
                                {"subject":{"type":"USER"},"assets":[{"type":"2","subtype":"3","value":2}]}]}}]})"));
  EXPECT_EQ(counter.Type(), ClanCounterType::Request);
  EXPECT_EQ(counter.Phase(), QuestStateType::Active);
  EXPECT_EQ(counter.CreatorType(), CounterSubjectType::User);
  EXPECT_EQ(counter.StartDate(), 0);
  EXPECT_EQ(counter.Data()->Id, 7);
  EXPECT_EQ(counter.Data()->Extra["UserName"], "Bea");
  EXPECT_TRUE(counter.IsFirstTaskContainsActor("7.app"));
  EXPECT_FALSE(counter.IsFirstTaskContainsActor("9.app"));
  EXPECT_TRUE(counter.IsFirstTaskGoalCompleted());

  const auto rewards = counter.GetRewardForTask(0, ActiveClanCounter::OnTask::Complete);
  // Subject types match whatever their case, so "user" and "USER" share one list of two. This must
  // stop the test on failure, since the next line reads the second element.
  ASSERT_EQ(rewards.at(CounterSubjectType::User).size(), 2u);
  // The list keeps the order of the payload: the value 5 comes first, then 2.
  EXPECT_EQ(rewards.at(CounterSubjectType::User)[1].Value, 2);
  EXPECT_EQ(rewards.at(CounterSubjectType::Clan).size(), 1u);
  // The counter has only task 0; asking for a task that is not there gives an empty result instead
  // of failing.
  EXPECT_TRUE(counter.GetRewardForTask(1, ActiveClanCounter::OnTask::Complete).empty());
  EXPECT_TRUE(
      counter.GetRewardForSubjectType(0, ActiveClanCounter::OnTask::Complete, CounterSubjectType::User)
          .empty());

  // What is left out must not look like progress: there is no goal, so a current count of 2
  // completes nothing, and a missing phase reads as still waiting for activation.
  const ActiveClanCounter bare(Read<Core::Model::Counter>(R"({"id":"4","tasks":[{"current":2}]})"));
  EXPECT_EQ(bare.Type(), ClanCounterType::Invalid);
  EXPECT_EQ(bare.Phase(), QuestStateType::WaitingActivation);
  EXPECT_FALSE(bare.IsFirstTaskGoalCompleted());
  EXPECT_FALSE(bare.Data().has_value());
}

TEST(ClanCounters, AServiceMessageTurnsItsAssetsIntoRewards) {
  // Of the four assets two become rewards, 5 and 10 coins. The one whose subtype is not a number
  // and the one without a value are dropped.
  const auto message = Read<NimbCore::NimbCounterServiceMessage>(R"({
    "Data":{"ct":3,"crid":"9.app","rs":"complete","cto":0},
    "Assets":[{"type":"1","subtype":"1","value":5},{"type":"Score","subtype":"1","value":10},
              {"type":"1","subtype":"coin","value":3},{"type":"1","subtype":"1"}]})");
  // A copy, because the message is const and FillRewards writes into the object it is called on.
  NimbCore::ClanServiceMessageData data = *message.Data;
  data.FillRewards(message.Assets);
  ASSERT_EQ(data.Rewards.size(), 2u);
  EXPECT_EQ(data.Rewards[0], ExchangeData::Of(ScoreType::Coin, 5));
  EXPECT_EQ(data.Rewards[1], ExchangeData::Of(ScoreType::Coin, 10));
  // The filled rewards stay out of the JSON, while "ex", absent from the payload, is written as an
  // empty string.
  EXPECT_EQ(engine::ToJson(data), R"({"ct":3,"crid":"9.app","rs":"complete","cto":0,"ex":""})");
  EXPECT_TRUE(Read<NimbCore::NimbCounterServiceMessage>(R"({"Data":{"ct":1}})").Assets.empty());
}

}  // namespace
}  // namespace quimbrell
