/*
 * Builds the game's fonts, each cut down to the characters it is asked for. For each entry of the
 * list, the named character sets are joined into one ordered set, which both names the result in
 * the cache and tells the subsetter what to keep. Because one of the sets is drawn from the other
 * assets, these must be finished before MakeFonts is called.
 */
#include "packer/Fonts.h"

#include "engine/base/Text.h"
#include "engine/crypto/Utf8.h"
#include "packer/Cache.h"
#include "packer/Typefaces.h"

namespace packer {
namespace {

using Characters = std::set<char32_t>;

// Latin letters; dashes, quotes and dots; arrows; infinity; stars; the tick; CJK and full-width punctuation.
constexpr std::pair<char32_t, char32_t> LatinRanges[] = {
    {0x20, 0x7e},     {0xa0, 0x17f},    {0x2010, 0x2026}, {0x2190, 0x2193}, {0x221e, 0x221e},
    {0x2605, 0x2606}, {0x2713, 0x2713}, {0x3000, 0x3011}, {0xff01, 0xff1f}, {0xff5e, 0xff5e},
};

// Both ends of a range belong to it.
Characters Latin() {
  Characters characters;
  for (auto [first, last] : LatinRanges) {
    for (char32_t character = first; character <= last; ++character) characters.insert(character);
  }
  return characters;
}

// Reads the whole JSON text, keys included. ASCII is left out, so a font that needs plain letters
// has to list "latin" as well.
Characters UsedIn(const Items& content) {
  Characters characters;
  for (const Item& item : content) {
    if (item.entry.extension != ".json" || !engine::Utf8::IsValid(item.bytes)) continue;
    for (char32_t character : engine::Utf8::Decode(item.bytes)) {
      if (character > 0x7f) characters.insert(character);
    }
  }
  return characters;
}

Characters Wanted(const XmlSource& source, pugi::xml_node font, const Items& content) {
  Characters characters;
  // Held in a variable because the pieces from Split are views into it.
  const std::string sets = source.Required(font, "characters");
  for (std::string_view set : engine::Split(sets)) {
    if (set == "latin") {
      // Sets may overlap: merge adds just the characters that are not there yet.
      characters.merge(Latin());
    } else if (set == "content") {
      characters.merge(UsedIn(content));
    } else if (set == "chinese") {
      characters.merge(CommonChineseCharacters());
    } else {
      source.Fail(font, fmt::format("unknown character set '{}'", set));
    }
  }
  return characters;
}

}  // namespace

Items MakeFonts(const SourceFile& file, const Items& content, const Cache& cache) {
  const XmlSource source(file, "Fonts");
  const std::string defaultFile = source.Required(source.Root(), "file");
  const double defaultFace = source.Number(source.Root(), "face", 0);

  Items fonts;
  for (pugi::xml_node font : source.Children(source.Root(), "Font")) {
    source.AllowOnly(font, {"path", "characters", "file", "face"});
    const std::string path = source.Required(font, "path");
    // A font may come from a file of its own, for what the main file lacks.
    const std::string installed =
        font.attribute("file") ? std::string(font.attribute("file").value()) : defaultFile;
    // The default face belongs to the default file. With face 2 on the root, an entry without a
    // file uses 2, while one that names its own file starts from 0.
    const int face = static_cast<int>(source.Number(font, "face", font.attribute("file") ? 0 : defaultFace));
    const Characters characters = Wanted(source, font, content);
    // The set is sorted, so equal sets always give the same text whatever order the characters
    // were found in. Edits to the content that bring no new character therefore leave the key as
    // it was.
    const std::string listed = engine::Utf8::Encode(std::u32string(characters.begin(), characters.end()));
    // The key holds the path, which ends up in the entry, and all three arguments of SubsetFont. A
    // new argument would have to join it, or a stale font could be returned.
    Items made = cache.Get({path, installed, std::to_string(face), listed}, [&]() -> Items {
      return {{{kinds::Font, path, ".otf"}, SubsetFont(installed, face, characters)}};
    });
    // The place is set outside the cached part, because an entry can move within the list while
    // its key stays the same.
    fonts.push_back({std::move(made[0].entry), std::move(made[0].bytes), path, source.Place(font)});
  }
  return fonts;
}

}  // namespace packer
