/*
 * Checks how rewards are chosen, shown and paid out, and how unlocks and badges last. The area
 * tests build a bare scene, fill a RewardsArea in it and read either its node tree or the coins
 * held. The others restart the engine between two phases, so that the second sees only what was
 * saved.
 */
#include "app/TutorialManager.h"
#include "core/sound/SoundManager.h"
#include "economy/rewards/RewardPackManager.h"
#include "economy/rewards/RewardsArea.h"
#include "economy/unlocks/BadgeManager.h"
#include "economy/unlocks/UnlockManager.h"
#include "engine/base/Text.h"
#include "engine/ui/Label.h"
#include "tests/economy/EconomyTest.h"

namespace quimbrell {
namespace {

using engine::Node;
using engine::Ref;

class RewardTest : public EconomyTest {
 protected:
  // Boots the economy and puts an area under the canvas of an otherwise empty scene. The scene's
  // name matters, as the exit takes a different time in Cafe and in Match3Scene.
  Ref<RewardsArea> ShowArea(const std::string& scene) {
    Boot();
    Start<SoundManager>();
    AddMarkup(fmt::format(R"(<Scene name="{}"><Canvas name="MainCanvas">
      <RectTransform name="CoinRewardTarget" anchor="top-left"/></Canvas></Scene>)",
                          scene));
    engine::Scenes::Load(scene);
    Step();
    return engine::Instantiate<RewardsArea>("RewardsArea", engine::Scenes::FindNode("MainCanvas"));
  }
};

TEST_F(RewardTest, PacksWithABoosterThatThePlayerHasNotMetAreNeverPicked) {
  Start<RewardPackManager, TutorialManager>();
  // Only the first name can yield a pack, so the outcome of Pick is certain: null before the
  // tutorial is completed and that pack afterwards.
  const std::vector<std::string> names = {"SuperHardRainbow", "Nothing"};
  EXPECT_EQ(Get<RewardPackManager>()->Pick(names), nullptr);
  EXPECT_EQ(Get<RewardPackManager>()->GetRewardsWithPrefix("SuperHard").size(), 1u);

  Get<TutorialManager>()->CompleteTutorial(TutorialDataType::BoosterRainbowClaim);
  Restart();
  Start<RewardPackManager, TutorialManager>();
  EXPECT_EQ(Get<RewardPackManager>()->Pick(names), Get<RewardPackManager>()->Get("SuperHardRainbow"));
  EXPECT_EQ(Get<RewardPackManager>()->GetRewardsWithPrefix("SuperHard").size(), 2u);
}

TEST_F(RewardTest, TheAreaLaysRewardsOutByKindAndNumber) {
  const Ref<RewardsArea> area = ShowArea("Cafe");
  const auto star = ExchangeData::Of(ScoreType::Star, 1);
  const auto hammers = ExchangeData::Of(BoosterType::Hammer, 2);
  const auto endless = ExchangeData::Of(UnlimitedType::Life, 5400);
  // One reward gets a large item and two get medium ones in a single row. Three are split two
  // above one, and four are split three above one. The order shown follows the kind and not the
  // list given: star, unlimited time, coins, booster.
  const std::pair<std::vector<ExchangeData>, const char*> cases[] = {
      {{Coins(50)}, "one:Large 50 "},
      {{hammers, hammers}, "one:Medium x2 one:Medium x2 "},
      {{hammers, Coins(50), star}, "MediumTop:Medium x1 MediumTop:Medium 50 MediumBottom:Small x2 "},
      {{hammers, Coins(50), endless, star},
       "SmallTop:Small x1 SmallTop:Small  SmallTop:Small 50 SmallBottom:Small x2 "},
  };
  for (const auto& [rewards, expected] : cases) {
    // The same area is filled again for each case, so Init has to clear away the items of the case
    // before.
    area->Init(rewards, 7);
    std::string layout;
    for (const Ref<Node>& row : area->node->Children()) {
      for (const Ref<Node>& item : row->Children()) {
        layout += fmt::format("{}:{} {} ", row->name, item->name,
                              item->FindDeep("text")->Get<engine::Label>()->Text());
      }
    }
    // Shortens the node names to the parts that differ, as from RewardsAreaItemLarge to Large.
    for (const char* noise : {"two", "Layout", "Root", "RewardsAreaItem"})
      layout = engine::ReplaceAll(layout, noise, "");
    EXPECT_EQ(layout, expected);
  }
}

TEST_F(RewardTest, TheExitSubmitsEachRewardOnceAlsoWhenItsScreenCloses) {
  int expected = 250;
  for (const auto& [scene, seconds] : {std::pair("Cafe", 1.25), std::pair("Match3Scene", 1.0)}) {
    const Ref<RewardsArea> area = ShowArea(scene);
    Get<ExchangeManager>()->CommitExchange(Coins(50), 7);
    area->Init({Coins(50)}, 7);
    RunFor(1);
    area->PlayEndAnimation();
    // Neither a second call nor the loss of the area's node may pay the reward twice or drop it.
    area->PlayEndAnimation();
    area->node->Destroy();
    // Brackets the moment of payment. In Cafe the coins are still 250 at 1.20 seconds and 300 at
    // 1.30.
    RunFor(seconds - 0.05);
    EXPECT_EQ(Held(ScoreType::Coin), expected);
    RunFor(0.1);
    // The raised amount carries over to the second scene, which runs on the same save and ends at
    // 350.
    EXPECT_EQ(Held(ScoreType::Coin), expected += 50);
    RunFor(1);
    EXPECT_FALSE(engine::Scenes::FindNode("RewardsAreaItemLargeTween"));
    Restart();
  }
}

TEST_F(RewardTest, UnlocksAndBadgesAreSavedAndDotsFollowTheirMarkers) {
  Start<UnlockManager, BadgeManager>();
  Get<UnlockManager>()->Unlock(UnlockType::Booster, 3);
  Get<UnlockManager>()->Unlock(UnlockType::Booster, 3);
  Get<UnlockManager>()->Unlock(UnlockType::Clan, 1);
  // Badges are counted per marker: two for a and one for b.
  for (const char* marker : {"a", "a", "b"}) Get<BadgeManager>()->AddBadge(marker);
  Restart();
  Start<UnlockManager, BadgeManager>();
  EXPECT_THAT(Get<UnlockManager>()->GetUnlocked(UnlockType::Booster), testing::ElementsAre(3));
  EXPECT_FALSE(Get<UnlockManager>()->IsUnlocked(UnlockType::Clan, 1));

  AddMarkup(
      R"(<Node name="One" component="Badge" BadgeName="a"/><Node name="Any" component="MultipleBadge" BadgeNames="a b"/>)");
  const Ref<Node> one = engine::Instantiate("One"), any = engine::Instantiate("Any");
  Step();
  // One of the two is left, so the dot stays until the next removal. The node that follows both
  // markers stays on until b is cleared as well.
  Get<BadgeManager>()->RemoveBadge("a");
  EXPECT_TRUE(one->IsActive());
  Get<BadgeManager>()->RemoveBadge("a");
  EXPECT_TRUE(!one->IsActive() && any->IsActive());
  Get<BadgeManager>()->ClearBadge("b");
  EXPECT_FALSE(any->IsActive());
  Get<BadgeManager>()->AddBadge("a");
  EXPECT_TRUE(one->IsActive() && any->IsActive());
}

}  // namespace
}  // namespace quimbrell
