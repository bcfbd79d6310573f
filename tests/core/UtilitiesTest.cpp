/*
 * Checks the helpers for random picks, lists, parsing, formatting, locks, delayed calls, node
 * hierarchies, XML records and background jobs. The tests share no state of their own: each builds
 * its values or nodes, calls the helper and compares the result. Where a helper reports a problem
 * by logging, TakeLog fetches the message for comparison.
 */
#include "core/extensions/JoxBehaviourExtensions.h"
#include "core/extensions/JoxListExtensions.h"
#include "core/extensions/JoxNumberExtensions.h"
#include "core/extensions/JoxSceneObjectExtensions.h"
#include "core/extensions/JoxStringExtensions.h"
#include "core/extensions/ShiftList.h"
#include "core/native/JoxJobSchedulerHelper.h"
#include "core/utils/DebugUtils.h"
#include "core/utils/KeyCounter.h"
#include "core/utils/Requirement.h"
#include "core/utils/TransformXML.h"
#include "core/utils/XmlSupport.h"
#include "host/DesktopDevice.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;
using namespace quimbrell;
using testing::ElementsAre;
using UtilitiesTest = EngineTest;

struct Dish {
  int GetWeight() const { return weight; }
  int GetPriority() const { return priority; }
  bool operator==(const Dish&) const = default;

  int weight = 0;
  int priority = 0;
};

TEST_F(UtilitiesTest, PicksFollowWeightsAndPriorities) {
  // Priority 7 is the highest, which leaves weights 1, 0 and 3. Weight 0 is not picked, hence two
  // keys in the map, and weight 3 should win 3 of 4 draws, about 3000 of 4000. The tolerance of
  // 150 is more than five standard deviations (about 27 each), so chance hardly fails the test.
  const std::vector<Dish> dishes = {{9, 3}, {1, 7}, {0, 7}, {3, 7}, {9, -2}};
  std::map<int, int> picksByWeight;
  for (int i = 0; i < 4000; ++i) ++picksByWeight[GetWeightedRandom(GetMostPrioritised(dishes)).weight];
  EXPECT_EQ(picksByWeight.size(), 2u);
  EXPECT_NEAR(picksByWeight[3], 3000, 150);

  EXPECT_THAT(GetMostPrioritised(dishes, [](const Dish& dish) { return dish.priority < 0; }), ElementsAre());
  // A list whose weights add up to 0 has nothing to pick: the pointer form answers with null. A
  // sum past INT32_MAX throws instead of wrapping to a negative total.
  EXPECT_EQ(GetWeightedRandom(std::vector{&dishes[2]}), nullptr);
  EXPECT_THROW(GetWeightedRandom(std::vector<Dish>{{INT32_MAX}, {1}}), std::overflow_error);
}

TEST_F(UtilitiesTest, ARandomNumberWithAnExclusionThrowsItsFirstDrawAway) {
  Random::Seed(7);
  const int first = Random::Range(0, 1000);
  const int second = Random::Range(0, 1000);
  const int third = Random::Range(0, 1000);
  // Were the first two draws equal, the cases below could not tell a discarded draw from a kept
  // one.
  ASSERT_NE(first, second);
  // Seeding with 7 again replays the same draws. The int maximum means no exclusion and returns
  // the first draw. With -1, which the range cannot produce, the first draw is still discarded and
  // the second returned; excluding the second draw moves the result on to the third.
  for (const auto& [exclude, expected] :
       {std::pair{std::numeric_limits<int>::max(), first}, {-1, second}, {second, third}}) {
    Random::Seed(7);
    EXPECT_EQ(Utils::GetRandom(0, 1000, exclude), expected) << exclude;
  }
}

TEST_F(UtilitiesTest, SamplesShiftsAndSlicesKeepTheOrder) {
  std::vector<int> list = {1, 2, 3, 4};
  // The count runs to 5, one more than the list holds: the sample is then the whole list, not an
  // error. The includes check walks both ranges in ascending order, so a sample in another order
  // would fail it.
  for (int count = 0; count <= 5; ++count) {
    const std::vector<int> sample = SelectSample(list, count);
    EXPECT_EQ(std::ssize(sample), std::min(count, 4));
    EXPECT_TRUE(std::ranges::includes(list, sample));
  }
  EXPECT_THAT(ShiftLeft(list, 1), ElementsAre(2, 3, 4, 1));
  EXPECT_THAT(ShiftRight(list, 1), ElementsAre(4, 1, 2, 3));
  // A shift larger than the list leaves it alone. It does not wrap round, as 5 modulo 4 would give
  // 4, 1, 2, 3.
  EXPECT_EQ(ShiftRight(list, 5), list);
  EXPECT_EQ(ToDebugString(TakeAllButLast(list), ", ", "[", "]"), "[1, 2, 3]");
  // PopAt changes the list itself, so the checks below work on 1, 3, 4.
  EXPECT_EQ(PopAt(list, 1), 2);
  EXPECT_EQ(DebugUtils::ToString(&list), "{1, 3, 4}");

  int sum = 0;
  // Building the lazy sequence runs nothing; RunLinq walks it, and only then does the sum become 1
  // + 3 + 4 = 8.
  auto lazy = ForEachLazy(list, [&](int value) { sum += value; });
  EXPECT_EQ(sum, 0);
  RunLinq(lazy);
  EXPECT_EQ(sum, 8);
}

TEST_F(UtilitiesTest, ConversionsFallBackInsteadOfFailing) {
  using enum RequirementType;
  // Names match regardless of case and outer spaces, numbers match by value, and a comma-separated
  // list combines its values into one, here Star. An empty text, an undefined number, a trailing
  // comma or an unknown name gives the fallback, Area.
  const std::pair<const char*, RequirementType> cases[] = {
      {" fontfamily ", FontFamily},
      {"2", Level},
      {"Quest, Level", Star},
      {"", Area},
      {"99", Area},
      {"Quest,", Area},
      {"font-family", Area},
      {"AlwaysTrue,Quest", Area},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ToEnum(text, Area), value) << text;

  EXPECT_EQ(ParseOrDefault(" -7 ", 1), -7);
  // Fractions and thousands separators are refused, and 2147483648 is one more than an int can
  // hold.
  for (const char* text : {"", "3.5", "1,000", "2147483648"}) EXPECT_EQ(ParseOrDefault(text, 1), 1) << text;
}

TEST_F(UtilitiesTest, FormatsNumbersTimesAndAddresses) {
  // The short time form changes its units at an hour: 3725 s is 1 h 2 min 5 s and shows as 01:02
  // without the seconds, while 125 s shows as minutes and seconds, 02:05. Among URL parameters the
  // last value of a repeated name wins, so a becomes the decoded %34, "4"; b with its second
  // equals sign and c with none both come out empty.
  const std::pair<std::string, const char*> cases[] = {
      {ToFormat(1234567), "1,234,567"},
      {ToFormat(-123456), "-123,456"},
      {ToSignedString(12345), "+12345"},
      {ToSignedString(0), "0"},
      {Utils::ChangeTimeValueToHMSValueShort(3725), "01:02"},
      {Utils::ChangeTimeValueToHMSValueShort(125), "02:05"},
      {Utils::ChangeTimeValueToTimeString(125), " 2*m 5*s"},
      {Utils::EscapeURL("a b+é"), "a%20b%2B%C3%A9"},
      {Utils::GetBaseUrl("http://host/a%20b%?x"), "http://host/a b%"},
      {fmt::to_string(Utils::GetUrlParameters("u?a=1&b=2=3&a=%34&c")), R"({"a": "4", "b": "", "c": ""})"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
  // Rounding goes towards positive infinity: -123.9 hundredths become -123, not -124.
  EXPECT_FLOAT_EQ(RoundUp(-1.239f, 2), -1.23f);
}

TEST_F(UtilitiesTest, KeyCountersCountOrJustHold) {
  KeyCounter counted;
  for (const char* key : {"Loading", "cutscene", "Loading"}) counted.AddLock(key);
  counted.RemoveLock("other");
  EXPECT_EQ(counted.LogDictionary(), "Loading:2, cutscene:1, ");
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre("key other is not in the dictionary."));

  std::vector<bool> states;
  // This counter holds a key once however often it is added, so a single RemoveLock opens it. The
  // callback hears changes only: the second AddLock adds no entry to states.
  ActionKeyCounter unique([&](bool open) { states.push_back(open); });
  unique.AddLock("a");
  unique.AddLock("a");
  unique.RemoveLock("a");
  EXPECT_THAT(states, ElementsAre(false, true));
}

TEST_F(UtilitiesTest, DelayedCallsEndWithTheirComponent) {
  Component* host = Node::Create("Host")->Add<Component>().Get();
  std::string calls;
  // The first call comes at once, before any time passes; the second follows within the next
  // seconds, after which the condition fails and the closing callback adds the dot. Deactivating
  // the node after 3 s cancels the call due at 5 s, so "late" must not appear.
  RepeatFor(host, [&] { return calls.size() < 2; }, 1, [&] { calls += "r"; }, [&] { calls += "."; });
  CallAfterNSecond(host, 5, [&] { calls += "late"; });
  EXPECT_EQ(calls, "r");
  RunFor(3);
  host->node->SetActive(false);
  RunFor(3);
  EXPECT_EQ(calls, "rr.");
}

TEST_F(UtilitiesTest, SortsSearchesAndMeasuresAHierarchy) {
  AddMarkup(R"(<Node name="Root">
    <Node name="Far" position="0 0 5"><Node><Node name="Key" tag="deep"/></Node></Node>
    <BoxCollider name="Near" position="4 0 1" size="2"><Node name="Key"/></BoxCollider>
    <BoxCollider name="Middle" position="90 0 3" active="false"/>
  </Node>)");
  const Ref<Node> root = Instantiate("Root");
  // The search goes down through each child before it tries the next one: the key deep under Far
  // is found ahead of the shallower one under Near.
  EXPECT_EQ(FindDeepChild(*root, "Key")->tag, "deep");
  // Near spans 3 to 5 in x, but the box also takes in the root's origin, so the width is 5. The
  // inactive Middle, at x = 90, is left out.
  EXPECT_EQ(GetMaxBoundsByCollider(*root).Size(), Vec3(5, 2, 2));
  // Children are ordered by z (1, 3, 5), not by distance, and inactive ones are sorted too.
  SortChildren(*root);
  EXPECT_EQ(root->Child(0)->name + root->Child(1)->name + root->Child(2)->name, "NearMiddleFar");
}

TEST_F(UtilitiesTest, XmlRecordsComeBackFromTheirFileOrAsDefaults) {
  // A missing file gives a default record and a warning, whereas malformed text, as at the end of
  // this test, throws.
  EXPECT_EQ(XmlSupport::LoadFromPersistent<TransformXML>("poses/one").position, Vec3(0));
  EXPECT_THAT(TakeLog(LogType::Warning), ElementsAre("quimbrell::TransformXML - Loading default class"));

  TransformXML pose;
  pose.position = {1, 2.5f, -3};
  XmlSupport::Save("poses/one", pose);
  EXPECT_EQ(XmlSupport::LoadFromPersistent<TransformXML>("poses/one").position, pose.position);
  EXPECT_THROW(XmlSupport::LoadFromString<TransformXML>("<Broken"), RecordError);
}

TEST_F(UtilitiesTest, BackgroundTerminationNeedsANewEnoughSystem) {
  struct Phone : host::DesktopDevice {
    explicit Phone(int apiLevel) { facts.apiLevel = apiLevel; }
    // Accepting only 30'000 proves that the 30 seconds reach the device as milliseconds. On level
    // 20 the helper refuses and logs; 21 is accepted.
    bool ScheduleTermination(int milliseconds) override { return milliseconds == 30'000; }
  };
  for (const int apiLevel : {20, 21}) {
    host::Device::Use<Phone>(apiLevel);
    EXPECT_EQ(JoxJobSchedulerHelper::ScheduleBackgroundTermination(30), apiLevel == 21);
    Loop::Shutdown();
  }
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre("Not Supported, API-20: ScheduleBackgroundTermination()"));
}

}  // namespace
