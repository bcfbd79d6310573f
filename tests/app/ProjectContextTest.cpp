/*
 * Checks that the project's bindings are complete and that state changed in memory survives the
 * end of a run. Each persistence check changes a value, ends the run, then reads it back through
 * newly started managers.
 */
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "data/timers/TimeManager.h"
#include "tests/support/GameTest.h"

namespace quimbrell {
namespace {

using ProjectContextTest = GameTest;

struct Oven : engine::Component, ITimeRegister {
  void onTimeFinish(const std::string&, int) override {}
};

TEST_F(ProjectContextTest, EveryDependencyIsBoundAndTheStoreIsWrittenPeriodically) {
  Start<DataManager, TimeManager>();
  EXPECT_THAT(engine::ProjectContext::Get()->MissingBindings(), testing::IsEmpty());

  const auto common = Get<DataManager>()->GetData<NimbCommonData>();
  common->Name = "Mei";
  Get<DataManager>()->SetData(common);
  // Kill follows with no Away or Restart, so the name must reach the disk during this run.
  RunFor(15);
  Kill();
  Start<DataManager>();
  EXPECT_EQ(Get<DataManager>()->GetData<NimbCommonData>()->Name, "Mei");
}

TEST_F(ProjectContextTest, TheStoreWritesAfterTheManagersHaveSaved) {
  const std::function<void()> endings[] = {[&] { Restart(); }, [&] { Away(1), Kill(); }};
  for (const auto& end : endings) {
    Start<TimeManager>();
    const auto oven = engine::Node::Create("Oven")->Add<Oven>();
    const std::string key = Get<TimeManager>()->startTimeEntry(oven->node, "pie", 100);
    Get<TimeManager>()->getActiveEntryLog(key)->durationSeconds = 500;  // known to the manager alone
    end();
    Start<TimeManager>();
    // The entry began with 100, so 500 comes back only if the manager's save reached the store
    // before the store was written.
    EXPECT_EQ(Get<TimeManager>()->getActiveEntryLog(key)->durationSeconds, 500);
  }
}

}  // namespace
}  // namespace quimbrell
