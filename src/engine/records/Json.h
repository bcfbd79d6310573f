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

// What JSON text is read into as it is read, without a tree, in the text's order: each call says whether to
// go on, and what it does not override stops the reading. The calls are named as the library's readers name
// them.
class JsonReader {
 public:
  virtual bool null() { return false; }
  virtual bool boolean(bool) { return false; }
  virtual bool number_integer(Json::number_integer_t) { return false; }
  virtual bool number_unsigned(Json::number_unsigned_t) { return false; }
  virtual bool number_float(Json::number_float_t, const std::string&) { return false; }
  virtual bool string(std::string&) { return false; }
  virtual bool start_object(std::size_t) { return false; }
  virtual bool key(std::string&) { return false; }
  virtual bool end_object() { return false; }
  virtual bool start_array(std::size_t) { return false; }
  virtual bool end_array() { return false; }

 protected:
  ~JsonReader() = default;
};

// Reads the text into the reader with the library's reader, as ParseJson reads it: false where the text is
// malformed or nested too deep, or where the reader stopped; ParseJson then gives the reason if there is one.
bool ReadJson(std::string_view text, JsonReader& reader);

}  // namespace engine
