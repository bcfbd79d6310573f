/*
 * Turns tagged UTF-8 text into styled letters, cuts them into lines and gives each letter its
 * place in a box. Shape takes the tags off the text and fills the letters. Break divides these
 * into adjoining lines and stores the block's height, which Place needs to align it. Shape clears
 * the lines, so Break and Place must run again before the caret lookups, which read what Place
 * sets.
 */
#include "engine/render/TextLayout.h"

#include <utf8cpp/utf8.h>

#include "engine/crypto/Utf8.h"

namespace engine {
namespace {

// The part of the em above the base line. It centres ideographs and capitals alike.
constexpr float ascent = 0.88f;
// Lets text fit the width that was measured for it, whatever the rounding.
constexpr float slack = 0.01f;

constexpr std::u32string_view neverFirst = U"，。、；：？！）》」』】〉”’…—·～％,.;:?!)]}%";
constexpr std::u32string_view neverLast = U"（《「『【〈“‘([{￥";

constexpr std::pair<std::string_view, uint32_t> colorNames[] = {
    {"black", 0x000000}, {"white", 0xffffff},  {"red", 0xff0000},     {"green", 0x00a000},
    {"blue", 0x0000ff},  {"yellow", 0xffff00}, {"orange", 0xffa500},  {"purple", 0xa020f0},
    {"cyan", 0x00ffff},  {"grey", 0x808080},   {"magenta", 0xff00ff}, {"brown", 0xa52a2a}};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\u3000'; }

// Scripts written without spaces, where a line may end after any character.
bool IsIdeographic(char32_t c) {
  return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef) ||
         c >= 0x1f000;
}

bool CanBreakBetween(char32_t before, char32_t after) {
  // Spaces stay at the end of the line they follow: in "ab cd" the only break is before the c.
  if (IsSpace(after)) return false;
  if (IsSpace(before)) return true;
  if (neverFirst.find(after) != std::u32string_view::npos) return false;
  if (neverLast.find(before) != std::u32string_view::npos) return false;
  return before == U'-' || IsIdeographic(before) || IsIdeographic(after);
}

Color FromRgba(uint32_t rgba) {
  return {float(rgba >> 24) / 255, float(rgba >> 16 & 255) / 255, float(rgba >> 8 & 255) / 255,
          float(rgba & 255) / 255};
}

std::optional<Color> ParseTagColor(std::string_view text) {
  for (const auto& [name, rgb] : colorNames) {
    if (name == text) return FromRgba(rgb << 8 | 255);
  }
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return {};
  uint32_t value = 0;
  if (std::from_chars(text.begin() + 1, text.end(), value, 16).ptr != text.end()) return {};
  // Six digits get full alpha: #ff0000 becomes 0xff0000ff. Eight carry their own.
  return FromRgba(text.size() == 7 ? value << 8 | 255 : value);
}

// The tags that are open at some point of a text.
class OpenTags {
 public:
  explicit OpenTags(const TextStyle& style) : style(style) {}

  // Takes a tag off the front of the text. Whatever is not a known tag stays, to be shown.
  bool Consume(std::string_view& text) {
    if (!style.tags || !text.starts_with('<')) return false;
    const size_t close = text.find('>');
    if (close == std::string_view::npos || !Obey(text.substr(1, close - 1))) return false;
    text.remove_prefix(close + 1);
    return true;
  }

  Letter Styled(char32_t character) const {
    return {.character = character,
            .color = colors.empty() ? std::nullopt : std::optional(colors.back()),
            .size = sizes.empty() ? style.size : sizes.back(),
            .bold = style.bold || bold};
  }

 private:
  bool Obey(std::string_view tag) {
    if (tag.starts_with("color=")) return OpenColor(tag.substr(6));
    if (tag.starts_with("size=")) return OpenSize(tag.substr(5));
    if (tag == "/color") return Close(colors);
    if (tag == "/size") return Close(sizes);
    if (tag != "b" && tag != "/b") return false;
    bold = tag == "b";
    return true;
  }

  bool OpenColor(std::string_view value) {
    const std::optional<Color> color = ParseTagColor(value);
    if (color) colors.push_back(*color);
    return color.has_value();
  }

  bool OpenSize(std::string_view value) {
    float size = 0;
    std::from_chars(value.begin(), value.end(), size);
    // The negation also turns away NaN, which from_chars can read. Text without a number leaves 0.
    if (!(size > 0 && size <= 1000)) return false;
    // A percentage is of the style's size, not the enclosing tag's: 50% of 40 is 20.
    sizes.push_back(value.ends_with('%') ? style.size * size / 100 : size);
    return true;
  }

  // A closing tag with nothing open is still taken off the text, not shown.
  static bool Close(auto& stack) {
    if (!stack.empty()) stack.pop_back();
    return true;
  }

  const TextStyle& style;
  std::vector<Color> colors;
  std::vector<float> sizes;
  bool bold = false;
};

}  // namespace

void TextLayout::Shape(std::string_view text, const Font* font, const TextStyle& newStyle) {
  style = newStyle;
  letters.clear();
  lines.clear();

  std::string repaired;
  // The decoder below does not check its input, so this comes first. `repaired` holds the bytes
  // that `text` then views, and must outlive the loop.
  if (!Utf8::IsValid(text)) text = repaired = Utf8::Repair(text);

  OpenTags tags(style);
  while (!text.empty()) {
    if (tags.Consume(text)) continue;
    auto next = text.begin();
    Letter& letter = letters.emplace_back(tags.Styled(utf8::unchecked::next(next)));
    text = {next, text.end()};
    if (font && letter.character >= U' ') letter.glyph = font->Find(letter.character);
  }
}

Vec2 TextLayout::Break(float width) {
  lines.clear();
  for (size_t begin = 0; begin < letters.size(); begin = lines.back().end) {
    lines.push_back(MeasureLine(begin, LineEnd(begin, width)));
  }
  // Empty text, or a final line break, gets an empty line of the style's size, where the caret can
  // stand.
  if (letters.empty() || letters.back().character == U'\n') {
    lines.push_back(MeasureLine(letters.size(), letters.size()));
  }

  Vec2 size(0);
  for (const Line& line : lines) size = {std::max(size.x, line.width), size.y + line.size * style.lineHeight};
  height = size.y;
  return size;
}

// With letters 30 wide and a width of 100, "ab cd" passes the edge at the c, at 120, and ends at
// the break before it, index 3. "abcd" has no break and is cut at index 3, before the d.
size_t TextLayout::LineEnd(size_t begin, float width) const {
  size_t lastBreak = begin;
  float x = 0;
  for (size_t i = begin; i < letters.size(); ++i) {
    const char32_t character = letters[i].character;
    if (character == U'\n') return i + 1;
    x += letters[i].Advance();
    // The first letter stays however wide it is, so each line takes at least one and Break moves
    // on.
    if (i == begin || width == unlimited) continue;
    if (CanBreakBetween(letters[i - 1].character, character)) lastBreak = i;
    // A word that is wider than the line is cut where it overflows.
    if (x > width + slack && !IsSpace(character)) return lastBreak > begin ? lastBreak : i;
  }
  return letters.size();
}

TextLayout::Line TextLayout::MeasureLine(size_t begin, size_t end) const {
  Line line{.begin = begin, .end = end, .size = begin == end ? style.size : 0};
  float x = 0;
  for (size_t i = begin; i < end; ++i) {
    x += letters[i].Advance();
    if (!IsSpace(letters[i].character)) line.width = x;
    line.size = std::max(line.size, letters[i].size);
  }
  return line;
}

void TextLayout::Place(const Rect& box, Vec2 alignment) {
  // y grows upward. A block of 100 in a box of 200 starts 50 below the top at an alignment of 0.5.
  float top = box.max.y - (box.Size().y - height) * (1 - alignment.y);
  for (Line& line : lines) {
    // Half of the spacing beyond one em goes above: at size 40 and line height 1.25 the base line
    // lies 40 * (0.88 + 0.125) = 40.2 below the line's top.
    line.origin = {box.min.x + (box.Size().x - line.width) * alignment.x,
                   top - line.size * (ascent + (style.lineHeight - 1) / 2)};
    top -= line.size * style.lineHeight;

    Vec2 pen = line.origin;
    for (Letter& letter : Letters().subspan(line.begin, line.end - line.begin)) {
      letter.pen = pen;
      letter.corners = CornersOf(
          {pen + letter.glyph.bounds.min * letter.size, pen + letter.glyph.bounds.max * letter.size});
      letter.alpha = 1;
      pen.x += letter.Advance();
    }
  }
}

Vec2 TextLayout::CaretOn(const Line& line, size_t index) const {
  // The letter before, if any, is on the line above.
  if (index == line.begin) return line.origin;
  return letters[index - 1].pen + Vec2(letters[index - 1].Advance(), 0);
}

Vec2 TextLayout::CaretPosition(size_t index) const {
  for (const Line& line : lines) {
    // An index at a line's end is the start of the next line, so only the last line offers its
    // end.
    if (index < line.end) return CaretOn(line, index);
  }
  return lines.empty() ? Vec2(0) : CaretOn(lines.back(), letters.size());
}

size_t TextLayout::CaretNearest(Vec2 point) const {
  if (lines.empty()) return 0;
  const auto line = std::ranges::min_element(lines, {}, [&](const Line& each) {
    return std::abs(each.origin.y + each.size * (ascent - 0.5f) - point.y);
  });
  // Another line's end is the next line's start, so here the caret stops before the last letter,
  // such as a space or line break.
  const size_t last = line + 1 == lines.end() ? line->end : line->end - 1;
  size_t index = line->begin;
  while (index < last && letters[index].pen.x + letters[index].Advance() / 2 < point.x) ++index;
  return index;
}

}  // namespace engine
