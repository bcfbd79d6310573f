/*
 * Turns text into enum values, integers and plain text. ParseDeclaredValue backs the ToEnum
 * template: it tries a number first, then names through CombineNames, and accepts the result only
 * when the enum declares it.
 */
#include "core/extensions/JoxStringExtensions.h"

#include "engine/base/Text.h"

namespace quimbrell {
namespace {

// The ampersand comes after the other entities, so that an encoded entity is decoded only once.
constexpr std::pair<std::string_view, std::string_view> encodings[] = {
    {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}, {"\\n", "\n"},
};

std::optional<int> CombineNames(std::string_view text, const engine::EnumTable& names) {
  const std::size_t comma = text.find(',');
  const std::string_view name = engine::Trim(text.substr(0, comma));
  const auto entry = std::ranges::find_if(names.entries, [name](const auto& declared) {
    return engine::EqualsIgnoringCase(declared.name, name);
  });
  if (entry == names.entries.end()) return std::nullopt;
  // This check must precede the recursion: without a comma, npos + 1 wraps to 0 and the same text
  // would be parsed forever.
  if (comma == text.npos) return entry->value;

  const std::optional<int> rest = CombineNames(text.substr(comma + 1), names);
  // With Red = 1 and Blue = 4, "Red, Blue" combines to 5, which ParseDeclaredValue lets through
  // only if 5 is itself declared.
  return rest ? std::optional(entry->value | *rest) : std::nullopt;
}

}  // namespace

std::optional<int> detail::ParseDeclaredValue(std::string_view text, const engine::EnumTable& names) {
  std::optional<int> value = engine::ParseNumber<int>(text);
  if (!value) value = CombineNames(text, names);
  return value && names.Find(*value) ? value : std::nullopt;
}

int ParseOrDefault(std::string_view text, int fallback) {
  return engine::ParseNumber<int>(text).value_or(fallback);
}

std::string ConvertEncodedStringToNormal(std::string text) {
  // Each encoded form begins with one of these two characters, so other text needs no passes.
  if (text.find_first_of("&\\") == text.npos) return text;
  for (const auto& [encoded, plain] : encodings) text = engine::ReplaceAll(std::move(text), encoded, plain);
  return text;
}

}  // namespace quimbrell
