#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace engine {

// An untyped tree that keeps its keys in order. Parse and print it with the functions below, not with
// its own, which have no depth limit and write exponents.
using Json = nlohmann::ordered_json;

// Text that is malformed, or a tree that does not fit its record.
class RecordError : public Error {
 public:
  using Error::Error;
};

enum class Formatting { None, Indented };

Json ParseJson(std::string_view text);
std::string PrintJson(const Json& tree, Formatting formatting = Formatting::None);

}  // namespace engine
