#include "core/utils/Requirement.h"

namespace quimbrell {

void Requirement::Fields(engine::Archive& a) {
  a("Type", Type);
  a("SubType", SubType);
  a("Value", Value);
}

int Requirement::GetHashCode() const {
  constexpr std::uint32_t prime = 397;  // unsigned, so that the products wrap
  return static_cast<int>((((static_cast<int>(Type) * prime) ^ SubType) * prime) ^ Value);
}

}  // namespace quimbrell
