#include "engine/records/Json.h"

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

void PrintScalar(const Json& value, std::string& out) {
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
      PrintScalar(member.key(), out);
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
