#include "engine/records/Json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "engine/base/Text.h"

namespace engine {
namespace {

constexpr int deepest = 128;
// Up to this many members, an object looks for a key given twice as each comes; beyond it, once at its end.
constexpr std::size_t fewMembers = 16;

// The library's reader calls this with what it reads. It builds the same tree as the library's own builder,
// for less: each object's and list's items wait on one stack until it closes, and then move into a container
// of their number, where the library's grows one by one and a growing object moves all that it holds; an
// object of many keys is checked once for a key given twice, where the library's looks up each key among all
// before it. The depth is counted as it reads, since copying and printing a tree recurse.
class TreeBuilder {
 public:
  bool null() { return Add(Json()); }
  bool boolean(bool value) { return Add(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return Add(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)); }
  bool number_float(Json::number_float_t value, const std::string&) { return Add(Json(value)); }
  bool string(std::string& value) { return Add(Json(std::move(value))); }
  bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }

  bool start_object(std::size_t) { return Open(); }
  bool start_array(std::size_t) { return Open(); }

  // Of a key given twice, the last value counts, in the place of the first.
  bool key(std::string& name) {
    const Container& open = opened.back();
    replacing.reset();
    if (keys.size() - open.firstKey < fewMembers) {
      for (std::size_t i = open.firstKey; i < keys.size(); ++i) {
        if (keys[i] == name) replacing = open.firstItem + (i - open.firstKey);
      }
    }
    if (!replacing) keys.push_back(std::move(name));
    return true;
  }

  bool end_object() {
    const Container open = opened.back();
    opened.pop_back();
    Json tree = Json::object();
    auto& members = tree.get_ref<Json::object_t&>();
    const std::size_t count = keys.size() - open.firstKey;
    if (count > fewMembers && HasTwice(open.firstKey)) {
      for (std::size_t i = 0; i < count; ++i)
        members[keys[open.firstKey + i]] = std::move(items[open.firstItem + i]);
    } else {
      members.reserve(count);
      for (std::size_t i = 0; i < count; ++i)
        members.emplace_back(std::move(keys[open.firstKey + i]), std::move(items[open.firstItem + i]));
    }
    keys.resize(open.firstKey);
    items.resize(open.firstItem);
    replacing = open.replaces;
    return Add(std::move(tree));
  }

  bool end_array() {
    const Container open = opened.back();
    opened.pop_back();
    Json tree = Json::array();
    auto& list = tree.get_ref<Json::array_t&>();
    list.reserve(items.size() - open.firstItem);
    std::move(items.begin() + static_cast<std::ptrdiff_t>(open.firstItem), items.end(),
              std::back_inserter(list));
    items.resize(open.firstItem);
    replacing = open.replaces;
    return Add(std::move(tree));
  }

  // The library's message ends with the text that it last read, which may be a secret or not UTF-8.
  [[noreturn]] bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    std::string_view reason = error.what();
    reason.remove_prefix(reason.find("] ") + 2);
    throw RecordError("Malformed JSON: {}", reason.substr(0, reason.find("; last read")));
  }

  Json Take() { return std::move(items.at(0)); }

 private:
  struct Container {
    std::size_t firstItem;
    std::size_t firstKey;
    std::optional<std::size_t> replaces;  // the item that it stands in place of, its key given twice
  };

  bool Open() {
    if (opened.size() == deepest) throw RecordError("The JSON text is nested more than {} deep", deepest);
    opened.push_back({items.size(), keys.size(), std::exchange(replacing, std::nullopt)});
    return true;
  }

  bool Add(Json value) {
    if (replacing) {
      items[*replacing] = std::move(value);
      replacing.reset();
    } else {
      items.push_back(std::move(value));
    }
    return true;
  }

  bool HasTwice(std::size_t firstKey) const {
    std::vector<std::string_view> sorted(keys.begin() + static_cast<std::ptrdiff_t>(firstKey), keys.end());
    std::ranges::sort(sorted);
    return std::ranges::adjacent_find(sorted) != sorted.end();
  }

  std::vector<Json> items;
  std::vector<std::string> keys;
  std::vector<Container> opened;
  std::optional<std::size_t> replacing;
};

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

// Hands what the library's reader reads to a JsonReader, as deep as a tree may be.
class ReaderCalls {
 public:
  explicit ReaderCalls(JsonReader& reader) : reader(reader) {}

  bool null() { return reader.null(); }
  bool boolean(bool value) { return reader.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return reader.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return reader.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const std::string& text) {
    return reader.number_float(value, text);
  }
  bool string(std::string& value) { return reader.string(value); }
  bool binary(Json::binary_t&) { return false; }
  bool start_object(std::size_t size) { return ++depth <= deepest && reader.start_object(size); }
  bool key(std::string& name) { return reader.key(name); }
  bool end_object() { return --depth, reader.end_object(); }
  bool start_array(std::size_t size) { return ++depth <= deepest && reader.start_array(size); }
  bool end_array() { return --depth, reader.end_array(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  JsonReader& reader;
  int depth = 0;
};

}  // namespace

bool ReadJson(std::string_view text, JsonReader& reader) {
  ReaderCalls calls(reader);
  return Json::sax_parse(text, &calls);
}

Json ParseJson(std::string_view text) {
  TreeBuilder builder;
  Json::sax_parse(text, &builder);
  return builder.Take();
}

std::string PrintJson(const Json& tree, Formatting formatting) {
  std::string text;
  Print(tree, formatting == Formatting::Indented ? 0 : -1, text);
  return text;
}

}  // namespace engine
