#pragma once

#include "core/managers/BaseManager.h"
#include "social/MessageManager.h"
#include "social/friends/FriendRecords.h"

namespace NimbCore {
class TmpCounterHelper;
}
namespace engine {
class SignalBus;
}

namespace quimbrell {

class DataManager;
class FriendManager;
class GameConfigurationManager;

// What was given, asked and accepted in the current gifting period.
struct SocialInteractionData {
  void Fields(engine::Archive& a);
  void ResetData();

  std::vector<std::string> giftReceivedList;
  std::vector<std::string> giftSentList;
  std::vector<std::string> giftReqestSentList;
  std::map<std::string, std::int64_t> giftReceivedDic;
  std::map<std::string, std::int64_t> giftSentDic;
  std::map<std::string, std::int64_t> giftReqestSentDic;
};

struct GiftReceivedSignal {};
struct GiftRequestReceivedSignal {};
struct GiftAcceptedSignal {};
struct GiftRequestAcceptedSignal {};
struct GiftSendAllSignal {};

// Lives between friends: one gift and one request to each friend a period, and one accepted gift from each.
// They travel through the mailbox; the period's record is the backend's slot "gifts", which ends with it.
class SocialInteractionManager : public BaseManager, public IMessageSubscriber {
 public:
  ENGINE_NESTED_ENUM(GiftTypes, Life = 0);
  using Completion = MessageManager::Completion;
  static constexpr const char* TMPDATA_SYNCER_GIFTING = "gifts";

  void Dispose() override;
  void Subscribe();
  void CancelSubscription();
  void ResetGiftTempData();

  void MessageArrived(const NimbCore::MessageList& messages) override;
  void MessageSent(const NimbCore::NimbMessageBase&, const std::string&, NimbCore::NimbMessageType) override {
  }

  NimbCore::MessageList GetGiftMessages() const;
  NimbCore::MessageList GetGiftRequestMessages() const;
  int GetTotalGiftMessageCount() const;
  int SendGiftCount() const { return static_cast<int>(_socialInteractionData.giftSentList.size()); }
  bool HasGiftSend(const std::string& id) const;
  int RequestedGiftCount() const {
    return static_cast<int>(_socialInteractionData.giftReqestSentList.size());
  }
  bool HasGiftRequested(const std::string& id) const;
  FriendList GetGiftSendableFriends() const;
  FriendList GetGiftAskableFriends() const;

  void SendGift(const FriendPtr& record, bool notify = false, Completion completion = {});
  void SendGift(const std::string& id, bool notify = false, Completion completion = {});
  void SendGiftToAll(const FriendList& friends);
  void SendGiftRequest(const FriendPtr& record, bool notify = false, Completion completion = {});
  void SendGiftRequest(const std::string& id, bool notify = false, Completion completion = {});
  void SendGiftRequestToAll(const FriendList& friends);
  bool AcceptGift(const MessageManager::Message& message);
  bool AcceptGiftRequest(const MessageManager::Message& message);
  void AcceptAllGiftRequests(const NimbCore::MessageList& messages);

  const SocialInteractionData& Data() const { return _socialInteractionData; }

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void SaveData(bool isImmediate) override;
  NimbCore::MessageList Pending(NimbCore::NimbMessageType type,
                                bool (SocialInteractionManager::*handled)(const std::string&) const) const;
  bool HasGiftReceived(const std::string& id) const;
  using Ids = std::vector<std::string>;
  using Times = std::map<std::string, std::int64_t>;
  void Send(MessageManager::Payload payload, const std::string& id, NimbCore::NimbMessageType type,
            Ids SocialInteractionData::* list, Times SocialInteractionData::* times, Completion completion);
  void OnLocalSaved();
  engine::Routine StoreOnceWritten(std::vector<std::string> saved, std::uint64_t written);

  engine::Inject<GameConfigurationManager> _gameConfigurationManager;
  engine::Inject<FriendManager> _friendManager;
  engine::Inject<MessageManager> _messageManager;
  engine::Inject<engine::SignalBus> _signalBus;
  engine::Inject<NimbCore::TmpCounterHelper> _giftCounterHelper;
  engine::Inject<DataManager> _dataManager;

  int _giftRewardPeriodTotalSeconds = 86400;
  // Made here, since the HUD may count the gifts before the period's record has loaded.
  SocialInteractionData _socialInteractionData;
  // Senders of gifts accepted since the last save that reached the disk, which holds their lives: the
  // backend's record leaves them out until then.
  std::vector<std::string> unsavedReceived;
};

}  // namespace quimbrell
