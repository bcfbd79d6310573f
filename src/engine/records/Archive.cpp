/*
 * Reads Json trees into C++ values and writes them back, for plain JSON and for XML held as Json.
 * A record's Fields function drives both directions: RecordReader looks up a value for each field
 * it names, and WriteRecord collects one. Each value then goes through its Codec, which calls back
 * into Reader or Writer for nested data. While reading, Step objects on the call stack form a
 * chain from Reader::path, and Fail turns that chain into the path shown in the error.
 */
#include "engine/records/Archive.h"

#include <date/date.h>

#include <sstream>

#include "engine/base/Text.h"
#include "engine/records/Xml.h"

namespace engine {
namespace {

// Gives null for anything but an object, so callers may pass any tree unchecked.
const Json* Member(const Json& tree, std::string_view key) {
  if (!tree.is_object()) return nullptr;
  for (const auto& [name, value] : tree.get_ref<const Json::object_t&>()) {
    if (name == key) return &value;
  }
  return nullptr;
}

bool IsElement(const Json& tree) { return Member(tree, xml::tag) != nullptr; }

// Keys that start with '#' hold an element's structure and do not count. The argument must be an
// object, since get_ref throws on other types.
bool HasAttributes(const Json& element) {
  return std::ranges::any_of(element.get_ref<const Json::object_t&>(),
                             [](const auto& member) { return !member.first.starts_with('#'); });
}

// Falls back to one shared empty array, so callers can loop without a null check and the reference
// stays valid after the call.
const Json& ChildrenOf(const Json& element) {
  static const Json none = Json::array();
  const Json* items = Member(element, xml::items);
  return items && items->is_array() ? *items : none;
}

std::string_view TagOf(const Json& element) {
  const Json* tag = Member(element, xml::tag);
  return tag && tag->is_string() ? tag->get_ref<const std::string&>() : std::string_view();
}

// Takes an object with named axes, a text of words, or a list. A lone number fills every axis, and
// axes not given keep their values: reading "1 2" into a Vec3 sets x and y and leaves z.
template <int size>
void ReadVector(glm::vec<size, float>& vector, const Json& tree, Reader& reader) {
  // Has a Fields function, so it passes as a record and gets the same lookup and error paths. It
  // holds a reference, so what is read lands in the caller's vector.
  struct Axes {
    void Fields(Archive& a) {
      for (int axis = 0; axis < size; ++axis) a(std::string_view("xyzw").substr(axis, 1), values[axis]);
    }
    glm::vec<size, float>& values;
  };
  if (tree.is_object()) return reader.ReadRecord(Axes{vector}, tree);
  if (tree.is_string() && reader.options.wordsAreItems) {
    // The usual "40 -40", read without a tree for each number; anything else goes the long way below.
    const std::vector<std::string_view> words = Split(tree.get_ref<const std::string&>());
    // Works on a copy, so a word that is not a number leaves the vector untouched before the
    // slower route starts over.
    glm::vec<size, float> read = vector;
    bool isPlain = words.size() <= size;
    for (int axis = 0; isPlain && axis < static_cast<int>(words.size()); ++axis) {
      const std::optional<double> number = ParseNumber<double>(words[axis]);
      isPlain = number.has_value();
      if (isPlain) read[axis] = static_cast<float>(*number);
    }
    if (isPlain) {
      vector = words.size() == 1 ? glm::vec<size, float>(read.x) : read;
      return;
    }
  }

  int count = 0;
  reader.ForEachItem(tree, [&](const Json& value) {
    // Checked before the write, so a third number for a Vec2 fails instead of indexing past the
    // end.
    if (count == size) reader.Fail(fmt::format("expected at most {} numbers", size));
    Codec<float>::Read(vector[count++], value, reader);
  });
  if (count == 1) vector = glm::vec<size, float>(vector.x);
}

template <int size>
Json WriteVector(const glm::vec<size, float>& vector, Writer& writer) {
  Json tree;
  for (int axis = 0; axis < size; ++axis)
    tree[std::string(1, "xyzw"[axis])] = Codec<float>::Write(vector[axis], writer);
  return tree;
}

}  // namespace

// One link of the path that is being read. The links live on the call stack.
class Reader::Step {
 public:
  // Links itself in as the reader's current path and remembers the previous one. Steps must
  // therefore end in reverse order of creation, which scoped locals ensure, and the tree must
  // outlive the step.
  Step(Reader& reader, const Json& tree, std::string_view name, int index = -1)
      : outer(std::exchange(reader.path, this)), reader(reader), tree(tree), name(name), index(index) {}
  // Also runs while an exception unwinds, so the reader never keeps a pointer to a dead step.
  ~Step() { reader.path = outer; }

  // Built from the outermost link inwards: "units", then index 2, then "hp" gives "units[2].hp".
  std::string Path() const {
    const std::string before = outer ? outer->Path() : "";
    if (index >= 0) return fmt::format("{}[{}]", before, index);
    return fmt::format("{}{}{}", before, before.empty() ? "" : ".", name);
  }

  // Uses the nearest known place, searching outwards. An attribute's value has no place of its
  // own, so its holder is asked before the outer step.
  std::string Place() const {
    const Json* place = Member(tree, xml::place);
    if (!place && holder) place = Member(*holder, xml::place);
    if (place && place->is_string()) return place->get<std::string>() + ": ";
    return outer ? outer->Place() : "";
  }

  const Json* holder = nullptr;  // the element that an attribute is on

 private:
  const Step* outer;
  Reader& reader;
  const Json& tree;
  std::string_view name;
  int index;
};

class Reader::RecordReader final : public Archive {
 public:
  RecordReader(Reader& reader, const Json& tree, std::string_view scope, std::vector<std::string>* used)
      : reader(reader), tree(tree), scope(scope), used(used) {}

  bool IsReading() const override { return true; }

  // Members and attributes win over child elements of the same name. A field found in neither
  // place keeps its value, unless its Codec has a ReadAbsent.
  void Visit(std::string_view name, Field field, FieldOptions options) override {
    if (options & WriteOnly) return;
    // Owns the list that FindElements may build. The returned pointer can point into it, so it has
    // to live until the read is over.
    std::optional<Json> elements;
    const Json* value = FindMember(name);
    if (!value) value = FindElements(name, field.type->isList, elements);

    // Made before the check for Required, so that the error names the missing field. With no
    // value, the record's own tree stands in to supply the place.
    Step step(reader, value ? *value : tree, name);
    step.holder = &tree;
    if ((options & Required) && (!value || value->is_null())) reader.Fail("is required");
    if (value) {
      field.type->read(field.value, *value, reader);
    } else {
      field.type->readAbsent(field.value, name, reader);
    }
  }

 private:
  // Compares in parts to avoid building a string: scope "Hero" and name "hp" match "Hero.hp",
  // whose length is 4 + 1 + 2.
  bool IsScoped(std::string_view key, std::string_view name) const {
    return key.size() == scope.size() + 1 + name.size() && key.starts_with(scope) &&
           key[scope.size()] == '.' && key.ends_with(name);
  }

  // Ranks a scoped key 3, an exact one 2 and one that differs only in case 1. The highest rank
  // wins, and the first key wins a tie. Every match is noted in `used`, including those that lose,
  // so RefuseUnused does not reject them.
  const Json* FindMember(std::string_view name) {
    const Json* best = nullptr;
    int bestRank = 0;
    const std::size_t scopedSize = scope.size() + 1 + name.size();
    for (const auto& [key, value] : tree.get_ref<const Json::object_t&>()) {
      // Most keys are neither: their length tells so without comparing them.
      if (!reader.options.ignoreCase && key.size() != name.size() && key.size() != scopedSize) continue;
      const int rank = IsScoped(key, name) ? 3
                       : key == name       ? 2
                                           : reader.options.ignoreCase && EqualsIgnoringCase(key, name);
      if (rank > 0 && used) used->push_back(key);
      if (rank > bestRank) {
        best = &value;
        bestRank = rank;
      }
    }
    return best;
  }

  // Treats child elements tagged with the field's name as its value. A field that is not a list
  // takes the last of them.
  const Json* FindElements(std::string_view name, bool isList, std::optional<Json>& repeated) {
    if (!children) children = &ChildrenOf(tree);
    if (children->empty()) return nullptr;
    std::vector<const Json*> found;
    for (const Json& child : *children) {
      if (TagOf(child) == name) found.push_back(&child);
    }
    if (found.empty()) return nullptr;
    if (used) used->emplace_back(name);
    // A single element without attributes is the list itself, and its children or words are the
    // items. With attributes, or when repeated, each element is one item, so they are gathered
    // into an array.
    if (!isList || (found.size() == 1 && !HasAttributes(*found[0]))) return found.back();
    repeated.emplace();
    for (const Json* element : found) repeated->push_back(*element);
    return &*repeated;
  }

  Reader& reader;
  const Json& tree;
  std::string_view scope;
  std::vector<std::string>* used;
  const Json* children = nullptr;  // the tree's child elements, once looked up
};

void Reader::Fail(std::string_view reason) const {
  if (!path) throw RecordError("{}", reason);
  throw RecordError("{}{}: {}", path->Place(), path->Path(), reason);
}

// Null becomes an empty text, and numbers and bools become their printed form. An element gives
// its text, else its "value" member, else an empty text. Arrays and objects that are not elements
// fail.
std::string Reader::ReadText(const Json& tree) const {
  if (tree.is_string()) return tree.get<std::string>();
  if (tree.is_null()) return {};
  if (tree.is_primitive()) return PrintJson(tree);
  if (!IsElement(tree)) Fail(fmt::format("expected a single value, not an {}", tree.type_name()));
  const Json* text = Member(tree, xml::text);
  if (!text) text = Member(tree, "value");
  return text ? ReadText(*text) : std::string();
}

bool Reader::ReadBool(const Json& tree) const {
  if (tree.is_boolean()) return tree.get<bool>();
  if (tree.is_number()) return tree.get<double>() != 0;
  const std::string text = ReadText(tree);
  const auto value = ParseBool(text);
  if (!value) Fail(fmt::format("expected true or false, not \"{}\"", text));
  return *value;
}

std::int64_t Reader::ReadInteger(const Json& tree, std::int64_t min, std::int64_t max) const {
  std::optional<std::int64_t> value;
  if (tree.is_number_integer()) {
    // An unsigned number above INT64_MAX would turn negative in the conversion, so it is left
    // unset and refused below.
    if (!tree.is_number_unsigned() || tree.get<std::uint64_t>() <= INT64_MAX)
      value = tree.get<std::int64_t>();
  } else if (tree.is_number_float()) {
    const double real = tree.get<double>();
    // Accepts 3.0 but not 3.5. The bound keeps the cast defined and shuts out infinity, while NaN
    // already fails the comparison with itself.
    if (real == std::trunc(real) && std::abs(real) < 0x1p63) value = static_cast<std::int64_t>(real);
  } else {
    value = ParseNumber<std::int64_t>(ReadText(tree));
  }
  if (!value) Fail(fmt::format("expected a whole number, not \"{}\"", ReadText(tree)));
  if (*value < min || *value > max) Fail(fmt::format("{} is out of range", *value));
  return *value;
}

double Reader::ReadReal(const Json& tree) const {
  if (tree.is_number()) return tree.get<double>();
  const std::string text = ReadText(tree);
  const auto value = ParseNumber<double>(text);
  if (!value) Fail(fmt::format("expected a number, not \"{}\"", text));
  return *value;
}

// Names are tried first. A text that is no name but does parse as a number goes on to ReadInteger,
// so "3" works even for an enum with names.
int Reader::ReadEnum(const Json& tree, const EnumTable* names) const {
  if (names && !tree.is_number()) {
    const std::string text = ReadText(tree);
    if (const auto* entry = names->Find(Trim(text))) return entry->value;
    if (!ParseNumber<int>(text)) {
      Fail(fmt::format("\"{}\" is none of {}", text,
                       fmt::join(names->entries | std::views::transform(&EnumTable::Entry::name), ", ")));
    }
  }
  return static_cast<int>(ReadInteger(tree, INT32_MIN, INT32_MAX));
}

// Null leaves the record as it was. Keys are tracked only under refuseUnknown, where RefuseUnused
// needs them.
void Reader::ReadRecord(FieldList record, const Json& tree) {
  if (tree.is_null()) return;
  if (!tree.is_object()) Fail(fmt::format("expected an object, not {}", tree.type_name()));
  if (!options.refuseUnknown) return ReadShared(record, tree, {}, nullptr);

  std::vector<std::string> used = {"key"};  // a map's entry carries its key among its fields
  ReadShared(record, tree, {}, &used);
  RefuseUnused(tree, used);
}

void Reader::ReadShared(FieldList record, const Json& tree, std::string_view scope,
                        std::vector<std::string>* used) {
  RecordReader archive(*this, tree, scope, used);
  record.visit(record.record, archive);
}

void Reader::RefuseUnused(const Json& tree, const std::vector<std::string>& used) {
  const auto check = [&](const Json& at, std::string_view key) {
    // Entered before the test so that Fail names the offending key or element.
    const Step step(*this, at, key);
    if (!key.starts_with('#') && std::ranges::find(used, key) == used.end()) Fail("no such field");
  };
  for (const auto& member : tree.items()) check(tree, member.key());
  for (const Json& child : ChildrenOf(tree)) check(child, TagOf(child));
}

// An array gives its elements and an XML element its children. An element without children gives
// the words of its text, as does a plain string when wordsAreItems is set. Null gives no items.
void Reader::ForEachItem(const Json& tree, const std::function<void(const Json&)>& read) {
  int index = 0;
  const auto readOne = [&](const Json& item) {
    const Step step(*this, item, {}, index++);
    read(item);
  };
  if (tree.is_array() || !ChildrenOf(tree).empty()) {
    for (const Json& item : tree.is_array() ? tree : ChildrenOf(tree)) readOne(item);
  } else if (tree.is_null() || IsElement(tree) || (tree.is_string() && options.wordsAreItems)) {
    // Needs a name of its own, because the words are views into it.
    const std::string words = ReadText(tree);
    for (const std::string_view word : Split(words)) readOne(word);
  } else {
    Fail(fmt::format("expected a list, not {}", tree.type_name()));
  }
}

// Members of a plain object are the entries. In an XML element each child is one: <entry key="a"
// value="1"/> maps "a" to 1, while <a>1</a> takes its tag as the key and the whole element as the
// value.
void Reader::ForEachEntry(const Json& tree, const std::function<void(const Json&, const Json&)>& read) {
  if (tree.is_null()) return;
  if (!tree.is_object()) Fail(fmt::format("expected an object, not {}", tree.type_name()));
  if (!IsElement(tree)) {
    for (const auto& member : tree.items()) {
      const Step step(*this, member.value(), member.key());
      read(member.key(), member.value());
    }
    return;
  }
  if (options.refuseUnknown) {
    for (const auto& member : tree.items()) {
      // A map that is itself an entry carries its key.
      if (member.key().starts_with('#') || member.key() == "key") continue;
      Fail(fmt::format(R"(a map takes no attributes: write <entry key="{}" value="..."/> inside it)",
                       member.key()));
    }
  }
  // Passes the children, not the element itself, because ForEachItem would split the text of a
  // childless element into entries.
  ForEachItem(ChildrenOf(tree), [&](const Json& entry) {
    const Json* key = Member(entry, "key");
    const Json* value = Member(entry, "value");
    read(key ? *key : Json(TagOf(entry)), value ? *value : entry);
  });
}

Json Writer::WriteRecord(FieldList record) {
  struct RecordWriter final : Archive {
    explicit RecordWriter(const Writer& writer) : writer(writer) {}

    void Visit(std::string_view name, Field field, FieldOptions options) override {
      // A copy, so that AsName reaches this field and everything nested in it but not the fields
      // that follow.
      Writer inner = writer;
      inner.options.enumNames |= (options & AsName) != 0;
      Json value = field.type->write(field.value, inner);
      if (value.is_null() && (writer.options.omitAbsent || (options & OmitAbsent))) return;
      tree[std::string(name)] = std::move(value);
    }

    const Writer& writer;
    // Starts as an object, so a record that writes no field gives {} and not null.
    Json tree = Json::object();
  } archive(*this);

  record.visit(record.record, archive);
  return std::move(archive.tree);
}

// Runs the whole Fields function, and the last field of that name wins. The result points into the
// record, so it is valid only while the record lives.
Field FindField(FieldList record, std::string_view name) {
  struct Finder final : Archive {
    void Visit(std::string_view visited, Field field, FieldOptions) override {
      if (visited == name) found = field;
    }

    std::string_view name;
    Field found;
  } finder;

  finder.name = name;
  record.visit(record.record, finder);
  return finder.found;
}

void Codec<bool>::Read(bool& value, const Json& tree, Reader& reader) { value = reader.ReadBool(tree); }
Json Codec<bool>::Write(const bool& value, Writer&) { return value; }

void Codec<float>::Read(float& value, const Json& tree, Reader& reader) {
  value = static_cast<float>(reader.ReadReal(tree));
}
// By way of its digits, so that 0.1f is written as 0.1 and not as the double that it equals.
Json Codec<float>::Write(const float& value, Writer&) {
  // Falls back to the plain widened value if the digits do not parse.
  return ParseNumber<double>(FormatNumber(value)).value_or(value);
}

void Codec<double>::Read(double& value, const Json& tree, Reader& reader) { value = reader.ReadReal(tree); }
Json Codec<double>::Write(const double& value, Writer&) { return value; }

void Codec<std::string>::Read(std::string& value, const Json& tree, Reader& reader) {
  value = reader.ReadText(tree);
}
Json Codec<std::string>::Write(const std::string& value, Writer&) { return value; }

void Codec<Json>::Read(Json& value, const Json& tree, Reader&) { value = tree; }
Json Codec<Json>::Write(const Json& value, Writer&) { return value; }

void Codec<DateTime>::Read(DateTime& value, const Json& tree, Reader& reader) {
  const std::string text = reader.ReadText(tree);
  // Longest format first: "%F" would accept the start of a full date and time and drop the time.
  for (const char* format : {"%FT%T%Ez", "%FT%T", "%F %T", "%F"}) {
    // A new stream for each format, since a failed attempt leaves the old one in an error state.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    if (date::from_stream(in, format, value)) return;
  }
  reader.Fail(fmt::format("\"{}\" is not a date and time", text));
}

Json Codec<DateTime>::Write(const DateTime& value, Writer&) {
  std::string text = date::format(std::locale::classic(), "%FT%T", value);
  // Cuts trailing zeros of the fraction: "12:30:15.250" becomes "12:30:15.25", and "12:30:15.000"
  // loses its point as well. This relies on %T printing a fraction, as zeros of whole seconds
  // would be cut too.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text + "Z";
}

void Codec<Color>::Read(Color& value, const Json& tree, Reader& reader) {
  // Follows the vector rules: at most four numbers, and a single one fills all four channels.
  if (tree.is_array()) {
    const auto parts = FromTree<Vec4>(tree);
    value = {parts.r, parts.g, parts.b, parts.a};
    return;
  }
  const std::string text = reader.ReadText(tree);
  try {
    value = Color::Parse(text);
  } catch (const Error& error) {
    // Rethrown through the reader so that the message carries the path of the field.
    reader.Fail(error.what());
  }
}

Json Codec<Color>::Write(const Color& value, Writer& writer) {
  // Gives a list of four numbers, which the array branch of Read takes back.
  return ToTree(std::array{value.r, value.g, value.b, value.a});
}

void Codec<Vec2>::Read(Vec2& value, const Json& tree, Reader& reader) { ReadVector(value, tree, reader); }
void Codec<Vec3>::Read(Vec3& value, const Json& tree, Reader& reader) { ReadVector(value, tree, reader); }
void Codec<Vec4>::Read(Vec4& value, const Json& tree, Reader& reader) { ReadVector(value, tree, reader); }
// Vectors are written as objects with named axes, the first shape that ReadVector checks for.
Json Codec<Vec2>::Write(const Vec2& value, Writer& writer) { return WriteVector(value, writer); }
Json Codec<Vec3>::Write(const Vec3& value, Writer& writer) { return WriteVector(value, writer); }
Json Codec<Vec4>::Write(const Vec4& value, Writer& writer) { return WriteVector(value, writer); }

}  // namespace engine
