#pragma once

#include <string>

#include "engine/records/Archive.h"

namespace NimbCore {

// Keeps its entries in the order they were added, which is the order they go on the wire.
using TextMap = engine::OrderedMap<std::string, std::string>;

}  // namespace NimbCore
