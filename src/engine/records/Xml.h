#pragma once

#include <string>
#include <string_view>

#include "engine/records/Archive.h"

// An XML element is held as a Json object: its attributes as texts, and these keys beside them.
// A record's field is read from the attribute or the child element of its name. A list is read from an
// attribute's words, from the children of a bare wrapper element, or from repeated elements of its name.
// A map's entries are elements with a "key", and a "value" unless the value is a record.
namespace engine {

namespace xml {
inline constexpr const char* tag = "#tag";
inline constexpr const char* text = "#text";    // absent when empty
inline constexpr const char* items = "#items";  // child elements; absent when none
inline constexpr const char* place = "#at";     // "file:line"; only when a file name was given
}  // namespace xml

// Gives the root element. Throws RecordError.
Json ParseXml(std::string_view text, std::string_view fileName = {});
// Writes any tree: members become elements of their name, and a list's entries "item" elements.
std::string PrintXml(const Json& tree, std::string_view rootTag);

template <class T>
T FromXml(std::string_view text) {
  return FromTree<T>(ParseXml(text), {.wordsAreItems = true});
}

template <class T>
std::string ToXml(const T& record) {
  return PrintXml(ToTree(record, {.omitAbsent = true, .enumNames = true}), TypeName<T>());
}

}  // namespace engine
