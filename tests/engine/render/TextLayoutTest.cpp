/*
 * Text is shaped, broken into lines and placed, first by a bare TextLayout and then through labels
 * on a canvas. The tests look at the letters that result: where lines end, which tags take effect,
 * which glyphs are found and how far a label shrinks. The fallbacks of the main font are state
 * that the tests share, so the fixture sets them anew before each one.
 */
#include "engine/render/TextLayout.h"

#include "engine/crypto/Utf8.h"
#include "engine/ui/Label.h"
#include "tests/support/ScreenTest.h"

using namespace engine;

namespace {

class TextLayoutTest : public ScreenTest {
 protected:
  // The main font is the content's, kept between the tests of a process, with the fallbacks that the last
  // language gave it; a fresh start gives it the Latin one.
  TextLayoutTest() { Font::Main()->SetFallbacks({Assets::Find<Font>("fonts/latin")}); }

  static void UseChineseFont() {
    Font::Main()->SetFallbacks({Assets::Load<Font>("fonts/NotoSansSC-Bold_Translation-Zh")});
  }

  // The text as it is shown, with a bar where a line ends.
  std::string Lines(std::string_view text, float ems) {
    layout.Shape(text, Font::Main().get(), {.size = 10});
    layout.Break(ems * 10);
    layout.Place({}, {0, 1});
    std::u32string shown;
    for (const Letter& letter : layout.Letters()) {
      // A pen back at 0 marks a new line; the very first letter is there too, but has no line
      // before it.
      if (!shown.empty() && letter.pen.x == 0) shown += U'|';
      shown += letter.character;
    }
    return Utf8::Encode(shown);
  }

  TextLayout layout;
};

// A space or line feed stays at the end of its line, a comma does not begin one, an opening
// bracket does not end one, and a number moves down whole. Digits alone are split where the width
// runs out, and a width of 0 still takes one letter to a line.
TEST_F(TextLayoutTest, BreaksLinesAsEachScriptWants) {
  UseChineseFont();
  const std::tuple<const char*, float, const char*> cases[] = {
      {"one two three", 4.5, "one two |three"},
      {"a\nb", 9, "a\n|b"},
      {"欢迎来到小店", 4, "欢迎来到|小店"},
      {"欢迎来到，小店", 4, "欢迎来|到，小店"},
      {"欢迎来（小店）", 4, "欢迎来|（小店）"},
      {"得到了1250金", 4, "得到了|1250金"},
      {"000000", 2.5, "0000|00"},
      {"00", 0, "0|0"},
  };
  for (const auto& [text, ems, lines] : cases) EXPECT_EQ(Lines(text, ems), lines);
}

TEST_F(TextLayoutTest, ObeysKnownTagsAndShowsTheRest) {
  EXPECT_EQ(Lines("<color=red>a<size=200%><b>b</b></size></color>c</color><i>1<2<color=>", 99),
            "abc<i>1<2<color=>");
  // A view of the layout's letters, so it is read before Lines shapes another text.
  const std::span<Letter> letters = layout.Letters();
  EXPECT_EQ(letters[1].color, (Color{1, 0, 0, 1}));
  EXPECT_TRUE(letters[1].bold);
  EXPECT_EQ(letters[1].size, 20);
  EXPECT_FALSE(letters[2].color || letters[2].bold);
  EXPECT_EQ(Lines("a\xff", 99), "a\uFFFD");
}

TEST_F(TextLayoutTest, AMissingGlyphIsLoggedOnceAndAppearsWithItsFont) {
  BuildUi(R"(<Label name="Word"/>)");
  const Ref<Label> label = Get<Label>("Word");
  label->SetText("魏魏");
  EXPECT_FALSE(label->Letters()[0].IsVisible());
  EXPECT_THAT(TakeLog(LogType::Warning), testing::ElementsAre("No font has the character U+9B4F."));

  // The label's text is not set again: the change of fallbacks alone must bring the glyph.
  UseChineseFont();
  EXPECT_TRUE(label->Letters()[0].IsVisible());
  EXPECT_THAT(label->rect->Size(), IsNear(80, 50));
}

TEST_F(TextLayoutTest, ALabelShrinksToFitItsBoxAndDrawsOnlyItsVisibleCharacters) {
  Screen::Resize(200, 100);
  Build(
      R"(<Canvas referenceSize="200 100"><Label name="Word" size="200 100" wrap="false" text="MMMMMMMM" color="white"/></Canvas>)");
  const Ref<Label> label = Get<Label>("Word");
  const Letter last = label->Letters().back();
  EXPECT_LT(last.size, label->FontSize());
  // The box is 200 wide about 0, so its edges lie at -100 and 100, with half a unit to spare.
  EXPECT_LE(last.pen.x + last.Advance(), 100.5f);
  EXPECT_GE(label->Letters().front().pen.x, -100.5f);

  // The lit columns of each half of the screen.
  const auto lit = [] {
    const Picture picture = Screen::Capture();
    std::array<int, 2> columns{};
    for (int x = 0; x < picture.width; ++x) {
      for (int y = 0; y < picture.height; ++y) {
        if (picture.At(x, y)[0] > 128) {
          // The comparison is the index: 1 counts the left half and 0 the right, hence the swapped
          // order of the result.
          ++columns[x < picture.width / 2];
          break;
        }
      }
    }
    return std::pair(columns[1], columns[0]);
  };
  const auto [left, right] = lit();
  EXPECT_TRUE(left > 20 && right > 20) << left << " " << right;
  label->maxVisibleCharacters = 4;
  // Four of the eight letters fill the left half just as before, so hiding the rest moves nothing.
  EXPECT_EQ(lit(), std::pair(left, 0));

  label->SetShrink(false);
  EXPECT_EQ(label->Letters().back().size, label->FontSize());
}

}  // namespace
