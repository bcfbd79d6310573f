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

TEST(PackedContentTest, WhatIsBuiltAheadAndHeldIsTheOneEachLaterRunFinds) {
  PackedContent::KeepOpened();
  PackedContent::MountEverything();
  const auto built = PackedContent::BuildKept();
  Loop::Shutdown();

  const auto sprite =
      std::ranges::find_if(built, [](const auto& asset) { return asset->name == "icons/coin"; });
  ASSERT_NE(sprite, built.end()) << "a sprite whose atlas is in the other file is built too";
  for (const char* name : {"BlockWord", "icons/coin"}) {
    PackedContent::MountBuiltIn();
    const auto found = Assets::Find<Asset>(name);
    EXPECT_TRUE(found && std::ranges::count(built, found)) << name;
    Loop::Shutdown();
  }
}

}  // namespace
