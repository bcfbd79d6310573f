#include "assets/BundleRequirementController.h"

#include "assets/AssetBundleManager.h"
#include "data/sections/PlayerSections.h"
#include "data/sections/ProgressSections.h"
#include "data/store/DataManager.h"
#include "tests/support/GameTest.h"

namespace {

using namespace quimbrell;
using enum RequirementType;
using BundleRequirementTest = GameTest;

TEST_F(BundleRequirementTest, FollowsThePlayersProgressAndLanguage) {
  Start<DataManager>();
  Get<DataManager>()->GetData<NimbCommonData>()->Level = 12;
  Get<DataManager>()->GetData<NimbEpisodicQuestsData>()->ActiveEpisodeNo = 3;
  const BundleRequirementController controller;
  const std::pair<Requirement, bool> cases[] = {
      {{Level, 0, 12}, true},
      {{Level, 0, 13}, false},
      {{Episode, 0, 3}, true},
      {{Episode, 0, 4}, false},
      {{FontFamily, FontFamilyHash("font_simplified")}, true},
      {{FontFamily, FontFamilyHash("font_korean")}, false},
      {{AlwaysTrue}, true},
      {{Quest}, false},
  };
  for (const auto& [requirement, isMet] : cases) {
    EXPECT_EQ(controller.CheckRequirement(requirement), isMet) << engine::ToJson(requirement);
  }
}

// Any other load would open the download popup.
TEST_F(BundleRequirementTest, TheShippedGameFetchesAllItNeedsAtTheFirstStart) {
  Start<AssetBundleManager>();
  for (const char* bundle : {"collections", "levels", "sounds", "font_simplified"}) {
    EXPECT_TRUE(Get<AssetBundleManager>()->IsBundleCached(bundle)) << bundle;
  }
}

TEST(FontFamilyHashTest, MatchesWhatCataloguesStore) {
  EXPECT_EQ(FontFamilyHash("abc"), 1099313834);
  EXPECT_EQ(FontFamilyHash(""), 371857150);
}

}  // namespace
