#pragma once

#include <string>
#include <string_view>

#include "engine/records/Archive.h"

namespace NimbCore {

// An untyped tree. Null stands for absent.
using JsonObject = engine::Json;

namespace Adaptors {

class Json {
 public:
  // A text without "{" or "[" is its own value. Any other that is not JSON throws RecordError.
  static JsonObject toObject(std::string_view text);

  // Empty for an absent tree.
  static std::string toJson(const JsonObject& tree);
  template <class T>
  static std::string toJson(const T& record) {
    return engine::ToJson(record, {.formatting = engine::Formatting::Indented, .omitAbsent = true});
  }
};

}  // namespace Adaptors
}  // namespace NimbCore
