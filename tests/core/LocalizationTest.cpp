/*
 * Runs the localization manager inside the real project container and checks the texts it gives,
 * the language it starts in and the labels that follow it. Tests that need a ready manager call
 * Boot; those that look at the time before it is ready call Create and AwaitManagers apart. Quit
 * followed by Create plays a second launch, which sees the language left by the first. The last
 * test needs no container: it decodes the same translation texts by two routes and compares the
 * results.
 */
#include "backend/sdk/Timestamp.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/localization/Translation.h"
#include "core/localization/time/SimpleTimeUIWithClock.h"
#include "core/localization/time/TimeDifferenceUI.h"
#include "engine/content/PackedContent.h"
#include "engine/render/Font.h"
#include "engine/storage/ZipReader.h"
#include "tests/core/CoreTest.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/LogRecorder.h"

namespace {

using namespace engine;
using namespace quimbrell;
using namespace std::chrono_literals;
using testing::ElementsAre;

struct LocalizationTest : CoreTest {
  // Call it after Create, which builds the container that holds the bus, and again after a
  // relaunch. Codes are appended without a separator, so an empty string means no announcement and
  // a second one for English would read "enen".
  void RecordSignals() {
    Get<SignalBus>()->Subscribe<LanguageChangedSignal>(
        lifetime, [this](const LanguageChangedSignal& signal) { announced += signal.ActiveLanguageCode; });
  }

  std::string announced;
};

// Replacements alternate key and value. The first value of a repeated key wins, and a value that
// is itself a text key is translated, so "ui.no" arrives as "No".
TEST_F(LocalizationTest, FillsPlaceholdersAndDecodesTheText) {
  Boot();
  SwitchTo("en");
  const LogRecorder log;
  // A key without a text stands for itself.
  const std::tuple<const char*, Replacements, const char*> cases[] = {
      {"", {}, ""},
      {"ui.yes", {}, "Yes"},
      {"[[a]] and [[a]]", {"a", 5, "a", 6}, "5 and 5"},
      {"Say [[word]]", {"word", "ui.no"}, "Say No"},
      {"[[a]]", {}, "[[a]]"},
      {"[[]] [[a] b]] [[a]]", {"", "x", "a", "[[b]]", "b", "y"}, "x [[a] b]] [[b]]"},
      {"&lt;b&gt;\\n&amp;lt;\r\\n", {}, "<b>\n&lt;"},
      {"<[[count]]>", {"Count", 5, "count"}, "<>"},
  };
  // Inserted text is not scanned again: with a giving "[[b]]" and b giving "y", the result keeps
  // "[[b]]". Entities are decoded once, so "&amp;lt;" ends as "&lt;", and the line break at the
  // end is dropped. In the last case "Count" does not match "count", whose own entry has no value,
  // so the placeholder becomes empty.
  for (const auto& [key, replacements, text] : cases) {
    EXPECT_EQ(localization->GetLocalizedString(key, replacements), text);
  }
  // One warning for the whole table: a placeholder left standing because no replacements were
  // given is not reported.
  EXPECT_THAT(log.Messages(DevLogLevel::WARNING),
              ElementsAre("ReplacementDict must contain this key -->count"));
  // Gives the text in both languages, whichever one is active.
  EXPECT_THAT(localization->GetLocalizedStrings("ui.yes"),
              ElementsAre(testing::Pair("en", "Yes"), testing::Pair("zh", "是")));
}

TEST_F(LocalizationTest, ATableKeepsTheFirstTextOfAKey) {
  Translation table;
  table.LanguageCode = "en";
  table.KeyValueList = {{"a", "first"}, {"", "lost"}, {"a", "second"}};
  // OnLoaded builds the lookup from the list, so the list has to be filled first. The empty key
  // and the second "a" are logged and skipped, and loading goes on.
  table.OnLoaded();
  EXPECT_EQ(table.GetLocalizedString("a"), "first");
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre("Translation --> key is null or empty",
                                                   "Translation --> Same Key -->a  LanguageId-->en"));
}

TEST_F(LocalizationTest, OnlyPartialLabelsTranslateBeforeTheManagerIsReady) {
  Create();
  RecordSignals();
  const auto early = Add<LocalizedLabelUI>(
      R"(<Label component="LocalizedLabelUI" text="ui.yes" usePartialTranslation="true"/>)");
  const auto late = Add<LocalizedLabelUI>(R"(<Label component="LocalizedLabelUI" text="…"/>)");
  // The key and its replacements are kept until the manager is ready; until then the label shows
  // the text from its markup.
  late->SetLocalizationTextKey("ui.time.span", {"timespan", 3});
  Step();
  EXPECT_EQ(early->GetText(), "是");
  EXPECT_EQ(late->GetText(), "…");

  // The label is inactive while the managers become ready, and must still have its text
  // afterwards.
  late->node->SetActive(false);
  AwaitManagers();
  Step();
  EXPECT_EQ(late->GetText(), "3");
  // A new key given without replacements keeps the earlier ones, so timespan is still 3.
  late->SetLocalizationTextKey("[[timespan]]!");
  EXPECT_EQ(late->GetText(), "3!");

  // Chinese is already active. Neither the start in it nor a change to it counts as a change of
  // language.
  localization->ChangeLanguage("zh");
  RunFor(1);
  EXPECT_EQ(announced, "");
}

TEST_F(LocalizationTest, TheSavedLanguageIsAnnouncedAtTheNextStartAndTakesItsFont) {
  Boot();
  // The fallback font of the start language arrives some frames after boot, hence the wait.
  // English has none.
  ASSERT_TRUE(RunUntil([] { return Font::Main()->Fallbacks().size() == 1; }));
  SwitchTo("en");
  EXPECT_TRUE(Font::Main()->Fallbacks().empty());
  Quit();

  Create();
  RecordSignals();
  const auto label = Add<LocalizedLabelUI>(
      R"(<Label component="LocalizedLabelUI" text="ui.yes" usePartialTranslation="true"/>)");
  AwaitManagers();
  RunFor(1);
  // Exactly one announcement, although the label was created before the manager was ready.
  EXPECT_EQ(announced, "en");
  EXPECT_EQ(label->GetText(), "Yes");
  EXPECT_TRUE(Font::Main()->Fallbacks().empty());
  // The static getter still gives the start language here, while the manager and its labels are in
  // English.
  EXPECT_EQ(LocalizationManager::GetActiveLanguageCode(), "zh");
}

TEST_F(LocalizationTest, AnUnknownLanguageGivesWayToTheStartLanguage) {
  Boot();
  // Leaves a code without a table behind for the next launch to find.
  localization->SetActiveLanguage("xx");
  Quit();

  Create();
  AwaitManagers();
  EXPECT_EQ(localization->ActiveLanguage(), "zh");
  EXPECT_EQ(localization->GetLocalizedString("preloader.ui.loading"), "加载中…");
  localization->ChangeLanguage("xx");
  // Gives a late switch the time to show itself before the language is checked.
  RunFor(1);
  EXPECT_EQ(localization->ActiveLanguage(), "zh");
}

TEST_F(LocalizationTest, ALanguageWhoseTableDoesNotLoadGivesWayToTheBuiltInTable) {
  Boot();
  SwitchTo("en");
  Quit();

  // This content lists collections and sounds but no translations, so the saved English has no
  // table to load and the Chinese text has to come from the built-in one.
  const ContentFolder content(R"(<Bundles><Bundle name="collections" from="catalogues/"/>
                                          <Bundle name="sounds" from="sounds/"/></Bundles>)");
  content.Write("catalogues/Settings.xml",
                R"(<GameConfigurationCollection name="Settings"><Settings/></GameConfigurationCollection>)");
  content.Pack();
  // Set between Quit and Create, so that the next launch runs on this content.
  options.backend.contentFolder = content.Served();
  Create();
  AwaitManagers();
  EXPECT_EQ(localization->ActiveLanguage(), "zh");
  EXPECT_EQ(localization->GetLocalizedString("preloader.ui.loading"), "加载中…");
}

TEST_F(LocalizationTest, ComposesDurations) {
  Boot();
  EXPECT_EQ(FormatDuration(*localization, 2h + 5min, TimeFormat::Default, 2), "2小时 5分钟");

  SwitchTo("en");
  using enum TimeFormat;
  // The number is the most units shown. Zero units are left out and use up no place: 24h 5min
  // gives "1 day 5 minutes". A larger unit starts only above its full size, so exactly 24h stays
  // "24 hours" and 60s stays "60 sec". Stopwatch instead fixes the count of fields and pads them,
  // so zero with two units is "00:00".
  const std::tuple<TimeSpan, TimeFormat, int, const char*> cases[] = {
      {51h + 4min, Default, 2, "2 days 3 hours"},
      {24h + 5min, Default, 2, "1 day 5 minutes"},
      {24h, Default, 2, "24 hours"},
      {59s, Default, 2, "59 seconds"},
      {60s, Short, 1, "60 sec"},
      {1h + 2min + 3s, SingleChar, 3, "1h 2m 3s"},
      {0s, Default, 2, "0 second"},
      {0s, SingleChar, 1, "0s"},
      {5min + 3s, Stopwatch, 2, "05:03"},
      {1h + 2min + 3s, Stopwatch, 3, "01:02:03"},
      {0s, Stopwatch, 2, "00:00"},
  };
  for (const auto& [duration, format, units, text] : cases) {
    EXPECT_EQ(FormatDuration(*localization, duration, format, units), text);
  }
}

TEST_F(LocalizationTest, ACountdownCompletesOnceAndACountUpRunsFromZero) {
  Boot();
  const auto timer =
      Add<TimeDifferenceUI>(R"(<Label name="Timer" component="LocalizedLabelUI TimeDifferenceUI"
                                                     localizationKey="ui.time.span" DisplayFormat="Stopwatch"/>)");
  int completions = 0;
  timer->SetCompleteCallback(lifetime, [&] { ++completions; });
  timer->SetCountUp(NimbCore::Timestamp::GetServerDateTime(), 0.1f);
  RunFor(3.1);
  // A displayed second may turn on either side of the 3.1 seconds, so both texts are accepted.
  EXPECT_THAT(drive::TextOf("Timer"), testing::AnyOf("00:03", "00:04"));

  // Replaces the count up and writes its text at once, without a frame: 62 seconds is 01:02. The
  // callback set earlier stays in place.
  timer->SetCountdown(62);
  EXPECT_EQ(drive::TextOf("Timer"), "01:02");
  timer->node->SetActive(false);
  // The 62 seconds run out while the node is inactive. Completion waits until it is active again,
  // and the further frames must not repeat it.
  RunFor(70);
  EXPECT_EQ(completions, 0);
  timer->node->SetActive(true);
  RunFor(3);
  EXPECT_EQ(drive::TextOf("Timer"), "00:00");
  EXPECT_EQ(completions, 1);
}

TEST_F(LocalizationTest, TheSimpleCountdownChangesLayoutByDaysAndTicksItsClock) {
  Boot();
  const auto countdown = Instantiate<SimpleTimeUIWithClock>("ClockCountdown", canvas);
  countdown->Set(200'000);
  Step();
  // Switches while the countdown is shown, so its text has to follow the language. 200,000 seconds
  // are two days and some 7.5 hours, shown as days alone.
  SwitchTo("en");
  EXPECT_EQ(drive::TextOf("label"), "2 days");
  // One second below two days gives whole hours, rounded down, and one second below a day gives
  // the clock layout.
  for (const auto& [seconds, text] :
       {std::pair(172'799, "47 hours"), {86'399, "23:59:59"}, {0, "00:00:00"}}) {
    countdown->Set(seconds);
    EXPECT_EQ(drive::TextOf("label"), text);
  }

  countdown->Set(4);
  // Runs well past the four seconds, so the angle is where the needle comes to rest.
  RunFor(10);
  EXPECT_EQ(drive::Require("needleRoot")->localEuler.z, -135);
}

}  // namespace

namespace {

// A translation read from its text without a tree holds what the tree's reading gives it, texts that the
// reader does not take going to that reading.
TEST(TranslationTextTest, ReadsAsItsTreeReads) {
  // The checks below pick texts 0 and 3 by position, so new texts belong after those.
  std::vector<std::string> texts = {
      R"({"KeyValueList":[{"v":"b","k":"a"},{},{"k":"c"}],"LanguageCode":"en"})",
      R"({"LanguageCode":"en","KeyValueList":[]})",
      "{}",
      // Left to the tree's reading.
      R"({"LanguageCode":"en","KeyValueList":[{"k":"a","v":5},{"k":true,"v":null}]})",
      R"({"LanguageCode":"en","LanguageCode":"zh","KeyValueList":[{"k":"a","k":"b","v":"c"}]})",
      R"({"LanguageCode":null,"KeyValueList":null})",
      R"({"LanguageCode":"en","KeyValueList":{"k":"a"}})",
      R"({"LanguageCode":["en"]})",
      R"({"LanguageCode":"en","Other":1})",
      R"({"LanguageCode":"en","KeyValueList":[{"k":"a","w":"b"}]})",
      R"({"LanguageCode":"en","KeyValueList":[["a"]]})",
      R"({"LanguageCode":"en")",
      "\"en\"",
  };
  const ZipReader downloads = ZipReader::FromFile(PackedContent::Folder() / PackedContent::downloadsFile);
  for (const char* language : {"en", "zh"}) {
    texts.push_back(downloads.Read(fmt::format("Translation/Translation-{}.json", language)));
    // The shipped tables have to be taken by the direct reader; a false here would mean that they
    // go through the tree.
    EXPECT_TRUE(Translation().ReadJsonText(texts.back())) << language;
  }
  EXPECT_TRUE(Translation().ReadJsonText(texts[0]));
  EXPECT_FALSE(Translation().ReadJsonText(texts[3]));

  // Turns a failure into its message, so that the two routes are compared on errors too. Any
  // exception other than RecordError leaves the lambda and fails the test.
  const auto read = [](const std::string& text, auto decode) -> std::variant<std::string, Translation> {
    try {
      return *std::static_pointer_cast<Translation>(decode(text));
    } catch (const RecordError& error) {
      return error.what();
    }
  };
  for (const std::string& text : texts) {
    const auto fromText = read(text, [](const std::string& each) {
      return Assets::DecodeText("Translation", "Translation-xx", each);
    });
    const auto fromTree = read(text, [](const std::string& each) {
      return Assets::Decode("Translation", "Translation-xx", ParseJson(each));
    });
    // Index 0 is an error message and 1 a table. The test stops on a mismatch, since std::get
    // below would throw.
    ASSERT_EQ(fromText.index(), fromTree.index()) << text.substr(0, 80);
    if (fromText.index() == 0) {
      EXPECT_EQ(std::get<0>(fromText), std::get<0>(fromTree));
      continue;
    }
    const Translation& a = std::get<1>(fromText);
    const Translation& b = std::get<1>(fromTree);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.LanguageCode, b.LanguageCode) << text.substr(0, 80);
    EXPECT_EQ(a.KeyValueList, b.KeyValueList) << text.substr(0, 80);
    // The lookup is built apart from the list, so equal lists alone would not show that it was
    // filled.
    for (const KeyValueStringString& entry : b.KeyValueList)
      EXPECT_EQ(a.GetLocalizedString(entry.Key), b.GetLocalizedString(entry.Key));
  }
}

}  // namespace
