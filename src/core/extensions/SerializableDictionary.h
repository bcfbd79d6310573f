#pragma once

#include <string>

#include "engine/records/Archive.h"

namespace quimbrell {

// A map that templates and catalogues fill in: <colors><entry key="Winter" value="#fff"/></colors>.
template <class Key, class Value>
using SerializableDictionary = engine::OrderedMap<Key, Value>;

using StringStringDictionary = SerializableDictionary<std::string, std::string>;

}  // namespace quimbrell
