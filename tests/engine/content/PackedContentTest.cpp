#include "engine/content/PackedContent.h"

#include <gtest/gtest.h>

#include "engine/Loop.h"
#include "engine/content/Bundle.h"
#include "engine/content/TextAsset.h"

namespace {

using namespace engine;

TEST(PackedContentTest, AKeptFileIsOpenedOnceAndEachRunAfterAShutdownBuildsItsOwnAssets) {
  PackedContent::KeepOpened();
  const Bundle* opened = &PackedContent::MountBuiltIn();
  std::weak_ptr<TextAsset> first = Assets::Find<TextAsset>("BlockWord");
  ASSERT_FALSE(first.expired());
  const std::string text = first.lock()->text;
  Loop::Shutdown();

  EXPECT_TRUE(first.expired());
  EXPECT_FALSE(Assets::Find<TextAsset>("BlockWord"));  // nothing is mounted until the next run mounts it
  EXPECT_EQ(&PackedContent::MountBuiltIn(), opened);
  const auto again = Assets::Find<TextAsset>("BlockWord");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->text, text);
  Loop::Shutdown();
}

}  // namespace
