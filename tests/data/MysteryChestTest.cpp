/*
 * Checks how a chest's pool picks rewards: first the order in which unique ones run out and
 * return, then the odds of getting something new. The first test loads its chest from markup, the
 * second builds one in code and samples it.
 */
#include "data/chests/MysteryChestPool.h"
#include "tests/support/EngineTest.h"

namespace quimbrell {
namespace {

using testing::ElementsAre;
using MysteryChestTest = EngineTest;

TEST_F(MysteryChestTest, UniqueRewardsComeBackOnlyWhenThePoolHasRunDry) {
  AddMarkup(
      R"(<MysteryChestCollection name="Chests"><MysteryChest Id="4" BigRewardId="9"><MysteryChestRewards>
    <MysteryChestReward RewardId="1" Probability="1" UniqueReward="true"/>
    <MysteryChestReward RewardId="2" Probability="50" UniqueReward="true"/>
    <MysteryChestReward RewardId="9" Probability="1000"/>
  </MysteryChestRewards></MysteryChest></MysteryChestCollection>)");
  MysteryChestPool pool(*engine::Assets::Load<MysteryChestCollection>("Chests")->GetChestById(4));
  for (int cycle = 0; cycle < 5; ++cycle) {
    // The set merges duplicates, so two elements prove the draws differed. Reward 9, the chest's
    // BigRewardId, must stay out despite its weight of 1000.
    const std::set drawn{pool.PopReward().value().RewardId, pool.PopReward().value().RewardId};
    EXPECT_THAT(drawn, ElementsAre(1, 2));
  }
  EXPECT_FALSE(MysteryChestPool(MysteryChest()).PopReward());
}

TEST_F(MysteryChestTest, EachGivenRewardLowersTheChanceOfANewOneDownToAFloor) {
  MysteryChest chest{.PoolMultiplier = 15};
  for (int id = 1; id <= 12; ++id) chest.MysteryChestRewards.push_back({.RewardId = id, .Probability = 1});
  // With a multiplier of 15, three given rewards leave 100 - 3 * 15 = 55 percent. Ten would give
  // -50, so the floor of 10 applies.
  for (const auto& [given, percent] : {std::pair{0, 100}, {3, 55}, {10, 10}}) {
    std::vector<int> ids(given);
    std::iota(ids.begin(), ids.end(), 1);
    int news = 0;
    for (int i = 0; i < 2000; ++i) {
      MysteryChestPool pool(chest);
      pool.InitGivenRewards(ids);
      pool.PopReward();
      // The list of given ids grows only when the drawn reward was not in it yet.
      news += std::ssize(pool.GetGivenRewardIds()) > given;
    }
    EXPECT_NEAR(news / 20.0, percent, 3) << given;
  }
}

}  // namespace
}  // namespace quimbrell
