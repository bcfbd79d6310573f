#include "engine/records/Json.h"

#include <array>
#include <charconv>

#include "engine/base/Text.h"

namespace engine {
namespace {

constexpr int deepest = 128;

// Copying and printing a tree recurse, so a deep one is refused before it is built.
void CheckDepth(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      inString = !inString;
    } else if (inString) {
      i += text[i] == '\\';
    } else if (text[i] == ']' || text[i] == '}') {
      --depth;
    } else if ((text[i] == '[' || text[i] == '{') && ++depth > deepest) {
      throw RecordError("The JSON text is nested more than {} deep", deepest);
    }
  }
}

// Printable ASCII other than the quote and the backslash stands in a JSON string as it is.
bool NeedsNoEscapes(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

// As the library prints them, without making a printer for each: saves and logs hold thousands of these.
void PrintString(std::string_view text, std::string& out) {
  if (!NeedsNoEscapes(text)) {
    out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

template <class Integer>
void PrintInteger(Integer value, std::string& out) {
  std::array<char, 24> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  out.append(digits.data(), end);
}

void PrintScalar(const Json& value, std::string& out) {
  switch (value.type()) {
    case Json::value_t::string:
      return PrintString(value.get_ref<const std::string&>(), out);
    case Json::value_t::number_integer:
      return PrintInteger(value.get<std::int64_t>(), out);
    case Json::value_t::number_unsigned:
      return PrintInteger(value.get<std::uint64_t>(), out);
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::null:
      out += "null";
      return;
    default:
      break;
  }
  if (!value.is_number_float() || !std::isfinite(value.get<double>())) {
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  const std::string digits = FormatNumber(value.get<double>());
  out += digits;
  if (digits.find('.') == digits.npos) out += ".0";
}

// A depth of -1 means on one line.
void Print(const Json& tree, int depth, std::string& out) {
  if (!tree.is_structured() || tree.empty()) return PrintScalar(tree, out);

  const int inner = depth < 0 ? -1 : depth + 1;
  const auto breakLine = [&](int level) {
    if (level >= 0) out.append("\n").append(2 * level, ' ');
  };
  out += tree.is_object() ? '{' : '[';
  for (auto member = tree.begin(); member != tree.end(); ++member) {
    if (member != tree.begin()) out += ',';
    breakLine(inner);
    if (tree.is_object()) {
      PrintString(member.key(), out);
      out += depth < 0 ? ":" : ": ";
    }
    Print(*member, inner, out);
  }
  breakLine(depth);
  out += tree.is_object() ? '}' : ']';
}

}  // namespace

Json ParseJson(std::string_view text) {
  CheckDepth(text);
  try {
    return Json::parse(text);
  } catch (const Json::exception& error) {
    // The library's message ends with the text that it last read, which may be a secret or not UTF-8.
    std::string_view reason = error.what();
    reason.remove_prefix(reason.find("] ") + 2);
    throw RecordError("Malformed JSON: {}", reason.substr(0, reason.find("; last read")));
  }
}

std::string PrintJson(const Json& tree, Formatting formatting) {
  std::string text;
  Print(tree, formatting == Formatting::Indented ? 0 : -1, text);
  return text;
}

}  // namespace engine
