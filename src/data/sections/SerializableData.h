#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/records/Archive.h"

namespace quimbrell {

// A record that is saved and synchronised as one piece. Saved records have no booleans (yes is 1, no is 0),
// and their times are server seconds.
//
// Nested records are kept twice: typed, for the game, and as JSON texts in a field ending in "WithString",
// which is what gets stored. That keeps every section flat for the backend's patches. Use the typed side
// only.
class SerializableData {
 public:
  virtual ~SerializableData() = default;

  virtual void Fields(engine::Archive& a) = 0;
  virtual void parse() {}      // rebuilds the typed sides from the texts
  virtual void serialize() {}  // rebuilds the texts from the typed sides
  virtual std::shared_ptr<SerializableData> Clone() const = 0;
};

// Records hold only values, so a copy shares nothing with its source.
template <class T>
struct CloneableData : SerializableData {
  std::shared_ptr<SerializableData> Clone() const override {
    return std::make_shared<T>(static_cast<const T&>(*this));
  }
};

// Sections by keyword.
using SectionMap = std::map<std::string, std::shared_ptr<SerializableData>>;

// The maps of saved records keep their order. Change an entry through [] or at().
template <class Value>
using SavedMap = engine::OrderedMap<std::string, Value>;

}  // namespace quimbrell
