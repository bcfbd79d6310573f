/*
 * Shapes, breaks and places a text in its rectangle, and draws the letters that may be seen. The
 * results are cached in stages: shapedSize for the shaping, placedIn for the placing, and two
 * natural sizes for layout. A change of settings or of the font revision drops them, and LaidOut
 * rebuilds what is needed on demand. Measuring and placing share one TextLayout, so measuring
 * invalidates the placement.
 */
#include "engine/ui/Label.h"

#include "engine/FrameRecorder.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {

// Text shrinks in steps, down to a fraction of its size.
constexpr float shrinkStep = 0.95f;
constexpr float smallestShrink = 0.4f;

}  // namespace

ENGINE_COMPONENT(Label);

Label::Label() { touchable = false; }

void Label::Fields(Archive& a) {
  Graphic::Fields(a);
  a("text", settings.text);
  a("font", settings.font);
  a("fontSize", settings.style.size);
  a("lineHeight", settings.style.lineHeight);
  a("bold", settings.style.bold);
  a("richText", settings.style.tags);
  a("align", settings.align);
  a("wrap", settings.wrap);
  a("shrink", settings.shrink);
  a("color", color);
  a("outline", outline);
  a("outlineColor", outlineColor);
  a("maxVisibleCharacters", maxVisibleCharacters);
  a("visibleInUtf16", visibleInUtf16);
}

void Label::OnFieldsChanged() {
  // Colour, outline and the visible count are not in settings, so changing them costs no new
  // layout.
  if (settings == applied && fontRevision == Font::Revision()) return;
  applied = settings;
  fontRevision = Font::Revision();
  // Differs from a real font size, so the next Shape cannot skip its work.
  shapedSize = 0;
  placedIn.reset();
  naturalWidth.reset();
  naturalBox.reset();
  rect->ContentChanged();
}

void Label::OnEnable() { Label::OnFieldsChanged(); }

void Label::SetText(std::string_view text) { Set(settings.text, text); }
void Label::SetFontSize(float size) { Set(settings.style.size, size); }
void Label::SetFont(std::shared_ptr<Font> font) { Set(settings.font, font); }
void Label::SetAlign(Align align) { Set(settings.align, align); }
void Label::SetWrap(bool wrap) { Set(settings.wrap, wrap); }
void Label::SetShrink(bool shrink) { Set(settings.shrink, shrink); }
void Label::SetRichText(bool obeyTags) { Set(settings.style.tags, obeyTags); }

void Label::SetScroll(Vec2 offset) {
  // Scrolling only moves the placed text, so its natural sizes stay valid.
  if (std::exchange(scroll, offset) != offset) placedIn.reset();
}

void Label::Shape(float size) {
  // Cleared even when the size is the same, because the callers go on to break the lines anew,
  // which spoils the old placement.
  placedIn.reset();
  if (std::exchange(shapedSize, size) == size) return;
  TextStyle style = settings.style;
  style.size = size;
  layout.Shape(settings.text, (settings.font ? settings.font : Font::Main()).get(), style);
}

float Label::NaturalWidth() {
  Label::OnFieldsChanged();
  if (!naturalWidth) {
    Shape(FontSize());
    naturalWidth = layout.Break(TextLayout::unlimited).x;
  }
  return *naturalWidth;
}

float Label::NaturalHeight(float width) {
  Label::OnFieldsChanged();
  // Only the height for the last width is kept, so asking with another width measures again.
  if (!naturalBox || naturalBox->x != width) {
    Shape(FontSize());
    naturalBox = Vec2(width, layout.Break(WrapWidth(width)).y);
  }
  return naturalBox->y;
}

bool Label::BreaksWithin(Vec2 room, float size) {
  Shape(size);
  // The leading above the first line and below the last may stick out.
  const Vec2 needed = layout.Break(WrapWidth(room.x)) - Vec2(0, size * (settings.style.lineHeight - 1));
  // Half a unit of tolerance keeps rounding from shrinking a text that fits.
  return needed.x <= room.x + 0.5f && needed.y <= room.y + 0.5f;
}

TextLayout& Label::LaidOut() {
  if (fontRevision != Font::Revision()) Label::OnFieldsChanged();
  const Rect box = rect->LocalRect();
  if (placedIn == box) return layout;

  const FrameRecorder::Scope scope("lay out a text");
  // Starts from the full size each time, so shrunken text grows back when there is more room.
  float size = FontSize();
  // From size 40, shrinking stops after at most 18 steps, at about 15.9, the first size not above
  // 16. The text is then placed even if it still does not fit.
  while (!BreaksWithin(box.Size(), size) && settings.shrink && size > FontSize() * smallestShrink)
    size *= shrinkStep;
  layout.Place({box.min + scroll, box.max + scroll}, Fractions(settings.align));
  // Set after the loop, because Shape clears it.
  placedIn = box;
  OnLaidOut();
  return layout;
}

void Label::ForceLayout() {
  placedIn.reset();
  LaidOut();
}

void Label::Draw(Painter& painter) {
  const float scale = painter.Scale();
  // Resizing means that the scale moved by more than a thousandth since the frame just before. A
  // label not drawn in that frame has nothing to compare with.
  const bool resizing = drawnFrame == Time::FrameCount() - 1 && std::abs(scale - drawnScale) > scale * 1e-3f;
  drawnScale = scale;
  drawnFrame = Time::FrameCount();

  const std::span<Letter> letters = Letters();
  // The whole text is laid out and only its first letters are drawn, so revealing more does not
  // shift the lines.
  painter.DrawText(letters.first(VisibleLetters()), {color, outlineColor, outline, resizing});
}

int Label::VisibleLetters() {
  const int count = int(Letters().size());
  if (!visibleInUtf16) return std::clamp(maxVisibleCharacters, 0, count);
  int units = 0;
  int shown = 0;
  for (const Letter& letter : Letters()) {
    // A character above 0xFFFF takes two UTF-16 units and is never shown by half: after one plain
    // letter, a limit of 2 leaves it out and a limit of 3 shows it.
    units += letter.character > 0xFFFF ? 2 : 1;
    if (units > maxVisibleCharacters) break;
    ++shown;
  }
  return shown;
}

}  // namespace engine
