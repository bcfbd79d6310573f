/*
 * Checks the typed records behind a save file against one sample that fills every section. Many
 * records hold nested objects as JSON strings, so a section has a typed side and a string side,
 * and serialize carries the first over to the second. The first test sends the whole save through
 * that path, the second edits a copy to show which side wins.
 */
#include <gmock/gmock.h>

#include "data/sections/ProgressSections.h"
#include "data/store/TarskDataModel.h"

namespace quimbrell {
namespace {

// Every stored key of every record, in the order of the file, each with a value of its own.
constexpr std::string_view fullSave = R"({"AppUserId":"u1",
"Badge":{"bdg":{"b":2,"a":1}},
"Common":{"duh":{"d":1},"l":2,"tl":3,"ld":"d","lu":4,"na":"玩家","pna":null,"dna":"Rex","ptk":"t","tp":5,"vs":"1.2"},
"CommunityNews":{"scn":[1],"dcn":[2]},
"Inventory":{"bs":{"3":2},"sc":{"1":250},"cex":"{\"ec\":[]}"},
"Match3Results":{"mre":["{\"isw\":2,\"rle\":3,\"rmo\":4,\"sgi\":\"s\",\"sin\":5,\"tmo\":6}"],"mrt":1,"mrlw":2,"mrir":3},
"Newspapers":{"nsp":["{\"tit\":\"a\",\"tex\":\"b\",\"spn\":null,\"lyt\":1,\"cre\":\"2\",\"rwl\":[{\"t\":1,\"st\":2,\"v\":3}]}"]},
"Skin":{"ssi":{"12":3},"suli":{"12":"[0,3]"}},
"SpecialOffers":{"soaid":1,"soro":[2],"soh":{"3":"{\"sobc\":1,\"soid\":3,\"solbt\":4,\"solst\":5}"}},
"TableCoin":{"dcc":1,"dse":2,"srg":3},
"Tutorial":{"tui":{"t":1}},
"Unlock":{"uar":[1],"ubo":[2],"uca":[3],"ufe":[4],"ufo":[5]},
"UpdateReward":{"vlr":"1.0.0"},
"WeeklyEvents":{"wes":{"1":"2"},"wec":{"1":"3"},"wecb":[4]},
"RandomLevels":{"rlns":[5,4]},
"EpisodicQuests":{"aano":1,"aeno":2},
"Tournaments":{"trns":{"Default":"{\"tei\":-1,\"tli\":\"\",\"ted\":-2,\"tj\":1}"}},
"Quests":{"qst":{"7":"{\"id\":7,\"typ\":1,\"qtyp\":2,\"qstt\":3,\"qrw\":null,\"tsk\":[{\"tskId\":4,\"tstt\":5,\"isc\":6,\"tskc\":[{\"key\":\"k\",\"val\":\"1\"}]}]}"},
  "cqst":{"6":5},"sqst":{"8":"{\"id\":8,\"ia\":1,\"at\":\"a\",\"ie\":2,\"et\":\"e\"}"},"ie":1},
"TimeEntry":{"ted":{"k":"{\"cn\":\"c\",\"clk\":\"k\",\"ds\":1.5,\"is\":1,\"bd\":\"b\"}"},"ie":1},
"AppInfo":{"so":1,"mu":2,"no":3,"lng":"zh","fvs":"1.1","vh":{"1.2.0":"{\"av\":\"a\",\"dv\":\"d\",\"pt\":1}"},
  "mc":{"1":"{\"mcid\":1,\"mccc\":2,\"mckc\":3,\"mcig\":4,\"mccf\":5,\"mcgr\":[6]}"},"ct":[1],"ota":{"a":"b"},"hms":["1000.000"],
  "nlc":1,"nlb":1798761600,"uch":["22"]},
"Payment":{"tp":1,"lpt":2,"pbc":{"starter":1},"pwo":{"7":"{\"oid\":12,\"ost\":4}"}}})";

TEST(SectionsTest, ASaveSurvivesTheTripThroughTheTypedRecords) {
  auto root = engine::FromJson<TarskDataModel>(fullSave);
  for (auto& [keyword, section] : root.sections) {
    // Going on with the clone puts Clone under test as well: a field it failed to copy would be
    // missing from the final text.
    section = section->Clone();
    section->serialize();
  }
  // Parsing and printing the sample drops its line breaks, so only content and key order are
  // compared.
  EXPECT_EQ(engine::ToJson(root), engine::PrintJson(engine::ParseJson(fullSave)));
}

TEST(SectionsTest, TheTypedSideIsWhatGetsStoredAndAClonesIsItsOwn) {
  const auto root = engine::FromJson<TarskDataModel>(fullSave);
  // The cast is unchecked, so the keyword and the record type have to belong together.
  const auto quests = std::static_pointer_cast<NimbQuestsData>(root.GetData("Quests"));
  const auto clone = std::static_pointer_cast<NimbQuestsData>(quests->Clone());
  // Changes a value two lists deep, from "1" to "99", on the typed side only. The string for quest
  // 7 follows when serialize runs.
  clone->Quests["7"].Tasks.at(0).TaskCounters.at(0).Value = "99";
  // Serial quest 8 was loaded from the sample, so serialize must also remove strings whose typed
  // entry is gone, not just overwrite those that remain.
  clone->SerialQuests.clear();
  clone->serialize();

  EXPECT_THAT(clone->QuestsWithString["7"], testing::HasSubstr(R"("val":"99")"));
  EXPECT_TRUE(clone->SerialQuestsWithString.empty());
  // The original still reads "1", which shows that Clone copies the nested lists instead of
  // sharing them.
  EXPECT_EQ(quests->Quests["7"].Tasks[0].TaskCounters[0].Value, "1");
}

}  // namespace
}  // namespace quimbrell
