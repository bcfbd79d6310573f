/*
 * Checks the JSON and the printed text of the wire records, by exact comparison except where a
 * nested Counter is searched for one passage.
 */
#include <gmock/gmock.h>

#include "backend/api/model/ClanRecords.h"
#include "backend/api/model/CounterRecords.h"

namespace Core::Model {
namespace {

TEST(WireRecords, KeepAbsentEmptyAndZeroApartWhoeverWritesThem) {
  // The empty id, the empty list, the empty actor and the zero must all survive the round trip.
  // 5000000000 does not fit in 32 bits, and "user:2" stands before "user:1", so sorting the actors
  // would also fail.
  const std::string text =
      R"({"id":"","tasks":[{"current":0,"on":{"progress":[]},"actors":{"user:2":{"time":5000000000},"user:1":{}}}]})";
  EXPECT_EQ(engine::ToJson(engine::FromJson<Counter>(text)), text);
  EXPECT_EQ(ClanMultiSearchInput{.count = 3}.ToJson(), "{\n  \"count\": 3\n}");
}

TEST(WireRecords, PrintALineForEachMemberAndNestedRecordsInTheirOwnForm) {
  EXPECT_EQ(ScoreUpdateResult{.updated = true}.ToString(), "class ScoreUpdateResult {\n  updated: True\n}\n");
  EXPECT_EQ(ClanJoinRequestRequest{.userId = "u"}.ToString(),
            "class ClanJoinRequestRequest {\n  userId: u\n}\n");
  EXPECT_EQ(engine::FromJson<Group>(R"({"id":4,"scores":[{"score":1}]})").ToString(),
            "class Group {\n  id: 4\n  leagueId: \n  seasonId: \n  scores: class GroupScores {\n}\n\n}\n");
  EXPECT_THAT(Counter{.from = Subject{.type = "clan"}}.ToString(),
              testing::HasSubstr("  from: class Subject {\n  type: clan\n"));
}

}  // namespace
}  // namespace Core::Model
