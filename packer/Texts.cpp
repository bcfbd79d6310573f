/*
 * Merges translated texts from XML files into one map and writes it out as JSON tables, a full and
 * a partial one for each language. Add refuses a key that any earlier file defined, and Tables
 * reads whatever has been gathered, so it belongs after the last Add.
 */
#include "packer/Texts.h"

namespace packer {
namespace {

// The names between double square brackets.
std::set<std::string> Placeholders(const std::string& text) {
  std::set<std::string> names;
  for (size_t start = text.find("[["); start != text.npos; start = text.find("[[", start + 2)) {
    // Without closing brackets, the rest of the text counts as the name. Being a set, the result
    // ignores order and repetition, so translations may rearrange their placeholders.
    names.insert(text.substr(start + 2, text.find("]]", start) - start - 2));
  }
  return names;
}

}  // namespace

void Texts::Add(const SourceFile& file) {
  const XmlSource source(file, "Texts");
  source.AllowOnly(source.Root(), {"partial"});
  for (pugi::xml_node element : source.Children(source.Root(), "Text")) {
    source.AllowOnly(element, {"key", "en", "zh", "partial"});
    Text text;
    // The element's own attribute wins over the root's, and without either the text is not
    // partial.
    text.isPartial = element.attribute("partial").as_bool(source.Root().attribute("partial").as_bool());
    text.place = source.Place(element);
    for (size_t language = 0; language < Languages.size(); ++language) {
      text.values[language] = source.Required(element, Languages[language]);
      // Each language is compared with the first; the first passes against itself.
      if (Placeholders(text.values[language]) != Placeholders(text.values[0])) {
        source.Fail(element, "the languages have different placeholders");
      }
    }
    // An existing entry is left untouched, so its place can be named in the message.
    const auto [first, isNew] = texts.emplace(source.Required(element, "key"), std::move(text));
    if (!isNew)
      source.Fail(element, fmt::format("'{}' is already defined at {}", first->first, first->second.place));
  }
}

Items Texts::Tables() const {
  Items tables;
  for (size_t language = 0; language < Languages.size(); ++language) {
    tables.push_back(Table(language, false));
    tables.push_back(Table(language, true));
  }
  return tables;
}

Item Texts::Table(size_t language, bool partial) const {
  auto pairs = nlohmann::ordered_json::array();
  for (const auto& [key, text] : texts) {
    // The full table takes every text, partial ones included.
    if (text.isPartial || !partial) pairs.push_back({{"k", key}, {"v", text.values[language]}});
  }
  const nlohmann::ordered_json table = {{"LanguageCode", Languages[language]},
                                        {"KeyValueList", std::move(pairs)}};
  const std::string path =
      fmt::format("{}Translation-{}", partial ? "PartialTranslations/Partial" : "", Languages[language]);
  return {{kinds::Translation, path, ".json"},
          table.dump(),
          (partial ? "settings/" : "catalogues/") + path,
          "content/texts"};
}

}  // namespace packer
