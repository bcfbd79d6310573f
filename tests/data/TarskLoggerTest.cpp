/*
 * Runs the logger against a test backend and checks when queued records are sent, dropped or kept.
 * StartLogger sets the backend's overrides, the request hook and the bindings before it starts the
 * store and the logger, so a test calls it first. Tests put records in through LogManager, let
 * time pass, and compare the hook's counters with what Queue reads back from the logger's file.
 */
#include "data/logs/TarskLogger.h"

#include <atomic>

#include "data/store/JsonSupport.h"
#include "tests/data/StoreTest.h"

namespace quimbrell {
namespace {

using testing::ElementsAre;

class TarskLoggerTest : public StoreTest {
 protected:
  void StartLogger(bool sends, std::string_view settings = "{}") {
    options.backend.overrides = fmt::format(R"({{"settings":{}}})", settings);
    options.backend.onRequest = [this](const std::string& line) {
      if (line == "POST /log/devlog/flash") ++devLogPosts;
      if (line != "POST /batch") return;
      // Counted before the refusal below, so a batch that is turned away still adds to the number.
      ++batches;
      if (refusesBatches) throw std::runtime_error("out of order");
    };
    bindMore = [sends](engine::Container& container) {
      container.BindValue(sends).Named("SyncLogs");
      container.BindValue(true).Named("UseServerSettings");
      container.Bind<TarskLogger>();
    };
    StartStore();
    Start<TarskLogger>();
    logger = Get<TarskLogger>();
  }

  void LogActions(int count) {
    for (int id = 1; id <= count; ++id) LogManager::LogAction(id);
  }

  LogCollection Queue() {
    // What comes back is read from the file, not from the logger's memory, so the sync has to run
    // first to bring the file up to date.
    logger->SyncLogs(false);
    return JsonSupport::LoadFromPersistent<LogCollection>(TarskLogger::XmlPath);
  }

  std::vector<std::string> QueuedMessages(std::string_view file) {
    std::vector<std::string> messages;
    for (const auto& log : Queue().devLogs) {
      if (log.file == file) messages.push_back(*log.message);
    }
    return messages;
  }

  engine::Ref<TarskLogger> logger;
  std::atomic<int> batches = 0;
  std::atomic<int> devLogPosts = 0;
  std::atomic<bool> refusesBatches = false;
};

TEST_F(TarskLoggerTest, TheMinutelyCheckDrainsTheQueueInBatchesAndStops) {
  StartLogger(true);
  LogActions(120);
  RunFor(59);
  EXPECT_EQ(batches, 0);
  RunFor(10);
  EXPECT_EQ(batches, 3);
  // The one record left is the logger's own line about a batch that went through, written too late
  // to travel in it.
  EXPECT_EQ(Queue().GetLogCount(), 1);
  EXPECT_THAT(QueuedMessages("TarskLogger"), ElementsAre("SendManagerLogs::Synced Logs"));
}

TEST_F(TarskLoggerTest, TheDrainEndsEvenWithTinyBatches) {
  StartLogger(true, R"({"SyncLogLimit":"1"})");
  LogActions(2);
  LogManager::sendLogEvent("older than the sender's own lines");
  logger->SyncLogs(true);
  RunFor(5);
  // One record to a batch: two actions and one event make three. Success queues a line of the
  // logger's own, so a drain that ran until the queue was empty would never end.
  EXPECT_EQ(batches, 3);
}

TEST_F(TarskLoggerTest, AFailedBatchIsReportedAndNotCountedAsSent) {
  StartLogger(true);
  refusesBatches = true;
  LogActions(120);
  logger->SyncLogs(true);
  logger->SyncLogs(true);  // ignored while a batch is on its way
  ASSERT_TRUE(RunUntil([&] { return devLogPosts == 1; }, 55));
  refusesBatches = false;
  RunFor(15);
  // Three tries, one refused and two synced, for the same 120 actions that take three batches when
  // nothing fails.
  EXPECT_EQ(std::ranges::count(logs->Messages(), "Trying to send logs"), 3);
  EXPECT_EQ(std::ranges::count(logs->Messages(), "Synced Logs"), 2);
  EXPECT_TRUE(Queue().actionLogs.empty());
}

TEST_F(TarskLoggerTest, WithSendingOffTheQueueIsDroppedAndNothingLeaves) {
  StartLogger(false);
  LogActions(3);
  RunFor(61);
  EXPECT_TRUE(Queue().actionLogs.empty());
  EXPECT_EQ(batches, 0);
}

TEST_F(TarskLoggerTest, TheQueueKeepsWireRecordsAcrossARestart) {
  StartLogger(true);
  LogManager::LogAction(-1);
  LogManager::LogDiff(200001, 2, -1, 4, 17);
  Restart();
  StartLogger(true);
  const LogCollection queue = Queue();
  // An action of id -1 leaves no record, while a diff of -1 is a plain value and survives the
  // restart.
  EXPECT_TRUE(queue.actionLogs.empty());
  ASSERT_EQ(queue.diffLogs.size(), 1u);
  const Core::Model::DiffLog& log = queue.diffLogs[0];
  EXPECT_THAT((std::array{log.reason, log.diffType, log.diff, log.current, log.level}),
              ElementsAre(200001, 2, -1, 4, 17));
  EXPECT_EQ(log.app, "quimbrell");
  EXPECT_EQ(log.testGroup, "A");
}

TEST_F(TarskLoggerTest, AppSettingsSetThresholdsAndTheFloodLimit) {
  StartLogger(
      true,
      R"({"ActionLogLevel":"high","LogLevel":"verbose","TarskDiffLogLevel":"DISABLED","DeveloperLogLimit":"1"})");
  EXPECT_EQ(LogManager::LogActionLevel, LogPriority::HIGH);
  EXPECT_EQ(LogManager::LogWarningLevel, LogPriority{});
  LogManager::LogDiff(1, 1, 1, 1, 1);
  EXPECT_EQ(logs->diffs.size(), 1u);
  EXPECT_TRUE(Queue().diffLogs.empty());

  for (int i = 0; i < 5; ++i) LogManager::sendLogWarningEvent("hot", LogPriority::HIGH, "Oven", "Bake");
  // With a limit of 1, five equal warnings leave two lines and one notice; the rest leave nothing.
  EXPECT_THAT(QueuedMessages("Oven"), ElementsAre("Bake[WARNING]::hot", "Bake[WARNING]::hot",
                                                  "Reached Critical Developer Log Count"));
}

}  // namespace
}  // namespace quimbrell
