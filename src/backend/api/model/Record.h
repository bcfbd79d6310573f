#pragma once

#include "engine/records/Archive.h"

// The backend's wire records. Every member may be absent, and an absent one is left out of the JSON.
namespace Core::Model {

using Text = std::optional<std::string>;
using Int = std::optional<int>;
using Long = std::optional<std::int64_t>;
using Bool = std::optional<bool>;
using Float = std::optional<float>;
using Double = std::optional<double>;
template <class Item>
using List = std::optional<std::vector<Item>>;
template <class Value>
using Map = std::optional<engine::OrderedMap<std::string, Value>>;

namespace detail {
std::string TextForm(std::string_view name, const engine::FieldList* members);
engine::Json WriteMembers(engine::FieldList members, engine::Writer& writer);
bool IsForTextForm(const engine::Writer& writer);
}  // namespace detail

template <class Self>
struct Record {
  // "class Name {", a line for each member, "}".
  std::string ToString() const {
    if constexpr (engine::Record<Self>) {
      const engine::FieldList members(static_cast<const Self&>(*this));
      return detail::TextForm(engine::TypeName<Self>(), &members);
    } else {
      return detail::TextForm(engine::TypeName<Self>(), nullptr);
    }
  }

  std::string ToJson() const {
    return engine::ToJson(static_cast<const Self&>(*this), {.formatting = engine::Formatting::Indented});
  }
};

// A record that is a list and nothing else.
template <class Self, class Item>
struct RecordList : Record<Self>, std::vector<Item> {};

template <class T>
concept WireRecord = engine::Record<T> && std::derived_from<T, Record<T>>;
template <class T>
concept WireList = engine::ListLike<T> && std::derived_from<T, Record<T>>;

}  // namespace Core::Model

// The conventions belong to the records, so they hold whoever writes one: a request, a log file, a
// preference.
template <Core::Model::WireRecord T>
struct engine::Codec<T> {
  static void Read(T& record, const Json& tree, Reader& reader) { reader.ReadRecord(record, tree); }
  static Json Write(const T& record, Writer& writer) {
    if (Core::Model::detail::IsForTextForm(writer)) return record.ToString();
    return Core::Model::detail::WriteMembers(record, writer);
  }
};

template <Core::Model::WireList T>
struct engine::Codec<T> {
  using Items = Codec<std::vector<typename T::value_type>>;

  static void Read(T& list, const Json& tree, Reader& reader) { Items::Read(list, tree, reader); }
  static Json Write(const T& list, Writer& writer) {
    if (Core::Model::detail::IsForTextForm(writer)) return list.ToString();
    return Items::Write(list, writer);
  }
};
