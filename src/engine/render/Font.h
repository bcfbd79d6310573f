#pragma once

#include "engine/base/Math.h"
#include "engine/content/Asset.h"
#include "engine/render/Picture.h"
#include "engine/signals/Event.h"

namespace engine {

class Font;

// One character's shape in some font. Lengths are in ems, from the pen on the base line.
struct Glyph {
  const Font* font = nullptr;  // none if no font has the character
  uint32_t index = 0;
  float advance = 0;
  Rect bounds;
};

// A typeface, with the others that are asked in turn for the characters it lacks.
class Font : public Asset {
 public:
  // White pixels, and where their top-left corner lies from the pen (y upwards).
  struct Raster {
    Picture picture;
    glm::ivec2 corner{0};
  };

  // Takes the bytes of a TrueType or OpenType file.
  explicit Font(std::string bytes);
  ~Font() override;

  // The font of every label that names none: the asset "fonts/main" unless another was set.
  static std::shared_ptr<Font> Main();
  static void SetMain(std::shared_ptr<Font> font);
  // Changes whenever laid-out text goes stale. Labels follow it by themselves.
  static int Revision();

  const std::vector<std::shared_ptr<Font>>& Fallbacks() const { return fallbacks; }
  void SetFallbacks(std::vector<std::shared_ptr<Font>> fonts);

  // Looks in this font, then in its fallbacks. A character that none has is logged once.
  Glyph Find(char32_t character) const;
  // Fires as such a character is logged, so that a font which has it can join the fallbacks; the text that
  // asked for it is laid out again once they change.
  static Event<char32_t>& Lacking();
  // Draws a glyph of this font `size` pixels to the em, grown by `spread` pixels all round.
  Raster Rasterize(uint32_t index, float size, float spread) const;
  // Never reused, unlike the address.
  int Id() const { return id; }

 private:
  struct Face;

  Glyph Search(char32_t character) const;

  std::unique_ptr<Face> face;
  std::vector<std::shared_ptr<Font>> fallbacks;
  int id;
};

}  // namespace engine
