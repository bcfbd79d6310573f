#pragma once

#include <string_view>

namespace quimbrell {

// A dotted or quoted local part, then a domain of at least two labels. Letters of any script will do.
bool IsEmailAddress(std::string_view text);

}  // namespace quimbrell
