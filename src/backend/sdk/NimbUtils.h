#pragma once

#include <string>

#include "backend/sdk/adaptors/Json.h"
#include "data/sections/SerializableData.h"

namespace NimbCore {

class NimbUtils {
 public:
  // Reads a section as the backend sends it. The backend writes an empty map as [], which is forgiven.
  static void parse(const JsonObject& data, quimbrell::SerializableData& record);
  template <class T>
  static T parse(const JsonObject& data) {
    T record;
    parse(data, record);
    return record;
  }
  // True, reading nothing, when the data holds such an empty list.
  static bool parseDebug(const JsonObject& data, quimbrell::SerializableData& record);
  // A section as the backend stores it: without its empty lists and maps.
  static JsonObject serialize(quimbrell::SerializableData& record);

  template <class... Values>
  static std::string stringArrayToString(const Values&... values) {
    return (std::string() + ... + fmt::to_string(values));
  }

  // Joins objects, skipping absent ones. A later key overwrites an earlier one.
  static JsonObject Merge(std::initializer_list<JsonObject> maps);
  // Of a text of one or two characters only the first is kept.
  static std::string ToCamelCase(std::string text);

  template <class T>
  static T DeepCopy(const T& value) {
    return engine::FromTree<T>(engine::ToTree(value));
  }

  template <class Map>
  static Map::mapped_type GetWithDefault(const Map& map, const Map::key_type& key,
                                         Map::mapped_type fallback) {
    return map.contains(key) ? map.at(key) : fallback;
  }
};

struct Extentions {
  // Case does not count. An unknown name throws.
  template <engine::NamedEnum T>
  static T ToEnum(std::string_view name) {
    if (const auto value = engine::ParseEnum<T>(name)) return *value;
    throw engine::Error("\"{}\" is no {}", name, engine::TypeName<T>());
  }
};

}  // namespace NimbCore
