#pragma once

#include <tsl/ordered_map.h>

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/base/Type.h"
#include "engine/records/Json.h"

// A record names its fields once, and that one function reads, writes and binds it:
//
//   void Fields(engine::Archive& a) { a("level", level); a("tags", tags); }
//
// A field may be a bool, number, string, enum, vector, colour, DateTime, Json, record, or an optional,
// shared_ptr, array, list, set or map of those. Components add Ref and assets. Specialise Codec for more.
// Unknown keys are ignored and missing ones keep their defaults. A number, a bool and their texts are read
// as each other; any other mismatch throws RecordError with the path. Use optional where absent differs
// from empty: null reads as empty in a plain string or list.
namespace engine {

class Archive;
class Links;
class Reader;
class Writer;

template <class Key, class Value>
using OrderedMap = tsl::ordered_map<Key, Value>;

// A record that derives from this is told when it has been read.
class AfterReadHook {
 public:
  virtual void OnAfterRead() = 0;

 protected:
  ~AfterReadHook() = default;
};

// static void Read(T&, const Json&, Reader&); static Json Write(const T&, Writer&);
// and optionally static void ReadAbsent(T&, std::string_view fieldName, Reader&).
template <class T>
struct Codec;

enum FieldOptions {
  Plain = 0,
  AsName = 1,      // enums are written as their names
  OmitAbsent = 2,  // left out instead of written as null
  Required = 4,    // reading fails without it
  WriteOnly = 8,   // a computed member: written, never read
};
constexpr FieldOptions operator|(FieldOptions a, FieldOptions b) { return FieldOptions(int(a) | int(b)); }

struct FieldType {
  void (*read)(void* value, const Json& tree, Reader& reader);
  Json (*write)(const void* value, Writer& writer);
  void (*readAbsent)(void* value, std::string_view name, Reader& reader);
  bool isList;
};

template <class T>
concept MapLike = requires { typename T::mapped_type; };
template <class T>
concept ListLike = !MapLike<T> && !std::same_as<T, std::string> && !std::same_as<T, Json> &&
                   requires(T list, T::value_type item) { list.insert(list.end(), std::move(item)); };
template <class T>
concept Record = requires(T record, Archive& archive) { record.Fields(archive); };

template <class T>
inline constexpr FieldType fieldType = {
    [](void* value, const Json& tree, Reader& reader) {
      Codec<T>::Read(*static_cast<T*>(value), tree, reader);
    },
    [](const void* value, Writer& writer) { return Codec<T>::Write(*static_cast<const T*>(value), writer); },
    [](void* value, std::string_view name, Reader& reader) {
      if constexpr (requires { &Codec<T>::ReadAbsent; })
        Codec<T>::ReadAbsent(*static_cast<T*>(value), name, reader);
    },
    ListLike<T>,
};

// A value of any type that has a Codec.
struct Field {
  template <class T>
  static Field Of(T& value) {
    return {const_cast<std::remove_const_t<T>*>(&value), &fieldType<std::remove_const_t<T>>};
  }

  // Null when it is not a T.
  template <class T>
  T* As() const {
    return type == &fieldType<T> ? static_cast<T*>(value) : nullptr;
  }

  void* value = nullptr;
  const FieldType* type = nullptr;
};

class Archive {
 public:
  template <class T>
  void operator()(std::string_view name, T& value, FieldOptions options = Plain) {
    Visit(name, Field::Of(value), options);
  }

  virtual void Visit(std::string_view name, Field field, FieldOptions options) = 0;
  virtual bool IsReading() const { return false; }

 protected:
  ~Archive() = default;
};

// A record's Fields function, bound to the record.
struct FieldList {
  template <Record T>
  FieldList(const T& record)
      : record(const_cast<T*>(&record)), visit([](void* r, Archive& a) { static_cast<T*>(r)->Fields(a); }) {}

  void* record;
  void (*visit)(void* record, Archive& archive);
};

// The field of that name; empty when the record has none.
Field FindField(FieldList record, std::string_view name);

struct ReadOptions {
  bool ignoreCase = false;
  bool refuseUnknown = false;  // for authored content, where an unknown key is a typing mistake
  bool wordsAreItems = false;  // for XML, where a list or a vector may be one attribute
  bool refuseMissingAssets = false;
};

class Reader {
 public:
  explicit Reader(ReadOptions options = {}, Links* links = nullptr) : options(options), links(links) {}

  // Throws RecordError, naming the path that is being read.
  [[noreturn]] void Fail(std::string_view reason) const;

  std::string ReadText(const Json& tree) const;
  bool ReadBool(const Json& tree) const;
  std::int64_t ReadInteger(const Json& tree, std::int64_t min, std::int64_t max) const;
  double ReadReal(const Json& tree) const;
  int ReadEnum(const Json& tree, const EnumTable* names) const;
  void ReadRecord(FieldList record, const Json& tree);
  // As ReadRecord, for several records that share one tree. A key "scope.name" goes before "name".
  // The keys that were used are added to `used`.
  void ReadShared(FieldList record, const Json& tree, std::string_view scope, std::vector<std::string>* used);
  void RefuseUnused(const Json& tree, const std::vector<std::string>& used);
  void ForEachItem(const Json& tree, const std::function<void(const Json&)>& read);
  void ForEachEntry(const Json& tree, const std::function<void(const Json& key, const Json& value)>& read);

  const ReadOptions options;
  Links* const links;  // resolves Ref fields; only when a scene or template is read

 private:
  class RecordReader;
  class Step;
  const Step* path = nullptr;
};

struct WriteOptions {
  Formatting formatting = Formatting::None;
  bool omitAbsent = false;
  bool enumNames = false;
};

class Writer {
 public:
  explicit Writer(WriteOptions options = {}, Links* links = nullptr) : options(options), links(links) {}

  Json WriteRecord(FieldList record);

  WriteOptions options;
  Links* const links;
};

template <class T>
void ReadTree(T& value, const Json& tree, ReadOptions options = {}) {
  Reader reader(options);
  Codec<T>::Read(value, tree, reader);
}

template <class T>
T FromTree(const Json& tree, ReadOptions options = {}) {
  T value{};
  ReadTree(value, tree, options);
  return value;
}

template <class T>
Json ToTree(const T& value, WriteOptions options = {}) {
  Writer writer(options);
  return Codec<T>::Write(value, writer);
}

template <class T>
T FromJson(std::string_view text, ReadOptions options = {}) {
  return FromTree<T>(ParseJson(text), options);
}

template <class T>
std::string ToJson(const T& value, WriteOptions options = {}) {
  return PrintJson(ToTree(value, options), options.formatting);
}

#define ENGINE_DECLARE_CODEC(Type)                                   \
  template <>                                                        \
  struct Codec<Type> {                                               \
    static void Read(Type& value, const Json& tree, Reader& reader); \
    static Json Write(const Type& value, Writer& writer);            \
  }

ENGINE_DECLARE_CODEC(bool);
ENGINE_DECLARE_CODEC(float);
ENGINE_DECLARE_CODEC(double);
ENGINE_DECLARE_CODEC(std::string);
ENGINE_DECLARE_CODEC(Json);
ENGINE_DECLARE_CODEC(DateTime);  // ISO 8601
ENGINE_DECLARE_CODEC(Color);     // "#rrggbb", see Color::Parse
// {"x":1,"y":2}, or the text "1 2". One number fills every axis; an axis left out keeps its value.
ENGINE_DECLARE_CODEC(Vec2);
ENGINE_DECLARE_CODEC(Vec3);
ENGINE_DECLARE_CODEC(Vec4);

template <std::integral T>
struct Codec<T> {
  static void Read(T& value, const Json& tree, Reader& reader) {
    constexpr auto max = std::min<std::uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);
    value = static_cast<T>(reader.ReadInteger(tree, std::numeric_limits<T>::min(), max));
  }
  static Json Write(T value, Writer&) { return static_cast<std::int64_t>(value); }
};

// Read from a name or any number, defined or not.
template <class T>
  requires std::is_enum_v<T>
struct Codec<T> {
  static void Read(T& value, const Json& tree, Reader& reader) {
    const EnumTable* names = nullptr;
    if constexpr (NamedEnum<T>) names = &DescribeEnum(value);
    value = static_cast<T>(reader.ReadEnum(tree, names));
  }
  static Json Write(T value, Writer& writer) {
    if constexpr (NamedEnum<T>) {
      if (writer.options.enumNames) return EnumName(value);
    }
    return static_cast<int>(value);
  }
};

template <Record T>
struct Codec<T> {
  static void Read(T& value, const Json& tree, Reader& reader) {
    reader.ReadRecord(value, tree);
    if constexpr (std::derived_from<T, AfterReadHook>) static_cast<AfterReadHook&>(value).OnAfterRead();
  }
  static Json Write(const T& value, Writer& writer) { return writer.WriteRecord(value); }
};

template <class T>
struct Codec<std::optional<T>> {
  static void Read(std::optional<T>& value, const Json& tree, Reader& reader) {
    if (tree.is_null()) return value.reset();
    Codec<T>::Read(value ? *value : value.emplace(), tree, reader);
  }
  static Json Write(const std::optional<T>& value, Writer& writer) {
    return value ? Codec<T>::Write(*value, writer) : Json();
  }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
  static void Read(std::shared_ptr<T>& value, const Json& tree, Reader& reader) {
    value = tree.is_null() ? nullptr : std::make_shared<T>();
    if (value) Codec<T>::Read(*value, tree, reader);
  }
  static Json Write(const std::shared_ptr<T>& value, Writer& writer) {
    return value ? Codec<T>::Write(*value, writer) : Json();
  }
};

template <ListLike T>
struct Codec<T> {
  using Item = T::value_type;

  static void Read(T& list, const Json& tree, Reader& reader) {
    list.clear();
    reader.ForEachItem(tree, [&](const Json& entry) {
      Item item{};
      Codec<Item>::Read(item, entry, reader);
      list.insert(list.end(), std::move(item));
    });
  }
  static Json Write(const T& list, Writer& writer) {
    Json tree = Json::array();
    for (const auto& item : list) tree.push_back(Codec<Item>::Write(item, writer));
    return tree;
  }
};

template <class T, std::size_t size>
struct Codec<std::array<T, size>> {
  static void Read(std::array<T, size>& items, const Json& tree, Reader& reader) {
    std::size_t count = 0;
    reader.ForEachItem(tree, [&](const Json& entry) {
      if (count == size) reader.Fail("too many items");
      Codec<T>::Read(items[count++], entry, reader);
    });
  }
  static Json Write(const std::array<T, size>& items, Writer& writer) {
    Json tree = Json::array();
    for (const auto& item : items) tree.push_back(Codec<T>::Write(item, writer));
    return tree;
  }
};

// Keys are texts, integers, or enums, which are written by name.
template <MapLike T>
struct Codec<T> {
  using Key = T::key_type;
  using Value = T::mapped_type;

  static void Read(T& map, const Json& tree, Reader& reader) {
    map.clear();
    reader.ForEachEntry(tree, [&](const Json& keyTree, const Json& valueTree) {
      Key key{};
      Codec<Key>::Read(key, keyTree, reader);
      Codec<Value>::Read(map[key], valueTree, reader);
    });
  }
  static Json Write(const T& map, Writer& writer) {
    Json tree = Json::object();
    for (const auto& [key, value] : map) {
      tree[Reader().ReadText(ToTree(key, {.enumNames = true}))] = Codec<Value>::Write(value, writer);
    }
    return tree;
  }
};

}  // namespace engine
