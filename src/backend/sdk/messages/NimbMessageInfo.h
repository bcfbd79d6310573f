#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/sdk/messages/NimbMessageType.h"

namespace Core::Model {
struct MessageInfo;
}

namespace NimbCore {

ENGINE_ENUM(MessageState, New = 1, Unread, Read, Deleted, Processed, Inactive);

// One message, of a player's mailbox or of a clan's.
class NimbMessageInfo {
 public:
  NimbMessageInfo() = default;
  // One that has arrived. An unknown type throws, and so does a payload that does not fit it.
  explicit NimbMessageInfo(const Core::Model::MessageInfo& wire, MessageState state = MessageState::New);
  // One that this device has sent.
  NimbMessageInfo(std::string id, NimbMessageType type, std::shared_ptr<NimbMessageBase> payload,
                  std::string sender, MessageState state);

  void Fields(engine::Archive& a);

  // Builds the payload anew from MessageContext.
  void InitMessage();
  // Null when the type has no payload, or its payload is no T.
  template <class T = NimbMessageBase>
  std::shared_ptr<T> GetMessage() {
    if (!isMessageReady) InitMessage();
    return std::dynamic_pointer_cast<T>(message);
  }

  void ChangeState(MessageState state) { State = state; }
  // The id as a number, by which messages are ordered; 0 when it is none.
  double Timestamp() const { return ParseId(MessageId).value_or(0); }
  static std::optional<double> ParseId(std::string_view id);

  std::string MessageId;
  std::string senderId;
  NimbMessageType MessageType = NimbMessageType::FriendRequestMessage;
  MessageState State = MessageState::New;
  std::string MessageContext;  // the payload's JSON, as it came

 private:
  std::shared_ptr<NimbMessageBase> message;
  bool isMessageReady = false;
};

using MessageList = std::vector<std::shared_ptr<NimbMessageInfo>>;

// A mailbox as it is kept on the device.
struct NimbMessageInfoCollection {
  void Fields(engine::Archive& a);

  // After reading: builds the payloads. A message whose payload cannot be read is dropped.
  void Init();
  bool CheckXML() const { return true; }

  bool HasMessage(std::string_view id) const;
  // False for a message whose id is there already.
  bool AddMessage(std::shared_ptr<NimbMessageInfo> message);
  // Moves it to DeletedMessages, if its id is in Messages.
  void RemoveMessage(std::shared_ptr<NimbMessageInfo> message);

  std::string LastCheckDate = "0";  // the cursor: the largest id fetched
  MessageList Messages;
  MessageList ProcessedMessages;
  MessageList DeletedMessages;  // still to be deleted on the backend; not stored
};

}  // namespace NimbCore
