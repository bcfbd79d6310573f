/*
 * Maps the type text of a message to its enum value, trying the payment service's words before the
 * enum's names and numbers.
 */
#include "backend/sdk/messages/NimbMessageType.h"

#include "engine/base/Text.h"

namespace NimbCore {

NimbMessageType NimbMessageTypeHelper::GetNimbMessageType(std::string_view text) {
  if (text == "order_update") return NimbMessageType::OrderUpdateMessage;
  if (text == "Payment") return NimbMessageType::PaymentMessage;
  // Empty for a text that is no number, and an empty optional equals no type's value.
  const std::optional<int> number = engine::ParseNumber<int>(text);
  for (const NimbMessageType type : engine::EnumValues<NimbMessageType>()) {
    if (text == engine::EnumName(type) || number == static_cast<int>(type)) return type;
  }
  throw std::invalid_argument(fmt::format("\"{}\" is no message type", text));
}

}  // namespace NimbCore
