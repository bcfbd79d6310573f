/*
 * Trims, splits, replaces, compares, parses and formats text. Trim and Split return views into the
 * caller's text, which must outlive them, while the functions that change or format text return
 * new strings.
 */
#include "engine/base/Text.h"

namespace engine {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

template <class T>
std::string Shortest(T value) {
  char digits[400];  // the longest double, written out, has 327 characters
  return {digits, std::to_chars(digits, std::end(digits), value, std::chars_format::fixed).ptr};
}

}  // namespace

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(whitespace);
  // Text of white space alone gives an empty view.
  return first == text.npos ? text.substr(0, 0)
                            : text.substr(first, text.find_last_not_of(whitespace) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0; start < text.size();) {
    // Each character of separators splits by itself. The last piece ends at the text's size, which
    // puts start past it and ends the loop.
    const auto end = std::min(text.find_first_of(separators, start), text.size());
    if (const auto piece = Trim(text.substr(start, end - start)); !piece.empty()) pieces.push_back(piece);
    start = end + 1;
  }
  return pieces;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty pattern is found at every position, so the loop below would never finish.
  if (from.empty()) return text;
  // The search resumes after the inserted text, so replacing "a" with "aa" doubles each letter
  // once and ends.
  for (auto at = text.find(from); at != text.npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string ToLower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), Lower);
  return lower;
}

std::string ToUpper(std::string_view text) {
  std::string upper(text);
  std::ranges::transform(upper, upper.begin(), Upper);
  return upper;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Folds case as it compares, without building lowered copies.
  return std::ranges::equal(a, b, {}, Lower, Lower);
}

std::optional<bool> ParseBool(std::string_view text) {
  if (EqualsIgnoringCase(Trim(text), "true")) return true;
  if (EqualsIgnoringCase(Trim(text), "false")) return false;
  return std::nullopt;
}

// Kept apart from the double version because a float's shortest digits differ: 0.1f gives 0.1, but
// widened to double it would give 0.10000000149011612.
std::string FormatNumber(float value) { return Shortest(value); }

std::string FormatNumber(double value) { return Shortest(value); }

}  // namespace engine
