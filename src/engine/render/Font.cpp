/*
 * Reads outline fonts from memory through FreeType, finds the glyph for a character and draws it
 * into pixels. Find relies on Search, which keeps each font's own answers and then asks the
 * fallbacks; Rasterize later takes the index from such an answer, on the same font. A revision
 * shared by all fonts rises whenever the main font or a fallback list is set.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_STROKER_H

#include "engine/Loop.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Clear pixels round a raster, so that filtering never reaches its neighbour in the atlas.
constexpr int margin = 1;
// FreeType counts sizes and stroke radii in 64ths of a pixel: 12.5 pixels are passed as 800.
constexpr float subpixels = 64;

std::shared_ptr<Font> mainFont;
int revision = 0;
int fontsMade = 0;

// Exists for its initializer, which subscribes before main runs or soon after, so that the main
// font is let go at shutdown and not with the other statics.
[[maybe_unused]] const bool hooked = [] {
  Loop::On(Phase::Shutdown).Subscribe(Owner::Forever(), [] { Font::SetMain(nullptr); });
  return true;
}();

// Never closed, since fonts may be freed as late as the end of the process.
FT_Library Library() {
  static const FT_Library library = [] {
    FT_Library opened = nullptr;
    FT_Init_FreeType(&opened);
    return opened;
  }();
  return library;
}

// Replaces the glyph by its outline moved outwards, with round corners.
void Grow(FT_Glyph& glyph, float spread) {
  FT_Stroker stroker = nullptr;
  FT_Stroker_New(Library(), &stroker);
  FT_Stroker_Set(stroker, std::lround(spread * subpixels), FT_STROKER_LINECAP_ROUND,
                 FT_STROKER_LINEJOIN_ROUND, 0);
  // On success FreeType frees the old glyph and stores the new one through the pointer, so the
  // caller still has one glyph to free.
  FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
  FT_Stroker_Done(stroker);
}

Font::Raster ToRaster(const FT_BitmapGlyphRec& glyph) {
  const FT_Bitmap& bitmap = glyph.bitmap;
  // The margin moves the corner one pixel left and up, which keeps the letter itself in place.
  Font::Raster raster{Picture(int(bitmap.width) + 2 * margin, int(bitmap.rows) + 2 * margin),
                      {glyph.left - margin, glyph.top + margin}};
  for (int y = 0; y < int(bitmap.rows); ++y) {
    for (int x = 0; x < int(bitmap.width); ++x) {
      // Coverage goes into all channels alike, which makes white premultiplied by its alpha. Rows
      // are found by pitch, as they may be longer than the width.
      raster.picture.At(x + margin, y + margin).fill(bitmap.buffer[y * bitmap.pitch + x]);
    }
  }
  return raster;
}

}  // namespace

struct Font::Face {
  ~Face() { FT_Done_Face(handle); }

  // FreeType reads from these bytes without copying them, so they must outlive the handle. The
  // destructor's body closes it before the members go.
  std::string bytes;
  FT_Face handle = nullptr;
  // An entry whose font is null records that this font lacks the character.
  std::unordered_map<char32_t, Glyph> glyphs;
  std::unordered_set<char32_t> reported;
};

Font::Font(std::string bytes) : face(std::make_unique<Face>()), id(++fontsMade) {
  // Moved to their final place before their address is taken, since moving a short string changes
  // where its characters lie.
  face->bytes = std::move(bytes);
  const auto* data = reinterpret_cast<const FT_Byte*>(face->bytes.data());
  if (FT_New_Memory_Face(Library(), data, FT_Long(face->bytes.size()), 0, &face->handle) != 0 ||
      !FT_IS_SCALABLE(face->handle)) {
    throw Error("These bytes are not an outline font.");
  }
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Main() {
  if (!mainFont) {
    // Looked up on the first call, and again on later ones for as long as there is no main font.
    mainFont = Assets::Find<Font>("fonts/main");
    // What the main font lacks comes from here, unless a language puts its own font in front.
    if (mainFont && mainFont->fallbacks.empty()) mainFont->SetFallbacks({Assets::Find<Font>("fonts/latin")});
  }
  return mainFont;
}

void Font::SetMain(std::shared_ptr<Font> font) {
  mainFont = std::move(font);
  ++revision;
}

int Font::Revision() { return revision; }

Event<char32_t>& Font::Lacking() {
  static Event<char32_t> lacking;
  return lacking;
}

void Font::SetFallbacks(std::vector<std::shared_ptr<Font>> fonts) {
  fallbacks = std::move(fonts);
  // Search calls through each fallback unchecked, so nulls may not stay.
  std::erase(fallbacks, nullptr);
  ++revision;
}

Glyph Font::Find(char32_t character) const {
  const Glyph glyph = Search(character);
  // Marked as reported before the event fires, so a handler that asks for the character again sets
  // off no second round. The glyph returned now stays empty even if the handler adds a font.
  if (!glyph.font && face->reported.insert(character).second) {
    Log::Warning(fmt::format("No font has the character U+{:04X}.", uint32_t(character)));
    Lacking().FireProtected(character);
  }
  return glyph;
}

// Only the font's own result is kept; fallbacks are asked anew each time, so a changed list takes
// effect at once.
Glyph Font::Search(char32_t character) const {
  const auto [entry, isNew] = face->glyphs.try_emplace(character);
  Glyph& own = entry->second;
  if (isNew) {
    const uint32_t index = FT_Get_Char_Index(face->handle, character);
    // Index 0 is the missing glyph. Unscaled metrics are in font units: at 2048 to the em, an
    // advance of 1024 becomes 0.5.
    if (index != 0 && FT_Load_Glyph(face->handle, index, FT_LOAD_NO_SCALE) == 0) {
      const FT_Glyph_Metrics& metrics = face->handle->glyph->metrics;
      const float em = face->handle->units_per_EM;
      const Vec2 corner(metrics.horiBearingX, metrics.horiBearingY - metrics.height);
      own = {this,
             index,
             float(metrics.horiAdvance) / em,
             {corner / em, (corner + Vec2(metrics.width, metrics.height)) / em}};
    }
  }
  if (own.font) return own;

  for (const auto& fallback : fallbacks) {
    if (const Glyph glyph = fallback->Search(character); glyph.font) return glyph;
  }
  return {};
}

Font::Raster Font::Rasterize(uint32_t index, float size, float spread) const {
  FT_Glyph glyph = nullptr;
  // With no resolution given FreeType assumes 72 dpi, where a point is a pixel.
  FT_Set_Char_Size(face->handle, 0, std::lround(size * subpixels), 0, 0);
  // Without hinting the shape keeps to the metrics in ems, and refusing embedded bitmaps leaves an
  // outline for Grow to work on.
  if (FT_Load_Glyph(face->handle, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      FT_Get_Glyph(face->handle->glyph, &glyph) != 0) {
    return {Picture(1, 1)};
  }
  if (spread > 0) Grow(glyph, spread);

  Raster raster{Picture(1, 1)};
  // The bitmap takes the outline's place on success; on failure the outline remains. Either way
  // one glyph is left to free below.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
    raster = ToRaster(*reinterpret_cast<FT_BitmapGlyph>(glyph));
  }
  FT_Done_Glyph(glyph);
  return raster;
}

}  // namespace engine
