/*
 * Reads and writes dotted versions, with Parse turning an empty result of TryParse into an
 * exception.
 */
#include "engine/crypto/Version.h"

namespace engine {

std::optional<Version> Version::TryParse(std::string_view text) {
  Version version;
  const char* next = text.data();
  const char* const end = next + text.size();
  for (int* part : {&version.major, &version.minor, &version.build, &version.revision}) {
    const auto [rest, error] = std::from_chars(next, end, *part);
    // from_chars accepts a minus sign, and -1 would pass for a part left out.
    if (error != std::errc() || *next == '-') return std::nullopt;
    // 1.25 ends here at minor, with build and revision still -1; a lone 1 is refused.
    if (rest == end) return part == &version.major ? std::nullopt : std::optional(version);
    if (*rest != '.') return std::nullopt;
    next = rest + 1;
  }
  // Reached when a dot follows the fourth number.
  return std::nullopt;
}

Version Version::Parse(std::string_view text) {
  if (const std::optional<Version> version = TryParse(text)) return *version;
  throw std::invalid_argument(fmt::format("\"{}\" is not a version", text));
}

std::string Version::ToString() const {
  std::string text = fmt::format("{}.{}", major, minor);
  if (build >= 0) text += fmt::format(".{}", build);
  if (revision >= 0) text += fmt::format(".{}", revision);
  return text;
}

}  // namespace engine
