/*
 * Uses HarfBuzz to fetch an emoji's PNG picture from a colour font and to cut a font down to given
 * characters, and iconv to list the Chinese characters of GB 2312. The three functions can be
 * called in any order; the two that read fonts share the helpers for opening a face and copying
 * out its bytes.
 */
#include "packer/Typefaces.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <iconv.h>

#include "packer/Handle.h"

namespace packer {
namespace {

constexpr const char* EmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

using Blob = Handle<hb_blob_t, hb_blob_destroy>;
using Face = Handle<hb_face_t, hb_face_destroy>;

Face OpenFace(const std::string& file, int face) {
  const Blob blob(hb_blob_create_from_file_or_fail(file.c_str()));
  if (!blob) throw std::runtime_error(fmt::format("{} is missing: run scripts/setup", file));
  // The face keeps its own reference to the blob, so the local handle may let go.
  return Face(hb_face_create(blob.get(), face));
}

std::string BytesOf(const Blob& blob) {
  unsigned size = 0;
  const char* data = hb_blob_get_data(blob.get(), &size);
  // Copies the bytes, which may vanish with the blob, and avoids building a string from a null
  // pointer when it is empty.
  return size == 0 ? std::string() : std::string(data, size);
}

}  // namespace

std::optional<std::string> EmojiPicture(std::string_view emoji) {
  // Opened on the first call and kept for later ones; if opening throws, the next call tries
  // again.
  static const Face face = OpenFace(EmojiFont, 0);
  const Handle<hb_font_t, hb_font_destroy> font(hb_font_create(face.get()));
  const Handle<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
  hb_buffer_add_utf8(buffer.get(), emoji.data(), static_cast<int>(emoji.size()), 0, -1);
  hb_buffer_guess_segment_properties(buffer.get());
  // Drops invisible characters such as variation selectors, which would otherwise count as glyphs
  // below.
  hb_buffer_set_flags(buffer.get(), HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
  hb_shape(font.get(), buffer.get(), nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
  // A sequence has a picture only if the font joins it into one glyph; glyph 0 stands for a
  // character the font lacks.
  if (count != 1 || glyphs[0].codepoint == 0) return std::nullopt;
  std::string picture = BytesOf(Blob(hb_ot_color_glyph_reference_png(font.get(), glyphs[0].codepoint)));
  if (picture.empty()) return std::nullopt;
  return picture;
}

std::string SubsetFont(const std::string& file, int face, const std::set<char32_t>& characters) {
  const Handle<hb_subset_input_t, hb_subset_input_destroy> input(hb_subset_input_create_or_fail());
  for (char32_t character : characters) hb_set_add(hb_subset_input_unicode_set(input.get()), character);
  // Labels do no shaping, so the glyphs that only shaping reaches would be dead weight.
  hb_set_clear(hb_subset_input_set(input.get(), HB_SUBSET_SETS_LAYOUT_FEATURE_TAG));
  hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NO_HINTING | HB_SUBSET_FLAGS_DESUBROUTINIZE);

  // The temporary source face lives until the end of this statement, long enough for the
  // subsetting.
  const Face subset(hb_subset_or_fail(OpenFace(file, face).get(), input.get()));
  if (!subset) throw std::runtime_error(fmt::format("face {} of {} cannot be subsetted", face, file));
  return BytesOf(Blob(hb_face_reference_blob(subset.get())));
}

std::set<char32_t> CommonChineseCharacters() {
  const iconv_t converter = iconv_open("WCHAR_T", "GB2312");
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("this system cannot read GB 2312");
  std::set<char32_t> characters;
  // These rows and cells span the standard's Chinese characters, from b0 a1, which gives U+554A.
  for (int row = 0xb0; row <= 0xf7; ++row) {
    for (int cell = 0xa1; cell <= 0xfe; ++cell) {
      std::array code = {static_cast<char>(row), static_cast<char>(cell)};
      wchar_t character = 0;
      char* in = code.data();
      char* out = reinterpret_cast<char*>(&character);
      size_t inLeft = code.size();
      size_t outLeft = sizeof character;
      // Unassigned codes, such as those at the end of row d7, make iconv report an error and are
      // skipped.
      if (iconv(converter, &in, &inLeft, &out, &outLeft) == 0) characters.insert(character);
    }
  }
  iconv_close(converter);
  return characters;
}

}  // namespace packer
