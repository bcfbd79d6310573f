/*
 * Drives the static LogManager and checks what reaches its two outputs: attached loggers and the
 * engine's console log. Tests that need no saved state attach a local recorder, while those about
 * runs and player data use the fixture's launch helpers and its own recorder. TakeLog drains the
 * console by type, so where it is called decides which lines a later check sees.
 */
#include "backend/api/client/ApiException.h"
#include "data/logs/LogCommonCodes.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogExtraHandler.h"
#include "tests/data/StoreTest.h"

namespace quimbrell {
namespace {

using testing::ElementsAre;
using testing::Field;

// Compares the id alone, so it serves both the actions and the states list and leaves extras to
// separate checks.
auto HasId(int actionId) { return Field(&LogRecorder::Action::actionId, actionId); }

class LogManagerTest : public StoreTest {
 protected:
  // Logs from a lambda inside a coroutine. The source expected later is plain
  // "LogManagerTest.Complain", so neither layer may show up in the derived name.
  engine::Routine Complain() {
    [] { LogManager::sendLogWarningEvent("Too hot"); }();
    co_return;
  }
};

TEST_F(LogManagerTest, EntriesBelowTheirKindsThresholdAreDropped) {
  LogRecorder sink;
  LogManager::PrintLogs = false;
  // Thresholds are inclusive: at NORMAL the entry sent with NORMAL passes, while "low", sent with
  // the default priority, is dropped.
  LogManager::LogInfoLevel = LogPriority::NORMAL;
  LogManager::LogErrorLevel = LogPriority::HIGH;
  // DISABLED stops even a HIGH action. State 2 still arrives, so states do not follow the action
  // threshold.
  LogManager::LogActionLevel = LogPriority::DISABLED;
  LogManager::sendLogEvent("low");
  LogManager::sendLogEvent("normal", LogPriority::NORMAL);
  LogManager::sendLogErrorEvent("high");
  LogManager::LogAction(1, 0, {}, {}, 0, LogPriority::HIGH);
  LogManager::LogState(2);
  EXPECT_THAT(sink.Messages(), ElementsAre("normal", "high"));
  EXPECT_THAT(sink.actions, ElementsAre());
  EXPECT_THAT(sink.states, ElementsAre(HasId(2)));
}

TEST_F(LogManagerTest, AnEntryWithoutASourceNamesItsCallerAndOutlivesABrokenSink) {
  struct BrokenSink : ILogger {
    void LogDev(const std::string&, LogPriority, DevLogLevel, const std::string&, const std::string&,
                const LogExtra&, int) override {
      throw engine::Error("broken");
    }
  } broken;
  // Added before the recorder exists, so a throw that escaped during delivery in that order would
  // keep "Too hot" from the recorder.
  LogManager::AddLogger(&broken);
  LogRecorder sink;
  engine::Run(lifetime, Complain());
  // LogManager was handed the address of a local object, so it has to be taken out before the test
  // returns.
  LogManager::RemoveLogger(&broken);
  EXPECT_THAT(sink.Messages(), ElementsAre("Too hot"));
  EXPECT_THAT(TakeLog(engine::LogType::Warning),
              ElementsAre("[WARNING] [quimbrell::LogManagerTest.Complain] Too hot"));
}

// The console has a kind of line for each named level, and none for any other.
TEST_F(LogManagerTest, ALevelWithoutANameIsDeliveredButNotEchoed) {
  LogRecorder sink;
  LogManager::LogDev(DevLogLevel::FATAL, "named", LogPriority::LOW, "Shop", "Buy");
  LogManager::LogDev(DevLogLevel(7), "unnamed", LogPriority::LOW, "Shop", "Buy");
  EXPECT_THAT(sink.Messages(), ElementsAre("named", "unnamed"));
  EXPECT_THAT(TakeLog(engine::LogType::Error), ElementsAre("[FATAL] [Shop.Buy] named"));
}

TEST_F(LogManagerTest, EntriesWaitAcrossRunsForAMainLoggerAndAreReplayedOnce) {
  Launch();
  LogManager::LogAction(1, 10, {{"skin", 3}});
  LogManager::sendLogEvent("first run");
  Quit();
  Launch();
  LogManager::LogAction(2);
  // Throws away the echoes made so far, so that the Info check below sees only what the replay
  // itself would print.
  TakeLog(engine::LogType::Info);

  logs.emplace();
  LogManager::LogAction(3);
  // Waiting entries come first, oldest run first, followed by the one logged with the recorder in
  // place. Extras such as "skin" survive the restart too.
  ASSERT_THAT(logs->actions, ElementsAre(HasId(1), HasId(2), HasId(3)));
  EXPECT_EQ(logs->actions[0].extra["skin"], 3);
  EXPECT_THAT(logs->Messages(), ElementsAre("first run"));
  EXPECT_THAT(TakeLog(engine::LogType::Info), ElementsAre());  // not echoed again

  // Ends the run with Kill instead of Quit: entries already delivered must not return for the next
  // recorder.
  Kill();
  Launch();
  EXPECT_THAT(logs.emplace().actions, ElementsAre());
}

TEST_F(LogManagerTest, ReasonsMapToActionIdsOrCarryTheirName) {
  LogRecorder sink;
  LogManager::SetJoxLogReasonCodes(LogCommonCodes::JoxReasonCodes());
  LogManager::SetNimbLogReasonCodes(LogCommonCodes::NimbReasonCodes());
  LogManager::LogAction(JoxLogReason::QUEST_COMPLETE);
  LogManager::LogAction(JoxLogReason::GOOGLEPLAY_RECONNECT_LOGIN_CANCEL);
  // This reason has no id in the table, so it is logged as action 0 with its name under
  // "reasonName".
  LogManager::LogAction(JoxLogReason::QUEST_EXPIRED_BUY);
  LogManager::LogState(NimbLogReason::FACEBOOK_TOKEN_EXPIRE);
  LogManager::LogState(NimbLogReason::GAMECENTER_TOKEN_EXPIRE);
  ASSERT_THAT(sink.actions, ElementsAre(HasId(135110), HasId(6203020), HasId(0)));
  EXPECT_EQ(sink.actions[2].extra["reasonName"], "QUEST_EXPIRED_BUY");
  EXPECT_THAT(sink.states, ElementsAre(HasId(6103080), HasId(6302000)));

  const engine::EnumTable constants = LogConstants::Table();
  // Looks each name up again through its code. Two names sharing one code would fail here, since
  // Find gives back a single entry.
  for (const auto& [name, code] : constants.entries) EXPECT_EQ(constants.Find(code)->name, name);
  EXPECT_EQ(constants.Find(200007)->name, "SUPPORT_COMPENSATION");
}

TEST_F(LogManagerTest, CommonExtrasDependOnTheKindAndOnWhatIsKnown) {
  // Has to be set before Build, which calls it while the container is being created.
  bindMore = [](engine::Container& container) { container.Bind<LogExtraHandler>(); };
  Build();
  LogManager::LogAction(1);
  Start<DataManager>();
  LogManager::LogAction(2, 0, {{"level", 99}});
  LogManager::sendLogEvent("hello", LogPriority::LOW, {}, {}, {{"level", 99}});

  // Logged before DataManager started, when the level was not yet known, hence -1.
  EXPECT_EQ(logs->actions.front().extra["level"], -1);
  const LogExtra& action = logs->actions.back().extra;
  EXPECT_EQ(action.size(), 11u);
  // For an action the player's real level replaces the caller's 99. The plain event below keeps
  // its 99 and gains only version, platform and scene.
  EXPECT_EQ(action["level"], 1);
  EXPECT_EQ(action["coin"], 1000);
  EXPECT_EQ(action["star"], -1);
  // The outer dots of the pattern stand for the braces of the dumped object.
  EXPECT_THAT(logs->dev.back().extra.dump(),
              testing::MatchesRegex(R"(."level":99,"appVersion":"[0-9.]+","platform":"","scene":"".)"));
}

TEST(ExceptionLogExtensionTest, TellsBackendErrorsFromOthers) {
  EXPECT_EQ(ExceptionLogExtension::GetExtra(Core::Client::ApiException(404, "gone")).dump(),
            R"({"errorCode":404,"errorMessage":"gone"})");
  // Other exceptions are described by their type name, without the namespace.
  EXPECT_EQ(ExceptionLogExtension::GetExtra(engine::RecordError("bad"))["exceptionType"], "RecordError");
}

}  // namespace
}  // namespace quimbrell
