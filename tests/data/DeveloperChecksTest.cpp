/*
 * Runs the developers' own check components inside the test harness, one on JSON samples and one
 * on a round trip through the data store, and reads their results from their output list and
 * label.
 */
#include "data/testing/DataTest.h"
#include "data/testing/JsonTest.h"
#include "engine/ui/Label.h"
#include "tests/data/StoreTest.h"

namespace quimbrell {
namespace {

using DeveloperChecksTest = StoreTest;

TEST_F(DeveloperChecksTest, JsonTestGetsThroughItsSamples) {
  const auto check = engine::Node::Create("JsonTest")->Add<JsonTest>();
  // Lets only errors print while the samples run, then restores the previous level.
  const auto printLevel = std::exchange(engine::Log::printLevel, engine::LogType::Error);
  check->Test();
  engine::Log::printLevel = printLevel;
  EXPECT_EQ(check->deb.size(), 10u);
  EXPECT_THAT(check->deb.back(), testing::HasSubstr(R"("path": "/jo")"));
}

TEST_F(DeveloperChecksTest, DataTestGetsBackWhatItSent) {
  StartStore();
  AddMarkup(
      R"(<Template name="Check"><DataTest><Label name="DataText"/><Label name="Sync"/></DataTest></Template>)");
  const auto sender = engine::Instantiate<DataTest>("Check");
  RunFor(1);
  sender->IncreaseCoin(7);
  sender->DecreaseCoin(2);
  sender->Persist();
  RunFor(1);
  // A second instance shares nothing with the sender, so its 7 - 2 = 5 must come from the store.
  const auto reader = engine::Instantiate("Check");
  RunFor(1);
  EXPECT_EQ(reader->Find("DataText")->Get<engine::Label>()->Text(), "5");
}

}  // namespace
}  // namespace quimbrell
