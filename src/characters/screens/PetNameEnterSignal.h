#pragma once

#include <string>

namespace quimbrell {

// The name the player confirmed for the duck or the dog.
struct PetNameEnterSignal {
  std::string PetName;
};

}  // namespace quimbrell
