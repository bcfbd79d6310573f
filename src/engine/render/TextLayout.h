#pragma once

#include "engine/render/Font.h"
#include "engine/render/Geometry.h"

namespace engine {

// One character of laid-out text. Code may move the corners and change the colour.
struct Letter {
  enum Corner { BottomLeft, TopLeft, TopRight, BottomRight };

  // False for spaces, line breaks and characters that no font has.
  bool IsVisible() const { return glyph.bounds.Size().x > 0; }
  float Advance() const { return glyph.advance * size; }

  char32_t character = 0;
  Corners corners{};
  Vec2 pen{0};                 // where the character starts, on its base line
  std::optional<Color> color;  // from a tag; otherwise the label's
  float alpha = 1;
  float size = 0;
  bool bold = false;
  Glyph glyph;
};

struct TextStyle {
  bool operator==(const TextStyle&) const = default;

  float size = 40;
  float lineHeight = 1.25f;  // in ems
  bool tags = true;          // whether <b>, <color=…> and <size=…> are obeyed or shown
  bool bold = false;
};

// Turns UTF-8 text into letters on lines: Shape once, then Break and Place for each box.
class TextLayout {
 public:
  static constexpr float unlimited = std::numeric_limits<float>::infinity();

  void Shape(std::string_view text, const Font* font, const TextStyle& style);
  // Breaks lines at `width` and returns the size of the block.
  Vec2 Break(float width);
  // Puts the lines into a box. An alignment of (0, 1) is top left.
  void Place(const Rect& box, Vec2 alignment);

  std::span<Letter> Letters() { return letters; }
  int LineCount() const { return int(lines.size()); }
  // The base-line point before a letter; the letter count stands for the end of the text.
  Vec2 CaretPosition(size_t index) const;
  size_t CaretNearest(Vec2 point) const;

 private:
  struct Line {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;  // without trailing spaces
    float size = 0;   // of its largest letter
    Vec2 origin{0};
  };

  size_t LineEnd(size_t begin, float width) const;
  Line MeasureLine(size_t begin, size_t end) const;
  Vec2 CaretOn(const Line& line, size_t index) const;

  std::vector<Letter> letters;
  std::vector<Line> lines;
  TextStyle style;
  float height = 0;
};

}  // namespace engine
