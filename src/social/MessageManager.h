#pragma once

#include <set>

#include "backend/sdk/messages/MessagesSyncer.h"
#include "backend/sdk/messages/NimbMessageInfo.h"
#include "core/managers/BaseManager.h"

namespace NimbCore {
class ConnectionManager;
class NimbManager;
}  // namespace NimbCore

namespace quimbrell {

class DataManager;

struct IMessageSubscriber {
  virtual ~IMessageSubscriber() = default;
  virtual void MessageArrived(const NimbCore::MessageList& messages) = 0;
  virtual void MessageSent(const NimbCore::NimbMessageBase& payload, const std::string& receiverId,
                           NimbCore::NimbMessageType type) = 0;
};

// The player's mailbox. It fetches, keeps and sends messages without looking into them: whoever has handled
// one removes it or sets it to Deleted, and the next check or save deletes it on the backend. A removal
// reaches the file right after the save that follows it, which holds what handling the message paid. Until
// both the file and the backend have let a removed message go, the save keeps its id, so that a kill between
// the save and the file, or a backend that sends it once more, cannot bring it back to be handled again.
class MessageManager : public BaseManager {
 public:
  using Message = std::shared_ptr<NimbCore::NimbMessageInfo>;
  using Payload = std::shared_ptr<NimbCore::NimbMessageBase>;
  using Completion = engine::Action<const NimbCore::JsonObject&>;
  using Failure = engine::Action<>;

  void Fields(engine::Archive& a) override;

  // Checks every CheckMessagePeriod seconds, the first time after one period.
  void StartMessageSync();
  void StopMessageSync() { syncRoutine.Stop(); }
  // Does nothing while a check is under way.
  void CheckMessages();
  bool IsMessagesFetched() const { return isMessagesFetched; }

  // From a component: AddDelegate({this, this}).
  void AddDelegate(engine::Ref<IMessageSubscriber> subscriber);
  void RemoveDelegate(engine::Ref<IMessageSubscriber> subscriber);

  // Throws when the game is playing offline. Wrap the completion in engine::Guard. A failure callback hears
  // of a reply that refuses the message and of a send skipped because sending is off; without one, a refusal
  // goes to the client's default handler.
  void SendMessage(Payload payload, const std::string& receiverId, NimbCore::NimbMessageType type,
                   Completion completion = {}, Failure onFailure = {});
  void SendMessage(Payload payload, const std::string& receiverId, NimbCore::NimbMessageType type,
                   std::int64_t expiry, Completion completion, Failure onFailure = {});
  void RemoveMessage(Message message, bool checkAtOnce = false);

  NimbCore::MessageList GetMessages(NimbCore::NimbMessageType type) const;
  NimbCore::MessageList GetMessagesBetweenFriend(const std::string& friendId) const;

  NimbCore::MessagesSyncer MessagesSyncer() const;
  std::string DataPath() const;

  NimbCore::NimbMessageInfoCollection messageCollection;
  float CheckMessagePeriod = 60;  // seconds; a change holds from the next wait

  engine::Event<const NimbCore::MessageList&> MessageArrived;
  engine::Event<const NimbCore::NimbMessageBase&, const std::string&, NimbCore::NimbMessageType> MessageSent;
  engine::Event<const Message&> MessageRemoved;

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void SaveData(bool isImmediate) override;
  void WriteFile();
  bool IsHandled(const std::string& id) const;
  void KeepHandled(const std::string& id);
  void ForgetLetGo();

  engine::Routine Sync();
  bool IsPlayingOffline() const;
  void OnFetched(const Core::Model::MessageInfos& answer);
  void Receive(const Core::Model::MessageInfo& wire, NimbCore::MessageList& arrived);
  void DeleteMessagesFromServer();
  void OnDeleted(const NimbCore::MessageList& sent);
  void OnSyncFailed(const NimbCore::ApiException& error);
  void Send(Payload payload, const std::string& receiverId, NimbCore::NimbMessageType type,
            std::string expiry, Completion completion, Failure onFailure);

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<NimbCore::ConnectionManager> connectionManager;
  engine::Inject<DataManager> dataManager;

  bool enableSendData = true;
  bool enableLoadData = true;
  bool isSyncing = false;  // from a fetch to the end of the deletion that follows it
  bool isMessagesFetched = false;
  bool isRemovalUnwritten = false;  // a message removed since the file was last written
  std::set<std::string> unwritten;  // the handled ones that the file may still hold
  std::set<std::string> letGo;      // the handled ones that the backend has deleted
  engine::RoutineHandle syncRoutine;
};

}  // namespace quimbrell
