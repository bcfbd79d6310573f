#pragma once

#include "engine/render/TextLayout.h"
#include "engine/ui/Widget.h"

namespace engine {

// Text in a rectangle. It wraps at the rectangle's width, and shrinks if it still does not fit.
// The text is laid out only when it is drawn or measured. For the language's font, see Font::Main.
class Label : public Graphic, public Measured {
 public:
  Label();

  void Fields(Archive& a) override;
  void OnFieldsChanged() override;
  void Draw(Painter& painter) override;
  // The size of the text at its full font size: on unbroken lines, and when wrapped at a width.
  float NaturalWidth() override;
  float NaturalHeight(float width) override;

  const std::string& Text() const { return settings.text; }
  void SetText(std::string_view text);
  float FontSize() const { return settings.style.size; }
  void SetFontSize(float size);
  void SetFont(std::shared_ptr<Font> font);
  void SetAlign(Align align);
  void SetWrap(bool wrap);
  void SetShrink(bool shrink);
  // Turn tags off for whatever a player wrote.
  void SetRichText(bool obeyTags);

  // Moves the text within the rectangle.
  Vec2 Scroll() const { return scroll; }
  void SetScroll(Vec2 offset);

  // The text as it is drawn, tags left out. Changes to its letters last until the next layout.
  TextLayout& LaidOut();
  std::span<Letter> Letters() { return LaidOut().Letters(); }
  int CharacterCount() { return int(Letters().size()); }
  // Lays out afresh, now.
  void ForceLayout();

  float outline = 0;  // its width, in canvas units
  Color outlineColor{0, 0, 0, 1};
  int maxVisibleCharacters = std::numeric_limits<int>::max();
  // Counts the limit in UTF-16 units, as text typed out by the length of its UTF-16 form expects: a
  // character beyond the basic plane takes two.
  bool visibleInUtf16 = false;
  // How many letters the limit lets through.
  int VisibleLetters();

 protected:
  void OnEnable() override;
  // The letters are in their plain places: the moment to bend them.
  virtual void OnLaidOut() {}

 private:
  struct Settings {
    bool operator==(const Settings&) const = default;

    std::string text;
    std::shared_ptr<Font> font;
    TextStyle style;
    Align align = Align::Center;
    bool wrap = true;
    bool shrink = true;
  };

  void Set(auto& setting, const auto& value) {
    setting = value;
    Label::OnFieldsChanged();
  }
  void Shape(float size);
  float WrapWidth(float width) const { return settings.wrap ? width : TextLayout::unlimited; }
  bool BreaksWithin(Vec2 room, float size);

  Settings settings;
  Settings applied;
  Vec2 scroll{0};
  TextLayout layout;
  // What the layout holds.
  float shapedSize = 0;
  int fontRevision = 0;
  std::optional<Rect> placedIn;
  // The last measurements: the width of unbroken lines, and a width with its height.
  std::optional<float> naturalWidth;
  std::optional<Vec2> naturalBox;

  float drawnScale = 0;
  int drawnFrame = -1;
};

}  // namespace engine
