#include "economy/inventory/InventoryManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "tests/app/AppTest.h"

namespace {

using namespace quimbrell;

class LevelTestMapTest : public AppTest {};

// The testers' map is for trying the QA levels again and again: its lives do not run out, and it holds no
// coins.
TEST_F(LevelTestMapTest, TheMapGivesThirtyDaysOfLivesAndTakesTheCoins) {
  Boot();
  const auto load = engine::Scenes::Load("LevelTestMapScene");
  ASSERT_TRUE(RunUntil([&] { return load->isDone; }, 30));
  RunFor(0.5);
  const auto unlimited = Get<UnlimitedTypeManager>();
  EXPECT_TRUE(unlimited->IsActive(UnlimitedType::Life));
  EXPECT_GT(unlimited->GetRemainingTime(UnlimitedType::Life), 29 * 24 * 3600);
  EXPECT_EQ(Get<InventoryManager>()->GetValue(ScoreType::Coin), 0);
}

}  // namespace
