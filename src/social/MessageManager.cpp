#include "social/MessageManager.h"

#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "data/store/JsonSupport.h"
#include "engine/Engine.h"

namespace quimbrell {
namespace {

using namespace NimbCore;

template <class Predicate>
MessageList Where(const MessageList& messages, Predicate matches) {
  MessageList found;
  for (const auto& message : messages) {
    if (matches(*message)) found.push_back(message);
  }
  return found;
}

MessageList InState(const MessageList& messages, MessageState state) {
  return Where(messages, [state](const NimbMessageInfo& message) { return message.State == state; });
}

void LogUnreadable(const Core::Model::MessageInfo& wire, const std::exception& error) {
  const std::string payload =
      wire.message.is_string() ? wire.message.get<std::string>() : engine::PrintJson(wire.message);
  LogManager::sendLogErrorEvent(
      fmt::format("Message create exception . Message : {} {}", payload, error.what()), LogPriority::HIGH,
      "MessageManager", "CheckMessages");
}

}  // namespace

ENGINE_COMPONENT(MessageManager);

void MessageManager::Fields(engine::Archive& a) {
  a("enableSendData", enableSendData);
  a("enableLoadData", enableLoadData);
  a("checkMessagePeriod", CheckMessagePeriod);
}

bool MessageManager::CanInitialize() const {
  return BaseManager::CanInitialize() && connectionManager->IsReady() && nimbManager->IsReady();
}

engine::Routine MessageManager::InitializeManager() {
  co_await engine::Until(
      [this] { return dataManager->IsReady(); });  // what was handled is read from the save
  if (enableLoadData) {
    messageCollection = JsonSupport::LoadFromPersistent<NimbMessageInfoCollection>(DataPath());
    messageCollection.Init();
    // A file written before the kill that followed a save still holds what that save says was handled.
    for (const Message& message : MessageList(messageCollection.Messages)) {
      if (!IsHandled(message->MessageId)) continue;
      messageCollection.RemoveMessage(message);
      unwritten.insert(message->MessageId);
      isRemovalUnwritten = true;
    }
  }
  // A call that is given up for its token gets neither an answer nor an error.
  connectionManager->OnTokenExpire.Subscribe(this, [this] { isSyncing = false; });
  dataManager->OnLocalSaved.Subscribe(this, [this] {
    if (enableLoadData && std::exchange(isRemovalUnwritten, false)) WriteFile();
  });
  SetManagerReady();
}

// On pause the managers save before the data store does, and the inbox saves the mailbox as it lists the
// lives: after a removal the file waits for the save that holds what the message paid, which then writes it.
void MessageManager::SaveData(bool) {
  if (!enableLoadData) return;
  DeleteMessagesFromServer();
  if (!isRemovalUnwritten) WriteFile();
}

void MessageManager::WriteFile() {
  if (!JsonSupport::Save(DataPath(), messageCollection)) return;
  unwritten.clear();
  ForgetLetGo();
}

bool MessageManager::IsHandled(const std::string& id) const {
  const auto appInfo = dataManager->IsReady() ? dataManager->GetData<NimbAppInfoData>() : nullptr;
  return appInfo && std::ranges::find(appInfo->HandledMessages, id) != appInfo->HandledMessages.end();
}

// Into the save that will hold what handling it paid.
void MessageManager::KeepHandled(const std::string& id) {
  unwritten.insert(id);
  if (!enableLoadData || !dataManager->IsReady() || IsHandled(id)) return;
  const auto appInfo = dataManager->GetData<NimbAppInfoData>();
  appInfo->HandledMessages.push_back(id);
  dataManager->SetData(appInfo);
}

// Those that neither the file nor the backend can give back any more leave the save with its next write.
void MessageManager::ForgetLetGo() {
  if (letGo.empty() || !dataManager->IsReady()) return;
  const auto appInfo = dataManager->GetData<NimbAppInfoData>();
  const auto isGone = [this](const std::string& id) { return letGo.contains(id) && !unwritten.contains(id); };
  if (std::erase_if(appInfo->HandledMessages, isGone) == 0) return;
  std::erase_if(letGo, [this](const std::string& id) { return !unwritten.contains(id); });
  dataManager->SetData(appInfo);
}

std::string MessageManager::DataPath() const {
  return "XML/Messages" + nimbManager->GetNimbAppUID() + ".json";
}

MessagesSyncer MessageManager::MessagesSyncer() const {
  return NimbCore::MessagesSyncer(nimbManager->Client());
}

bool MessageManager::IsPlayingOffline() const {
  return nimbManager->IsOfflineModeEnabled() && !connectionManager->HasNimbAndNetworkConnection();
}

// Fetching.

void MessageManager::StartMessageSync() {
  if (!syncRoutine.IsRunning()) syncRoutine = Run(Sync());
}

engine::Routine MessageManager::Sync() {
  while (true) {
    co_await engine::Seconds(CheckMessagePeriod);
    CheckMessages();
  }
}

void MessageManager::CheckMessages() {
  if (!IsReady() || isSyncing || IsPlayingOffline() || nimbManager->OfflineReady()) return;
  isSyncing = true;
  MessagesSyncer().loadMessagesAsync(messageCollection.LastCheckDate,
                                     {this, std::bind_front(&MessageManager::OnFetched, this),
                                      std::bind_front(&MessageManager::OnSyncFailed, this)});
}

// A message that cannot be read stays after the cursor, to be fetched again with whatever comes after it. A
// full page has no room for that, so there it moves the cursor too: a page of them, which any player can
// post, would otherwise come back at every check and keep every later message from being read.
void MessageManager::OnFetched(const Core::Model::MessageInfos& answer) {
  const bool isFullPage = answer.size() >= NimbCore::MessagesSyncer::PageSize;
  MessageList arrived;
  double newest = 0;
  std::string cursor = messageCollection.LastCheckDate;
  for (const Core::Model::MessageInfo& wire : answer) {
    const std::optional<double> id = NimbMessageInfo::ParseId(wire.mid.value_or(""));
    try {
      if (!id) throw engine::Error("The id is no number");
      Receive(wire, arrived);
    } catch (const std::exception& error) {
      LogUnreadable(wire, error);
      if (!isFullPage) continue;
    }
    if (id && *id > newest) std::tie(newest, cursor) = std::tie(*id, *wire.mid);
  }

  // One listener's failure must not keep the mail from the others, nor leave the check unfinished.
  if (!arrived.empty()) MessageArrived.FireProtected(arrived);
  messageCollection.LastCheckDate = cursor;
  isMessagesFetched = true;
  if (!answer.empty()) {
    LogManager::sendLogEvent(
        fmt::format("MessageManager --> Messages Loaded --> {} Total-->{} Timestamp --> {}", answer.size(),
                    messageCollection.Messages.size(), cursor));
  }
  DeleteMessagesFromServer();
}

void MessageManager::Receive(const Core::Model::MessageInfo& wire, MessageList& arrived) {
  if (wire.type == "Session") return MessagesSyncer().deleteMessagesAsync({wire}, {this, nullptr});
  const auto message = std::make_shared<NimbMessageInfo>(wire);
  if (!message->GetMessage()) throw engine::Error("{} has no payload record", *wire.type);
  // One handled before a kill that its deletion did not reach the backend: it is deleted again.
  if (IsHandled(message->MessageId)) return messageCollection.DeletedMessages.push_back(message);
  if (messageCollection.AddMessage(message)) arrived.push_back(message);
}

void MessageManager::OnSyncFailed(const ApiException& error) {
  isSyncing = false;
  nimbManager->Client().client->DefaultExceptionHandler(error);
}

// Deleting.

void MessageManager::RemoveMessage(Message message, bool checkAtOnce) {
  if (message && messageCollection.HasMessage(message->MessageId)) KeepHandled(message->MessageId);
  messageCollection.RemoveMessage(message);
  isRemovalUnwritten = true;
  MessageRemoved.Fire(message);
  if (checkAtOnce) CheckMessages();
}

void MessageManager::DeleteMessagesFromServer() {
  for (const Message& message : InState(messageCollection.Messages, MessageState::Deleted)) {
    messageCollection.RemoveMessage(message);
  }

  const MessageList removed = messageCollection.DeletedMessages;
  Texts ids;
  for (const MessageList& list : {removed, InState(messageCollection.Messages, MessageState::Processed)}) {
    for (const Message& message : list) ids.push_back(message->MessageId);
  }
  MessagesSyncer().deleteMessageByIdsAsync(ids,
                                           {this, [this, removed](const JsonObject&) { OnDeleted(removed); },
                                            std::bind_front(&MessageManager::OnSyncFailed, this)});
}

void MessageManager::OnDeleted(const MessageList& sent) {
  LogManager::sendLogEvent("Deleted Messages: " + JsonSupport::Serialize(sent));
  // Those removed since the request left wait for the next pass.
  for (const Message& message : sent) {
    std::erase(messageCollection.DeletedMessages, message);
    letGo.insert(message->MessageId);
  }
  ForgetLetGo();
  isSyncing = false;
}

// Sending.

void MessageManager::SendMessage(Payload payload, const std::string& receiverId, NimbMessageType type,
                                 Completion completion, Failure onFailure) {
  if (IsPlayingOffline()) throw engine::Error("Offline mode send message is not supported!");
  Send(std::move(payload), receiverId, type, "", std::move(completion), std::move(onFailure));
}

void MessageManager::SendMessage(Payload payload, const std::string& receiverId, NimbMessageType type,
                                 std::int64_t expiry, Completion completion, Failure onFailure) {
  Send(std::move(payload), receiverId, type, std::to_string(expiry), std::move(completion),
       std::move(onFailure));
}

void MessageManager::Send(Payload payload, const std::string& receiverId, NimbMessageType type,
                          std::string expiry, Completion completion, Failure onFailure) {
  if (!payload) throw engine::Error("A message needs a payload");
  if (!enableSendData) {
    if (onFailure) onFailure();
    return;
  }
  const auto onSent = [this, payload, receiverId, type, completion](const JsonObject& answer) {
    MessageSent.Fire(*payload, receiverId, type);
    if (completion) completion(answer);
  };
  const NimbCore::MessagesSyncer::Outgoing message{JsonSupport::Serialize(*payload), engine::EnumName(type),
                                                   std::move(expiry)};
  if (!onFailure) return MessagesSyncer().sendMessageAsync(receiverId, message, {this, onSent});
  MessagesSyncer().sendMessageAsync(receiverId, message,
                                    {this, onSent, [onFailure](const ApiException&) { onFailure(); }});
}

// Reading.

void MessageManager::AddDelegate(engine::Ref<IMessageSubscriber> subscriber) {
  if (!subscriber) return;
  MessageArrived.Subscribe(subscriber,
                           std::bind_front(&IMessageSubscriber::MessageArrived, subscriber.Get()));
  MessageSent.Subscribe(subscriber, std::bind_front(&IMessageSubscriber::MessageSent, subscriber.Get()));
}

void MessageManager::RemoveDelegate(engine::Ref<IMessageSubscriber> subscriber) {
  MessageArrived.Unsubscribe(subscriber);
  MessageSent.Unsubscribe(subscriber);
}

MessageList MessageManager::GetMessages(NimbMessageType type) const {
  return Where(messageCollection.Messages,
               [type](const NimbMessageInfo& message) { return message.MessageType == type; });
}

MessageList MessageManager::GetMessagesBetweenFriend(const std::string& friendId) const {
  return Where(messageCollection.Messages,
               [&, me = nimbManager->GetNimbAppUID()](const NimbMessageInfo& message) {
                 return message.senderId == friendId || message.senderId == me;
               });
}

}  // namespace quimbrell
