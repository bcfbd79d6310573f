/*
 * Runs the app's analytics, crash reporting, email check and support form against fakes, so
 * results can be read back as plain strings. Two recording doubles replace the host's attribution
 * and crash services, and the tests compare the collected text with expected entries. Reporting
 * depends on service state, so the tests set the readiness flags themselves before expecting
 * output. The support form is driven through taps and typing, as a player would use it.
 */
#include <gmock/gmock.h>

#include "app/analytics/AppsFlyerWrapper.h"
#include "app/analytics/CrashlyticsWrapper.h"
#include "app/analytics/FirebaseInit.h"
#include "app/support/EmailAddress.h"
#include "app/support/ZendeskTicketPopup.h"
#include "backend/sdk/NimbManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "host/Reporting.h"
#include "tests/app/AppTest.h"

namespace {

using namespace quimbrell;
using testing::ElementsAre;

using OutsideServicesTest = AppTest;

// Flattens an event to its name, a space, then its values without their keys. An event with no
// values therefore keeps a trailing space, as in "player_fast ".
struct RecordedAttribution : host::Attribution {
  void SendEvent(const std::string& name, const Values& values) override {
    events.push_back(fmt::format("{} {}", name, fmt::join(std::views::values(values), " ")));
  }

  std::vector<std::string> events;
};

struct RecordedCrashes : host::CrashReporter {
  void AddBreadcrumb(const std::string& text) override { trail.push_back(text); }
  // Key values are dropped so that the trail holds breadcrumbs alone.
  void SetKeyValue(const std::string&, const std::string&) override {}

  std::vector<std::string> trail;
};

TEST_F(OutsideServicesTest, NothingIsReportedUntilAServiceHasStarted) {
  auto& attribution = host::Attribution::Use<RecordedAttribution>();
  auto& crashes = host::CrashReporter::Use<RecordedCrashes>();
  Boot();
  // The same actions run before and after the services start, so readiness is what differs between
  // the two results.
  const auto play = [&] {
    // Past the log manager, which would put in the player's real level and payments.
    const auto act = [&](int id, int item, const LogExtra& extra) {
      Get<AppsFlyerWrapper>()->LogAction(id, item, extra, "", 0, LogPriority::NORMAL);
    };
    act(LogConstants::M3_LEVEL_SUCCESS, 50, {{"totalPayment", 7}});
    act(LogConstants::M3_LEVEL_SUCCESS, 30, {});
    act(LogConstants::FACEBOOK_CONNECT_FIRSTTIME, 0, {{"level", "30"}});
    LogManager::LogAction(LogConstants::EPISODE_COMPLETE, 2);
    LogManager::LogAction(123);
    LogManager::LogPayment(4, 1234.5, "CNY", "", "", 0, "", {});
  };
  play();
  EXPECT_THAT(attribution.events, testing::IsEmpty());
  EXPECT_THAT(crashes.trail, testing::IsEmpty());

  Get<AppsFlyerInit>()->IsReady = true;
  Get<FirebaseInit>()->OnServiceStarted(true);
  Step(3);
  play();
  // ElementsAre allows no extras, so this also proves that the first round was discarded rather
  // than queued and sent later. The payment of 1234.5 arrives as "1,234.50".
  EXPECT_THAT(attribution.events,
              ElementsAre("level_tp_earlygame 7 7", "player_achiever ", "facebook_connect_firsttime ",
                          "player_fast ", "af_revenue 4 CNY 1,234.50"));
  // A superset match, because other breadcrumbs may be recorded besides these two. Code 123
  // appears as its bare number.
  EXPECT_THAT(crashes.trail, testing::IsSupersetOf({"Action | EPISODE_COMPLETE -> 2", "Action | 123 -> 0"}));
}

// An entry that is printed comes back through the console, and is not written twice.
TEST_F(OutsideServicesTest, TheCrashTrailNamesEachEntryOnce) {
  auto& crashes = host::CrashReporter::Use<RecordedCrashes>();
  Start<NimbCore::NimbManager>();
  Get<FirebaseInit>()->OnServiceStarted(true);
  ASSERT_TRUE(RunUntil([&] { return Get<FirebaseInit>()->IsCrashlyticsReady(); }));
  const auto wrapper = Get<CrashlyticsWrapper>();
  // PrintLogs is static and outlives this test, so its value is saved here and put back below.
  const auto printing = LogManager::PrintLogs;
  // Drops breadcrumbs left by startup, which would break the exact match at the end.
  crashes.trail.clear();

  for (const int code : {200007, 123}) wrapper->LogAction(code, 4, {}, "", 0, LogPriority::NORMAL);
  // The wrapper is called directly, so nothing prints the second entry to the console. With
  // PrintLogs on, the wrapper leaves that entry to the console route, which is why "printed" is
  // absent from the expected trail while "kept" is there.
  for (const bool isPrinted : {false, true}) {
    LogManager::PrintLogs = isPrinted;
    wrapper->LogDev(isPrinted ? "printed" : "kept", LogPriority::HIGH, DevLogLevel::WARNING, "Shelf", "Put",
                    {}, 0);
  }
  LogManager::PrintLogs = printing;
  engine::Log::Warning("slow frame");
  EXPECT_THAT(crashes.trail, ElementsAre("Action | SUPPORT_COMPENSATION -> 4", "Action | 123 -> 4",
                                         "DevLog | [WARNING] [Shelf] kept", "AppLog | [Warning] slow frame"));
}

TEST(EmailAddressTest, AcceptsWhatCouldBeDelivered) {
  for (const char* good :
       {"mei@example.com", "Mei.Lin+cafe@Mail.Example.ORG.", "小美@例子.中国", R"("a b\"]"@x.y)"})
    EXPECT_TRUE(IsEmailAddress(good)) << good;
  // In order: no dot in the domain, a digit in the last label, a doubled dot, an unquoted space,
  // an empty local part, a label starting with a hyphen, and a byte that is not valid UTF-8.
  for (const char* bad :
       {"mei@example", "mei@example.c0", "mei..lin@a.b", "a b@c.d", "@a.b", "a@-b.c", "\xff@a.b"})
    EXPECT_FALSE(IsEmailAddress(bad)) << bad;
  // Well formed apart from its length.
  EXPECT_FALSE(IsEmailAddress(std::string(100000, 'a') + "@b.c"));
}

TEST_F(OutsideServicesTest, TheTicketFormChecksItsFieldsAndOwnsUpToAFailure) {
  Boot();
  popups->Show<ZendeskTicketPopup>();
  const std::tuple<const char*, const char*, const char*> steps[] = {
      {"请填写你的称呼。", "NameInput", "Mei"},
      {"请填写电子邮箱。", "EmailInput", "mei@example"},
      {"电子邮箱的格式不正确。", "EmailInput", ".com"},
      {"请描述你遇到的问题。", "DescriptionInput", "My coffee is cold."},
  };
  for (const auto& [complaint, field, text] : steps) {
    Tap("SendForm");
    EXPECT_EQ(drive::TextOf("Message"), complaint);
    Tap(field);
    drive::Type(text);
  }

  // Every field now passes, so the form tries to send and reports the failure in a second popup.
  Tap("SendForm");
  EXPECT_EQ(drive::TextOf("TicketResultPopup/Message"), "发送失败，请稍后再试。");
  RunFor(2);
  // Both the result and the form must have closed without a further tap.
  EXPECT_FALSE(popups->IsAnyPopupOpen());
}

}  // namespace
