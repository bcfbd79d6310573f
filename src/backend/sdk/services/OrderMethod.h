#pragma once

#include <string>

#include "engine/base/Enum.h"

namespace NimbCore {

ENGINE_ENUM(OrderType, ASC, DESC);

// How the backend sorts a list.
struct OrderMethod {
  std::string fieldName = "name";
  OrderType orderType = OrderType::ASC;
};

}  // namespace NimbCore
