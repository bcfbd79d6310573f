/*
 * Writes small source folders, packs them and reads the bundles back through the engine's own
 * loaders, so the packer and the engine are checked against each other. The fixture holds a folder
 * with a shared plan; a test fills it, calls Pack and then opens the built-in file or a bundle of
 * the plan. Tests of failure use a folder of their own and expect an exception that gives file,
 * line and reason. Two tests go below Pack: one writes a bundle archive directly and inspects it
 * as a zip, the other synthesizes a sound and measures its samples.
 */
#include <zip.h>

#include "core/localization/Translation.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Bundle.h"
#include "engine/content/SpriteAtlas.h"
#include "engine/content/TextAsset.h"
#include "engine/render/Font.h"
#include "engine/render/Picture.h"
#include "engine/render/Sprite.h"
#include "engine/world/NavMesh.h"
#include "packer/Archives.h"
#include "packer/Canvas.h"
#include "packer/Score.h"
#include "packer/Synthesizer.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The plan takes catalogues/, levels/ and sounds/. It does not list art/ or templates/, and the
// tests look for what comes from those in the built-in file.
constexpr std::string_view Plan = R"(<Bundles>
  <Package name="start">
    <Bundle name="collections" from="catalogues/"/>
    <Bundle name="levels" from="levels/"/>
  </Package>
  <Bundle name="sounds" from="sounds/"/>
</Bundles>)";

class PackerTest : public EngineTest {
 protected:
  void WriteSample(const ContentFolder& folder) {
    // The gradient sits in a file of its own, while the plate in parts.svg fills with url(#red),
    // so an id has to be found across the files of art/.
    folder.Write(
        "art/defs.svg",
        R"(<svg><defs><linearGradient id="red"><stop stop-color="#f00"/></linearGradient></defs></svg>)");
    // The literal needs its svg delimiter: the text contains a bracket followed by a quote, in
    // url(#red), which would end a plain raw string there.
    folder.Write("art/ui/parts.svg", R"svg(<svg scale="2">
      <symbol id="plate" viewBox="-20 -10 40 20" border="1 2 3 4" pivot="0 1" unit="40">
        <rect x="-20" y="-10" width="20" height="20" fill="url(#red)"/>
      </symbol>
      <symbol id="copy" viewBox="-20 -10 40 20"><use href="#plate" x="20"/></symbol>
      <symbol id="apple" emoji="🍏"/>
    </svg>)svg");
    folder.Write("sounds/all.xml", R"(<Sounds>
      <Sound name="ding" instrument="marimba">C5</Sound>
      <Sound name="tune" instrument="marimba" tempo="240" loop="true">C4 E4:2 -:1</Sound>
    </Sounds>)");
    folder.Write("texts/a.xml", R"(<Texts>
      <Text key="early" en="Wait" zh="稍等" partial="true"/>
      <Text key="late" en="Go" zh="开始"/>
    </Texts>)");
    folder.Write("levels/Master_1_A.json", R"({ "moves": 5 })");
    folder.Write("templates/Bell.xml", R"(<AudioSource name="Bell" clip="ding"/>)");
    // The test reads this font from the system, so the machine that runs it must have the file at
    // this path.
    folder.Write("fonts.xml", R"(<Fonts file="/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc" face="2">
      <Font path="fonts/main" characters="content"/>
    </Fonts>)");
  }

  std::shared_ptr<Bundle> BuiltIn() const {
    return Bundle::Open(content.Output() / PackedContent::builtInFile);
  }

  // Decodes the sprite's whole page and returns one pixel as 0xAARRGGBB. The fraction runs from 0
  // at rect.min and must stay below 1 on both axes, since 1 already lands on the first pixel past
  // the sprite.
  static std::uint32_t PixelOf(const Sprite& sprite, Vec2 fraction) {
    const packer::Canvas page(sprite.texture->Bytes());
    const glm::ivec2 at = sprite.rect.min + sprite.rect.Size() * fraction;
    // The stride counts bytes and may exceed four times the width, so the row is found on the byte
    // pointer before the cast to 32-bit pixels.
    const unsigned char* row =
        cairo_image_surface_get_data(page.Surface()) + at.y * cairo_image_surface_get_stride(page.Surface());
    return reinterpret_cast<const std::uint32_t*>(row)[at.x];
  }

  static std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
    // Paths relative to the folder are the keys, so two output folders compare equal when they
    // hold the same files with the same bytes, wherever they lie.
    std::map<std::string, std::string> files;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
      if (file.is_regular_file()) files[file.path().lexically_relative(folder)] = File::Read(file.path());
    }
    return files;
  }

  // GoogleTest builds a new fixture for each test, so no test sees files or a cache left in this
  // folder object by another.
  ContentFolder content{Plan};
};

TEST_F(PackerTest, DrawsSymbolsAndEmojiAsSprites) {
  WriteSample(content);
  content.Pack();
  const auto builtIn = BuiltIn();

  const auto plate = builtIn->Load<Sprite>("ui/plate");
  ASSERT_TRUE(plate);
  // The viewBox of 40 by 20 at scale 2 gives 80 by 40 pixels, and the border 1 2 3 4 doubles
  // likewise. The world size ignores the scale: 40 / 40 by 20 / 40 is 1 by 0.5.
  EXPECT_EQ(plate->rect.Size(), Vec2(80, 40));
  EXPECT_EQ(plate->WorldSize(), Vec2(1, 0.5f));
  EXPECT_EQ(plate->border, (Insets{2, 4, 6, 8}));
  EXPECT_EQ(plate->pivot, Vec2(0, 1));
  // The rectangle covers x from -20 to 0 of a box from -20 to 20, so a quarter of the way across
  // is red and three quarters is clear.
  EXPECT_EQ(PixelOf(*plate, {0.25f, 0.5f}), 0xffff0000);
  EXPECT_EQ(PixelOf(*plate, {0.75f, 0.5f}), 0);

  const auto copy = builtIn->Load<SpriteAtlas>("ui/parts")->GetSprite("copy");
  // The use element moves the rectangle by 20, to x from 0 to 20, so the halves swap.
  EXPECT_EQ(PixelOf(*copy, {0.25f, 0.5f}), 0);
  EXPECT_EQ(PixelOf(*copy, {0.75f, 0.5f}), 0xffff0000);

  // Bits 8 to 15 are green and the lowest eight are blue. A margin of 50 stands in for an exact
  // colour.
  const std::uint32_t apple = PixelOf(*builtIn->Load<Sprite>("ui/apple"), {0.5f, 0.6f});
  EXPECT_GT(apple >> 8 & 0xff, (apple & 0xff) + 50) << "a green apple is green";
  EXPECT_EQ(builtIn->FindWithSubAssets("Sprite", "ui/parts").size(), 3);
}

// The engine draws a page from copies of it halved, and filtering reads a texel of a copy beyond a sprite's
// edge: at each size, every texel read for a sprite holds its own colour alone, and an opaque one stays
// opaque. Sprites of odd sizes land on odd places and make a page of odd size unless it is padded for that.
TEST_F(PackerTest, EveryCopyOfAPageHoldsOnlyEachSpritesOwnColoursWhereItIsRead) {
  content.Write("art/tiles.svg", R"svg(<svg>
    <symbol id="red" viewBox="0 0 7 5"><rect width="7" height="5" fill="#f00"/></symbol>
    <symbol id="blue" viewBox="0 0 13 9"><rect width="13" height="9" fill="#00f"/></symbol>
    <symbol id="green" viewBox="0 0 1 3"><rect width="1" height="3" fill="#0f0"/></symbol>
    <symbol id="grey" viewBox="0 0 30 31"><rect width="30" height="31" fill="#888"/></symbol>
    <symbol id="tiled" viewBox="0 0 21 11">
      <rect width="21" height="11" fill="#fff"/><rect x="3.5" y="2.3" width="10" height="6" fill="#c80"/>
    </symbol>
    <symbol id="ring" viewBox="0 0 17 17"><circle cx="8.5" cy="8.5" r="6" fill="#f0f"/></symbol>
  </svg>)svg");
  content.Pack();
  const auto atlas = BuiltIn()->Load<SpriteAtlas>("tiles");
  ASSERT_TRUE(atlas);
  const auto page = atlas->GetSprite("red")->texture;
  // The index is the number of halvings: copies[0] is the full page and each later copy is made
  // from the one before it.
  std::vector<Picture> copies{Picture::Decode(page->Bytes())};
  for (int level = 1; level <= Picture::mostHalvings; ++level) copies.push_back(copies.back().Halved());
  ASSERT_EQ(copies[0].width, page->Size().x);

  const std::map<std::string, Picture::Pixel> solid{{"red", {255, 0, 0, 255}},
                                                    {"blue", {0, 0, 255, 255}},
                                                    {"green", {0, 255, 0, 255}},
                                                    {"grey", {136, 136, 136, 255}}};
  for (const std::string name : {"red", "blue", "green", "grey", "tiled"}) {
    const auto sprite = atlas->GetSprite(name);
    ASSERT_TRUE(sprite) << name;
    ASSERT_EQ(sprite->texture, page) << name << " shares the page";
    for (int level = 0; level < std::ssize(copies); ++level) {
      const Picture& copy = copies[level];
      // As the engine samples a copy: in fractions of its own size.
      const Vec2 scale = Vec2(copy.width, copy.height) / Vec2(copies[0].width, copies[0].height);
      // Linear filtering reads the texels on both sides of a point, whose centres lie at halves;
      // hence the shift by 0.5 and the extra texel at the end. For example, a sprite from x 8 to
      // 15 on a page halved exactly spans 4 to 7.5, and reads texels floor(3.5) = 3 to floor(7) +
      // 1 = 8, so one beyond each edge. The clamp keeps the range on the page.
      const glm::ivec2 first = glm::max(glm::floor(sprite->rect.min * scale - 0.5f), Vec2(0));
      const glm::ivec2 last =
          glm::min(glm::floor(sprite->rect.max * scale - 0.5f) + 1.f, Vec2(copy.width - 1, copy.height - 1));
      for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
          const Picture::Pixel texel = copy.At(x, y);
          SCOPED_TRACE(fmt::format("{} halved {} times, at {} {}", name, level, x, y));
          EXPECT_EQ(texel[3], 255);
          // The tiled sprite has two colours that blend as the page shrinks, so it is held to
          // opacity alone.
          if (solid.contains(name)) EXPECT_EQ(texel, solid.at(name));
        }
      }
    }
  }
  // A sprite with clear pixels of its own keeps them.
  const auto ring = atlas->GetSprite("ring");
  // The ring has radius 6 around the middle of a 17 by 17 box, so its corner, about 11 pixels
  // away, is clear and must not be filled from its neighbours.
  const glm::ivec2 corner = ring->rect.min;
  EXPECT_EQ(copies[0].At(corner.x, corner.y)[3], 0);
}

TEST_F(PackerTest, PutsEachKindWhereTheGameLooksForIt) {
  WriteSample(content);
  content.Pack();
  const auto builtIn = BuiltIn();

  const auto partial = builtIn->Load<quimbrell::Translation>("PartialTranslations/PartialTranslation-zh");
  // Only the text marked partial is in this translation. A key it lacks comes back as the key
  // itself, hence "late" rather than a text.
  EXPECT_EQ(partial->GetLocalizedString("early"), "稍等");
  EXPECT_EQ(partial->GetLocalizedString("late"), "late");
  EXPECT_EQ(Bundle::Open(content.FileOf("collections"))
                ->Load<quimbrell::Translation>("Translation-en")
                ->GetLocalizedString("late"),
            "Go");
  // The level is found under the game's long path with the ending .txt, and its JSON has lost the
  // spaces of the source.
  EXPECT_EQ(Bundle::Open(content.FileOf("levels"))
                ->Load<TextAsset>("Assets/Resources/_Sources/Collections/Levels/Master_1_A.txt")
                ->text,
            R"({"moves":5})");
  // At tempo 240 a beat lasts 60 / 240 = 0.25 s, and C4, E4:2 and -:1 make 1 + 2 + 1 = 4 beats, so
  // one second.
  EXPECT_FLOAT_EQ(Bundle::Open(content.FileOf("sounds"))->Load<AudioClip>("tune")->Length(), 1);

  EXPECT_TRUE(builtIn->Contains("ding")) << "a built-in template names it";
  EXPECT_FALSE(builtIn->Contains("tune"));
  const auto font = builtIn->Load<Font>("fonts/main");
  // The font is cut down to the characters that the content uses: the first occurs in a Chinese
  // text of the sample, the second nowhere in it.
  EXPECT_TRUE(font->Find(U'始').font);
  EXPECT_FALSE(font->Find(U'龙').font);
}

// So that the game can build them ahead of the scene's load, each before what names it, whatever another
// scene checked before it named too; and read what the build of a popup, or of a person of the café, reads
// ahead of it. Other templates list nothing.
TEST_F(PackerTest, AScenesEntryListsAllThatItNamesEachAfterWhatThatNames) {
  WriteSample(content);
  for (const std::string_view scene : {"Early", "Stage"}) {
    content.Write(
        fmt::format("scenes/{}.xml", scene),
        fmt::format(R"(<Scene name="{}"><Bell/><SpriteRenderer sprite="ui/plate"/></Scene>)", scene));
  }
  content.Write("templates/Popups/Chime.xml", R"(<SpriteRenderer name="Chime" sprite="ui/plate"/>)");
  content.Write("templates/Characters/Ringer.xml", R"(<SpriteRenderer name="Ringer" sprite="ui/plate"/>)");
  content.Pack();
  const auto builtIn = BuiltIn();
  for (const std::string_view listing : {"Popups/Chime", "Characters/Ringer"}) {
    SCOPED_TRACE(listing);
    const BundleEntry* entry = builtIn->Locate("Template", listing);
    ASSERT_TRUE(entry);
    // Each pair is a type and a name. The texture comes first because the sprite is drawn from it.
    EXPECT_EQ(entry->details.at("readAhead"),
              Json::parse(R"([["Texture","ui/parts#1"],["Sprite","ui/plate"]])"));
  }
  // Bell does name a clip, but it lies directly in templates/, outside Popups and Characters.
  EXPECT_FALSE(builtIn->Locate("Template", "Bell")->details.contains("readAhead"));
  for (const std::string_view scene : {"Early", "Stage"}) {
    SCOPED_TRACE(scene);
    const BundleEntry* entry = builtIn->Locate("SceneTemplate", scene);
    ASSERT_TRUE(entry);
    std::vector<std::string> named;
    for (const auto& pair : entry->details.at("readAhead")) named.push_back(pair[0].get<std::string>());
    // A missing texture gives end(), which is not before anything, so the first check fails. A
    // missing sprite would pass it, which is why the second check is needed.
    const auto texture = std::ranges::find(named, "Texture"), sprite = std::ranges::find(named, "Sprite");
    EXPECT_LT(texture, sprite);
    EXPECT_NE(sprite, named.end());
    // The scene names the clip only through the Bell template, so names inside templates are
    // followed too.
    EXPECT_EQ(std::ranges::count(named, "AudioClip"), 1);
  }
}

TEST_F(PackerTest, SameSourcesGiveSameBytesWhateverWasPackedOrCachedBefore) {
  const ContentFolder fresh(Plan);
  WriteSample(fresh);
  fresh.Pack();

  WriteSample(content);
  content.Write("levels/Master_1_A.json", "{}");
  content.Write("art/ui/parts.svg", "<svg/>");
  content.Pack();
  // The cache entries left by the first packing are cut short, so the second must notice that and
  // build afresh instead of copying them into its output.
  for (const auto& entry : std::filesystem::directory_iterator(content.Cache()))
    File::Truncate(entry.path(), 40);
  WriteSample(content);
  content.Pack();
  // EXPECT_TRUE keeps a failure short; EXPECT_EQ would print the contents of whole bundles.
  EXPECT_TRUE(FilesIn(content.Output()) == FilesIn(fresh.Output()));
}

// A font is read whole in the frame that asks for it, and stored as it is, as pictures and sounds are: a
// bundle written before with it deflated is written again.
TEST_F(PackerTest, AServedBundleKeepsItsFontAsItIs) {
  const std::string font = File::Read("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  const packer::Items items = {{{"Font", "fonts/names", ".ttf"}, font},
                               {{"TextAsset", "notes", ".txt"}, "a note"}};
  const packer::BundleArchive archive("fonts", items);
  const auto file = content.Output() / "fonts.standard";
  // Opens the file anew at each call, so it reports what is on disk then. An entry that is not
  // found gives -1, which matches no method expected below.
  const auto methods = [&] {
    int error = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY, &error);
    std::vector<int> found;
    for (const char* name : {"Font/fonts/names.ttf", "TextAsset/notes.txt"}) {
      zip_stat_t stat;
      zip_stat_init(&stat);
      found.push_back(zip_stat(zip, name, 0, &stat) == 0 ? stat.comp_method : -1);
    }
    zip_discard(zip);
    return found;
  };
  archive.Write(file, packer::Compression::WhereItHelps);
  EXPECT_THAT(methods(), testing::ElementsAre(ZIP_CM_STORE, ZIP_CM_DEFLATE));

  int error = 0;
  // Builds the earlier bundle: libzip applies the change of method when the archive is closed, so
  // the result of zip_close is checked, and then that the font really is deflated. The second
  // Write gets the same items, so the method of storage is all that tells the old file from the
  // new.
  zip_t* earlier = zip_open(file.c_str(), 0, &error);
  zip_set_file_compression(earlier, zip_name_locate(earlier, "Font/fonts/names.ttf", 0), ZIP_CM_DEFLATE, 5);
  ASSERT_EQ(zip_close(earlier), 0);
  ASSERT_EQ(methods().at(0), ZIP_CM_DEFLATE);
  archive.Write(file, packer::Compression::WhereItHelps);
  EXPECT_EQ(methods().at(0), ZIP_CM_STORE);
  EXPECT_TRUE(Bundle::FromBytes(File::Read(file))->Load<Font>("names")->Find(U'A').font);
}

TEST_F(PackerTest, StopsWithFileLineAndReason) {
  struct Case {
    std::string file, text, reason;
  };
  // In each case the fault lies on the second line, as the loop expects. Some texts are right up
  // to one point: the four-cornered Walk turns inward at 1 1, while the tiny triangle has enough
  // points and is convex, and fails only because no ground results.
  const Case cases[] = {
      {"art/a.svg", "<svg>\n<g></svg>", "mismatch"},
      {"art/a.svg", "<svg>\n<rect fill=\"url(#nothing)\"/></svg>", "nothing has the id 'nothing'"},
      {"art/a.svg", "<svg>\n<emoji glyph=\"ab\"/></svg>", "there is no emoji"},
      {"art/a.svg", "<svg>\n<feDropShadow/></svg>", "feDropShadow"},
      {"art/a.svg", "<svg><symbol id=\"a\"/>\n<symbol id=\"a\"/></svg>", "used twice"},
      {"art/a.svg", "<svg>\n<symbol id=\"a\" border=\"1 2\"/></svg>", "takes 1 or 4 numbers"},
      {"sounds/a.xml", "<Sounds>\n<Sound name=\"a\" instrument=\"piano\">H4</Sound></Sounds>", "'H4'"},
      {"sounds/a.xml", "<Sounds>\n<Sound name=\"a\" instrument=\"kazoo\">C4</Sound></Sounds>", "'kazoo'"},
      {"texts/a.xml", "<Texts>\n<Text key=\"a\" en=\"A\"/></Texts>", "needs 'zh'"},
      {"texts/a.xml", "<Texts>\n<Text key=\"a\" en=\"[[n]]\" zh=\"[[m]]\"/></Texts>",
       "different placeholders"},
      {"levels/a.json", "{\n\"moves\" 5}", "syntax error"},
      {"templates/A.xml", "<Node name=\"A\">\n<Gizmo/></Node>", "Gizmo"},
      {"templates/A.xml", "<Node name=\"A\">\n<Image colour=\"#fff\"/></Node>", "colour"},
      {"templates/A.xml", "<Node name=\"A\">\n<Image sprite=\"ui/nothing\"/></Node>", "ui/nothing"},
      {"templates/A.xml", "<Node name=\"A\">\n<AudioSource clip=\"hush\"/></Node>", "hush"},
      {"templates/A.xml", "<Assets>\n<Clip name=\"C\"><Track field=\"x\" keys=\"0: 1; zz\"/></Clip></Assets>",
       "\"zz\" is not time: value"},
      {"templates/A.xml",
       "<Assets><StateMachine name=\"M\"><State name=\"S\"><Track field=\"nothing.x\" keys=\"0: 1\"/></State>"
       "</StateMachine>\n<Node name=\"A\" component=\"Animator\" machine=\"M\"/></Assets>",
       "finds no \"nothing.x\""},
      {"templates/A.xml", "<Node name=\"A\">\n<LocalizedLabelUI localizationKey=\"no.key\"/></Node>",
       "unknown text key 'no.key'"},
      {"catalogues/Areas.xml",
       "<AreaDataCollection name=\"Areas\">\n<Area areaNo=\"2\" templateName=\"Gone\"/></AreaDataCollection>",
       "names the template \"Gone\", which does not exist"},
      {"navigation/a.xml", "<NavGround>\n<Walk points=\"0 0, 1 1\"/></NavGround>", "at least three points"},
      {"navigation/a.xml", "<NavGround>\n<Walk points=\"0 0, 4 0, 1 1, 0 4\"/></NavGround>", "not convex"},
      {"navigation/a.xml", "<NavGround>\n<Walk points=\"0 0, 0.1 0, 0.1 0.1\"/></NavGround>",
       "nothing is walkable"},
  };
  for (const auto& [file, text, reason] : cases) {
    const ContentFolder broken;
    broken.Write(file, text);
    EXPECT_THAT([&] { broken.Pack(); },
                ThrowsMessage<std::exception>(AllOf(HasSubstr(file + ":2: "), HasSubstr(reason))));
    // A failed packing must not leave even the output folder behind.
    EXPECT_FALSE(std::filesystem::exists(broken.Output())) << text;
  }
}

TEST_F(PackerTest, AnAreaNeedsATemplateOfItsNumberAndItsLocators) {
  const ContentFolder broken;
  broken.Write("catalogues/Areas.xml", R"(<AreaDataCollection name="Areas">
    <Area areaNo="1" templateName="Hall"/>
  </AreaDataCollection>)");
  broken.Write("templates/Hall.xml", R"(<Node name="Hall" component="MapAreaComponent" AreaNo="4"/>)");
  // One Area element has two faults, and a single exception must report both, so the check may not
  // stop at the first.
  EXPECT_THAT([&] { broken.Pack(); }, ThrowsMessage<std::exception>(AllOf(
                                          HasSubstr("Areas.xml:2: the template \"Hall\" is area 4, not 1"),
                                          HasSubstr("Areas.xml:2: area 1 has no locators "
                                                    "\"Prefabs/RuntimeLocators/Hall_processed_Locators\""))));
}

TEST_F(PackerTest, BakesTheWalkableGroundIntoANavigationMesh) {
  content.Write("navigation/Cafe/Hall.xml", R"(<NavGround>
    <Walk points="-4 -4, 4 -4, 4 4, -4 4"/>
    <Block points="-1 -4, 1 -4, 1 2, -1 2"/>
  </NavGround>)");
  content.Pack();
  const auto data = std::static_pointer_cast<NavMeshData>(BuiltIn()->Find("NavMeshData", "Cafe/Hall"));
  ASSERT_TRUE(data);
  // The block cuts the 8 by 8 ground from z -4 to 2 and leaves a gap from 2 to 4. The straight way
  // along z -3 is barred, so the path needs corners besides its start and end.
  const NavMeshPath path = data->Mesh()->FindPath({-3, 0, -3}, {3, 0, -3});
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_GT(path.corners.size(), 2u);  // round the block
}

TEST(SynthesizerTest, PlaysTheWrittenPitchesAtTheWrittenTimes) {
  // At tempo 60 each part lasts a second: A4, a rest, then a glide from A4 to A5. Without reverb
  // nothing of the first note rings on into the rest.
  const packer::SourceFile file{"sounds/a.xml",
                                R"(<Sound instrument="ocarina" tempo="60" reverb="0">A4 - A4>A5</Sound>)"};
  const packer::XmlSource source(file, "Sound");
  const std::vector<float> samples =
      packer::Synthesize(packer::Score::Read(source, source.Root())).channels.at(0);
  // A window of 0.1 s, 4410 samples, centred on the given time. It must lie wholly inside the
  // sound.
  const auto around = [&](double second) {
    return std::span(samples).subspan(static_cast<size_t>((second - 0.05) * 44100), 4410);
  };
  // Counts the rises through zero in 0.1 s and multiplies by 10, so A4 gives about 44 rises. The
  // result moves in steps of 10 hertz, which the tolerances allow for.
  const auto hertzAt = [&](double second) {
    int rises = 0;
    for (float previous = 0; float sample : around(second))
      rises += std::exchange(previous, sample) < 0 && sample >= 0;
    return rises * 10;
  };
  EXPECT_NEAR(hertzAt(0.5), 440, 15);
  EXPECT_LT(std::ranges::max(around(1.9)), 0.01f);
  // Halfway through the glide the pitch is 440 * sqrt(2), about 622 hertz, as the glide is even in
  // pitch. One even in hertz would pass 660 here and fail.
  EXPECT_NEAR(hertzAt(2.5), 622, 25);
}

}  // namespace
