/*
 * Builds messages from what the backend delivers or this device sends, and keeps them in the lists
 * of a stored mailbox. The payload's text is what gets stored; the payload object is made from it
 * by InitMessage, in the constructor, in the collection's Init or at the first GetMessage. Within
 * the lists a message is known by its id, not by its address.
 */
#include "backend/sdk/messages/NimbMessageInfo.h"

#include "backend/api/model/SocialRecords.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "data/store/JsonSupport.h"
#include "engine/base/Text.h"

namespace NimbCore {
namespace {

// Used as a filter by Init: a null entry or an unreadable payload gives false, so one bad message
// costs only itself and not the mailbox.
bool BuildsPayload(const std::shared_ptr<NimbMessageInfo>& message) {
  if (!message) return false;
  try {
    message->InitMessage();
    return true;
  } catch (const engine::RecordError& error) {
    engine::Log::Warning(
        fmt::format("The stored message {} is dropped: {}", message->MessageId, error.what()));
    return false;
  }
}

}  // namespace

NimbMessageInfo::NimbMessageInfo(const Core::Model::MessageInfo& wire, MessageState state)
    : MessageId(wire.mid.value_or("")),
      senderId(wire.from.value_or("")),
      MessageType(NimbMessageTypeHelper::GetNimbMessageType(wire.type.value_or(""))),
      State(state),
      MessageContext(wire.message.is_string() ? wire.message.get<std::string>()
                                              : quimbrell::JsonSupport::Serialize(wire.message)) {
  // Needs MessageType and MessageContext, so it runs after the members are set.
  InitMessage();
}

// The payload is given ready-made and MessageContext stays empty. Marking it ready keeps
// GetMessage from building another from that empty text.
NimbMessageInfo::NimbMessageInfo(std::string id, NimbMessageType type,
                                 std::shared_ptr<NimbMessageBase> payload, std::string sender,
                                 MessageState state)
    : MessageId(std::move(id)),
      senderId(std::move(sender)),
      MessageType(type),
      State(state),
      message(std::move(payload)),
      isMessageReady(true) {}

void NimbMessageInfo::Fields(engine::Archive& a) {
  // Derived from MessageId, so it is written but never read back.
  double timestamp = Timestamp();
  a("MessageId", MessageId);
  a("senderId", senderId);
  a("MessageType", MessageType);
  a("State", State);
  a("MessageContext", MessageContext);
  a("Timestamp", timestamp, engine::WriteOnly);
}

void NimbMessageInfo::InitMessage() {
  message = NimbMessageFactory::CreateMessage(MessageType, MessageContext);
  isMessageReady = true;
}

std::optional<double> NimbMessageInfo::ParseId(std::string_view id) {
  const auto number = engine::ParseNumber<double>(id);
  // Infinity and NaN are refused, as they would spoil the ordering by id: "12.5" gives 12.5, while
  // "inf" gives nothing and so a Timestamp of 0.
  return number && std::isfinite(*number) ? number : std::nullopt;
}

void NimbMessageInfoCollection::Fields(engine::Archive& a) {
  a("lcd", LastCheckDate);
  a("msgs", Messages);
  a("pmsgs", ProcessedMessages);
}

void NimbMessageInfoCollection::Init() {
  for (MessageList* list : {&Messages, &ProcessedMessages, &DeletedMessages}) {
    std::erase_if(*list, std::not_fn(BuildsPayload));
  }
}

bool NimbMessageInfoCollection::HasMessage(std::string_view id) const {
  return std::ranges::any_of(Messages, [id](const auto& message) { return message->MessageId == id; });
}

bool NimbMessageInfoCollection::AddMessage(std::shared_ptr<NimbMessageInfo> message) {
  if (!message || HasMessage(message->MessageId)) return false;
  Messages.push_back(std::move(message));
  return true;
}

void NimbMessageInfoCollection::RemoveMessage(std::shared_ptr<NimbMessageInfo> message) {
  if (!message) return;
  const auto hasItsId = [&](const auto& kept) { return kept->MessageId == message->MessageId; };
  // An id that is not in Messages ends here, so removing the same message twice adds it to
  // DeletedMessages once.
  if (std::erase_if(Messages, hasItsId) == 0) return;
  std::erase_if(ProcessedMessages, hasItsId);
  DeletedMessages.push_back(std::move(message));
}

}  // namespace NimbCore
