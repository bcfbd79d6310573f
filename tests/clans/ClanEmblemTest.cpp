/*
 * Follows a clan emblem from its stored text to its pictures: writing and reading the three part
 * numbers, drawing them at random, replacing numbers that cannot be shown, and naming the sprites.
 * The last test then asks the packed atlas for each name that SpriteName makes, with GetPartCount
 * as the upper limit, so names, counts and content have to agree. The data tests use the plain
 * engine fixture, while the atlas test mounts the packed content first.
 */
#include "clans/emblem/ClanEmblem.h"
#include "clans/emblem/ClanEmblemData.h"
#include "engine/Engine.h"
#include "engine/base/Random.h"
#include "engine/content/PackedContent.h"
#include "engine/content/SpriteAtlas.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogRecorder.h"
#include "world/atlases/SpriteAtlasCollection.h"

using namespace quimbrell;
using namespace testing;
using Part = ClanEmblemData::Part;

namespace {

using ClanEmblemDataTest = EngineTest;

TEST_F(ClanEmblemDataTest, WritesTheThreePartsInOrderAndReadsThemBack) {
  EXPECT_EQ(ClanEmblemData::Create(3, 1, 12).Serialize(), R"({"0":"3","1":"1","2":"12"})");
  // The keys stand in reverse order and "2" is absent: parts are found by key, not by position.
  const ClanEmblemData read(R"({"1":"7","0":"2"})");
  EXPECT_EQ(read.GetEmblemPart(Part::Background), 2);
  EXPECT_EQ(read.GetEmblemPart(Part::Frame), 7);
  EXPECT_EQ(read.GetEmblemPart(Part::Icon), 1) << "a missing key reads as picture 1";

  ClanEmblemData edited = ClanEmblemData::CreateDefault();
  edited.SetEmblemPart(Part::Frame, 9);
  EXPECT_EQ(edited.Serialize(), R"({"0":"1","1":"9","2":"1"})");
}

TEST_F(ClanEmblemDataTest, TextsThatAreNoFlatObjectOfTextsLeaveNoMapAndAreLogged) {
  struct Case {
    const char* text;
    bool logged;
  };
  // An empty text and "null" mean that there is no emblem and log nothing. The others are broken
  // or of the wrong shape and log one error each; {"0":3} is among them because its value is a
  // number and not a text.
  for (const Case& c : {Case{"", false}, Case{"null", false}, Case{"{oops", true}, Case{"[1,2]", true},
                        Case{R"({"0":3})", true}, Case{R"({"0":{"x":"1"}})", true}, Case{"\"12\"", true}}) {
    // A new recorder for each case, so that an error of an earlier text is not counted again.
    LogRecorder log;
    const ClanEmblemData emblem(c.text);
    EXPECT_FALSE(emblem.HasData()) << c.text;
    EXPECT_THROW(emblem.GetEmblemPart(Part::Icon), std::exception) << c.text;
    EXPECT_EQ(ClanEmblemData(emblem.Serialize()).HasData(), false) << "no map reads back as no map";
    EXPECT_EQ(log.Messages(DevLogLevel::ERROR).size(), c.logged ? 1u : 0u) << c.text;
  }
}

TEST_F(ClanEmblemDataTest, ARandomEmblemNeverDrawsTheLastPictureOfAPart) {
  // The fixed seed makes the draws repeatable, and 2000 of them leave practically no chance that
  // one of at most 11 values is missed.
  engine::Random::Seed(7);
  std::set<int> backgrounds, frames, icons;
  for (int i = 0; i < 2000; ++i) {
    const ClanEmblemData emblem = ClanEmblemData::CreateRandom();
    backgrounds.insert(emblem.GetEmblemPart(Part::Background));
    frames.insert(emblem.GetEmblemPart(Part::Frame));
    icons.insert(emblem.GetEmblemPart(Part::Icon));
  }
  // The upper end of the draw is left out: frames stop at 8, although 9 is a picture that the next
  // test shows.
  EXPECT_EQ(backgrounds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(frames, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(icons, backgrounds);
}

TEST_F(ClanEmblemDataTest, AFullRedrawShowsPictureOneForWhatItCannotReadOrWhatIsPastTheLast) {
  struct Case {
    const char* text;
    Part part;
    int shown;
    bool logged;
  };
  // Only numbers past the last picture are replaced, and without a log: frame 10 becomes 1 and
  // frame 9 stays. 0 and -2 come through unchanged. "4a" is not read as 4 but counts as
  // unreadable, which gives 1 and logs.
  for (const Case& c :
       {Case{R"({"1":"10"})", Part::Frame, 1, false}, Case{R"({"1":"9"})", Part::Frame, 9, false},
        Case{R"({"0":"13"})", Part::Background, 1, false}, Case{R"({"0":"0"})", Part::Background, 0, false},
        Case{R"({"2":"-2"})", Part::Icon, -2, false}, Case{R"({"2":"x"})", Part::Icon, 1, true},
        Case{R"({"2":"4a"})", Part::Icon, 1, true}, Case{"null", Part::Icon, 1, true},
        Case{"[]", Part::Frame, 1, true}}) {
    LogRecorder log;
    const ClanEmblemData emblem(c.text);
    EXPECT_EQ(ClanEmblem::GetEmblemPartSafe(emblem, c.part), c.shown) << c.text;
    // Counts this one message and not all errors, since parsing a text of the wrong shape logs an
    // error of its own.
    EXPECT_EQ(std::ranges::count(log.Messages(DevLogLevel::ERROR), "ClanEmblemData is null."),
              c.logged ? 1 : 0)
        << c.text;
  }
}

TEST_F(ClanEmblemDataTest, NamesItsSpritesAndPlacesTheIconByFrame) {
  EXPECT_EQ(ClanEmblem::SpriteName(Part::Background, 12), "UI_clan_image_logoBackground12");
  EXPECT_EQ(ClanEmblem::SpriteName(Part::Frame, 3, true), "UI_clan_image_logoFrameMask3");
  EXPECT_EQ(ClanEmblem::SpriteName(Part::Icon, 1), "UI_clan_image_logoIcon1");
  // The argument is the number of the frame, not of the icon; frame 2 is one that needs no shift.
  EXPECT_EQ(ClanEmblem::IconOffset(1), engine::Vec2(0, -9.5f));
  EXPECT_EQ(ClanEmblem::IconOffset(8), engine::Vec2(0, 7.5f));
  EXPECT_EQ(ClanEmblem::IconOffset(9), engine::Vec2(0, -7.5f));
  EXPECT_EQ(ClanEmblem::IconOffset(6), engine::Vec2(0, 3));
  EXPECT_EQ(ClanEmblem::IconOffset(2), engine::Vec2(0, 0));
}

}  // namespace

namespace {

class ClanEmblemAtlasTest : public EngineTest {
 protected:
  ClanEmblemAtlasTest() { engine::PackedContent::MountEverything(); }
};

TEST_F(ClanEmblemAtlasTest, HoldsEveryPictureOfEveryPartWithItsMask) {
  const auto atlas = engine::Assets::Load<engine::SpriteAtlas>("Atlases/ClanEmblemAtlas");
  // Collects the missing names instead of stopping at the first, so one failure lists them all.
  std::vector<std::string> missing;
  for (const Part part : {Part::Background, Part::Frame, Part::Icon}) {
    for (int n = 1; n <= ClanEmblemData::GetPartCount(part); ++n) {
      for (const bool mask : {false, true}) {
        // Only frames have a mask picture.
        if (mask && part != Part::Frame) continue;
        const std::string name = ClanEmblem::SpriteName(part, n, mask);
        if (!atlas->GetSprite(name)) missing.push_back(name);
      }
    }
  }
  EXPECT_THAT(missing, IsEmpty());
  // 12 backgrounds, 9 frames, 9 masks and 12 icons make 42, so the atlas holds no other sprite.
  EXPECT_EQ(atlas->sprites.size(), 42u);
  EXPECT_NE(engine::Assets::Load<engine::SpriteAtlas>("Atlases/ClanAtlas")->GetSprite("UI_clan_image_logo"),
            nullptr);
  // The loader finds both by name in their bundle.
  const auto index = engine::Assets::Load<SpriteAtlasCollection>("SpriteAtlasCollection");
  EXPECT_EQ(index->GetBundleName("ClanAtlas"), "atlas_clan");
  EXPECT_EQ(index->GetBundleName("ClanEmblemAtlas"), "atlas_clan");
}

}  // namespace
