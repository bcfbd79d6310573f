/*
 * Checks the lookup from a sprite's name to its bundle, which is asked after OnLoaded: of two
 * bundles that list a sprite the later one wins, and an unknown name gives nullopt.
 */
#include <gtest/gtest.h>

#include "story/tasks/TaskIconProvider.h"

namespace quimbrell {
namespace {

TEST(TaskIconIndexTest, ASpriteIsFoundInTheLastBundleThatListsItAndAnUnlistedOneInNone) {
  TaskIconIndexCollection index;
  index.TaskIconIndexes = {{"icons_a", {"tasks/sofa", "tasks/piano"}}, {"icons_b", {"tasks/sofa"}}};
  index.OnLoaded();
  EXPECT_EQ(index.GetBundleName("tasks/sofa"), "icons_b");
  EXPECT_EQ(index.GetBundleName("tasks/piano"), "icons_a");
  EXPECT_EQ(index.GetBundleName("tasks/Piano"), std::nullopt);  // names are exact
  EXPECT_EQ(index.GetBundleName("tasks/bench"), std::nullopt);
}

}  // namespace
}  // namespace quimbrell
