/*
 * Keeps the gifting period's record of lives sent, asked for and accepted, and picks out the
 * mailbox messages that still wait for an answer. Sending marks the friend in the record first,
 * then hands the message to MessageManager, and takes the mark back if that fails. Accepting a
 * gift marks its sender in memory, while the backend's copy waits for OnLocalSaved and
 * StoreOnceWritten. Accepting a request sends a gift back. The waiting lists and the checks before
 * a send read the same record, so one mark changes both.
 */
#include "social/gifts/SocialInteractionManager.h"

#include "backend/sdk/Timestamp.h"
#include "backend/sdk/data/TmpCounterHelper.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "core/config/GameConfigurationManager.h"
#include "data/logs/LogManager.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"
#include "engine/storage/File.h"
#include "social/friends/FriendManager.h"

namespace quimbrell {
namespace {

using NimbCore::MessageList;
using NimbCore::NimbMessageType;

template <class Payload>
std::shared_ptr<Payload> LifePayload() {
  auto payload = std::make_shared<Payload>();
  payload->GiftType = static_cast<int>(SocialInteractionManager::GiftTypes::Life);
  payload->GiftSubType = 0;
  return payload;
}

// A message that yields no payload of this type counts as no life.
template <class Payload>
bool IsLife(const MessageManager::Message& message) {
  const auto payload = message->GetMessage<Payload>();
  return payload && payload->GiftType == static_cast<int>(SocialInteractionManager::GiftTypes::Life);
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::ranges::find(list, id) != list.end();
}

}  // namespace

ENGINE_COMPONENT(SocialInteractionManager);

// Each list has a map beside it from the same ids to server times in seconds: the list answers the
// checks and counts, the map dates the marks. The short keys name the stored fields, so a changed
// key would miss data saved under the old one.
void SocialInteractionData::Fields(engine::Archive& a) {
  a("grl", giftReceivedList);
  a("gsl", giftSentList);
  a("grsl", giftReqestSentList);
  a("grd", giftReceivedDic);
  a("gsd", giftSentDic);
  a("grsd", giftReqestSentDic);
}

void SocialInteractionData::ResetData() { *this = {}; }

bool SocialInteractionManager::CanInitialize() const {
  return BaseManager::CanInitialize() && _friendManager->IsReady() && _messageManager->IsReady() &&
         _gameConfigurationManager->IsReady();
}

engine::Routine SocialInteractionManager::InitializeManager() {
  _giftRewardPeriodTotalSeconds = _gameConfigurationManager->GetIntConfiguration("GiftingPeriod", 86400);
  _socialInteractionData = {};
  // The callback empties the record in memory only; unlike ResetGiftTempData it asks for no save.
  _giftCounterHelper->Initialize(this, _giftRewardPeriodTotalSeconds, TMPDATA_SYNCER_GIFTING,
                                 [this] { _socialInteractionData.ResetData(); });
  bool answered = false;
  _giftCounterHelper->Load<SocialInteractionData>(
      engine::Guard(this,
                    [this, &answered](const SocialInteractionData& loaded) {
                      _socialInteractionData = loaded;
                      answered = true;
                    }),
      engine::Guard(this, [&answered](const NimbCore::ApiException&) { answered = true; }));
  // Either outcome sets the flag, so a backend error also ends the wait, and the manager becomes
  // ready with an empty record. The flag is held by reference and has to live until this wait is
  // over.
  co_await engine::Until([&answered] { return answered; });
  _dataManager->OnLocalSaved.Subscribe(this, &SocialInteractionManager::OnLocalSaved);
  Subscribe();
  SetManagerReady();
}

// Stores a copy without the senders whose lives are not on the disk yet. With a and b received and
// b still unsaved, the backend gets only a, while the record in memory keeps both, so b's gift
// stays hidden from the inbox.
void SocialInteractionManager::SaveData(bool) {
  SocialInteractionData stored = _socialInteractionData;
  for (const std::string& id : unsavedReceived) {
    std::erase(stored.giftReceivedList, id);
    stored.giftReceivedDic.erase(id);
  }
  _giftCounterHelper->SetData(stored, engine::Guard(this, [](const NimbCore::JsonObject&) {
                                LogManager::LogDev(DevLogLevel::INFO, "Gifting Synced", LogPriority::LOW,
                                                   "SocialInteractionManager", "SaveNimbData");
                              }));
}

void SocialInteractionManager::OnLocalSaved() {
  if (unsavedReceived.empty()) return;
  // Marks how far the writes had got at this save. The senders are copied along with it, so a gift
  // accepted during the wait is not taken for one that this save holds.
  const std::uint64_t written = engine::File::WritesHandedOver();
  // On the stepped clock the frame waits for the disk, as it does for the requests in flight.
  if (engine::Time::IsStepped()) engine::File::AwaitWritten(written);
  Run(StoreOnceWritten(unsavedReceived, written));
}

// Both arguments are taken by value because the routine runs on after OnLocalSaved has returned.
// If a was saved and b is accepted during the wait, only a is dropped from unsavedReceived;
// SaveData then lets a through and still holds b back.
engine::Routine SocialInteractionManager::StoreOnceWritten(std::vector<std::string> saved,
                                                           std::uint64_t written) {
  co_await engine::Until([written] { return engine::File::HaveWritten(written); });
  std::erase_if(unsavedReceived, [&saved](const std::string& id) { return Contains(saved, id); });
  Save();
}

void SocialInteractionManager::Dispose() {
  BaseManager::Dispose();
  CancelSubscription();
}

void SocialInteractionManager::Subscribe() { _messageManager->AddDelegate({this, this}); }

void SocialInteractionManager::CancelSubscription() {
  if (_messageManager) _messageManager->RemoveDelegate({this, this});
}

void SocialInteractionManager::ResetGiftTempData() {
  _socialInteractionData.ResetData();
  Save();
}

// Fires at most one signal of each kind for a batch: three gifts and one request give one
// GiftReceivedSignal and one GiftRequestReceivedSignal.
void SocialInteractionManager::MessageArrived(const MessageList& messages) {
  const auto has = [&](NimbMessageType type) {
    return std::ranges::any_of(messages,
                               [type](const auto& message) { return message->MessageType == type; });
  };
  if (has(NimbMessageType::GiftMessage)) _signalBus->Fire(GiftReceivedSignal{});
  if (has(NimbMessageType::GiftRequestMessage)) _signalBus->Fire(GiftRequestReceivedSignal{});
}

// Keeps at most one message per sender, the first in the mailbox's order, and only if it carries a
// life, its sender is not handled yet and is still a known friend. Messages from a, a and b, with
// a handled, leave b's alone.
MessageList SocialInteractionManager::Pending(NimbMessageType type,
                                              bool (SocialInteractionManager::*handled)(const std::string&)
                                                  const) const {
  std::vector<std::string> senders;
  MessageList kept;
  for (const auto& message : _messageManager->GetMessages(type)) {
    if (Contains(senders, message->senderId)) continue;
    senders.push_back(message->senderId);
    const bool isLife = type == NimbMessageType::GiftMessage
                            ? IsLife<NimbCore::NimbGiftMessage>(message)
                            : IsLife<NimbCore::NimbGiftRequestMessage>(message);
    if (!isLife || (this->*handled)(message->senderId)) continue;
    if (_friendManager->GetFriend(message->senderId)) kept.push_back(message);
  }
  return kept;
}

bool SocialInteractionManager::HasGiftReceived(const std::string& id) const {
  return Contains(_socialInteractionData.giftReceivedList, id);
}

MessageList SocialInteractionManager::GetGiftMessages() const {
  return Pending(NimbMessageType::GiftMessage, &SocialInteractionManager::HasGiftReceived);
}

// A request is answered by sending a gift, so a friend who was already sent one this period has no
// request waiting.
MessageList SocialInteractionManager::GetGiftRequestMessages() const {
  return Pending(NimbMessageType::GiftRequestMessage, &SocialInteractionManager::HasGiftSend);
}

int SocialInteractionManager::GetTotalGiftMessageCount() const {
  return static_cast<int>(GetGiftMessages().size() + GetGiftRequestMessages().size());
}

bool SocialInteractionManager::HasGiftSend(const std::string& id) const {
  return Contains(_socialInteractionData.giftSentList, id);
}

bool SocialInteractionManager::HasGiftRequested(const std::string& id) const {
  return Contains(_socialInteractionData.giftReqestSentList, id);
}

FriendList SocialInteractionManager::GetGiftSendableFriends() const {
  FriendList found;
  for (const auto& each : _friendManager->LoadAllFriends()) {
    if (!HasGiftSend(each->Id)) found.push_back(each);
  }
  return found;
}

FriendList SocialInteractionManager::GetGiftAskableFriends() const {
  FriendList found;
  for (const auto& each : _friendManager->LoadAllFriends()) {
    if (!HasGiftRequested(each->Id)) found.push_back(each);
  }
  return found;
}

void SocialInteractionManager::SendGift(const FriendPtr& record, bool, Completion completion) {
  // An unknown friend or a second gift in the period ends here, and the completion is then not
  // called.
  if (!record || HasGiftSend(record->Id)) return;
  auto payload = LifePayload<NimbCore::NimbGiftMessage>();
  payload->FriendNimbId = record->Id;
  Send(payload, record->Id, NimbMessageType::GiftMessage, &SocialInteractionData::giftSentList,
       &SocialInteractionData::giftSentDic, std::move(completion));
}

// The friend counts as sent to, or asked, from the send on, so that a second send cannot follow while the
// first is on its way; a message that the backend refuses, or that it never answers through the transport's
// resends, leaves the friend to be sent to or asked again.
void SocialInteractionManager::Send(MessageManager::Payload payload, const std::string& id,
                                    NimbMessageType type, Ids SocialInteractionData::* list,
                                    Times SocialInteractionData::* times, Completion completion) {
  const std::int64_t at = NimbCore::Timestamp::GetServerTimeInSeconds();
  (_socialInteractionData.*list).push_back(id);
  (_socialInteractionData.*times)[id] = at;
  // The time tells this send's mark from a later one for the same friend. If a gift marked at 1000
  // fails after the record was reset and the friend marked again at 90000, the times differ and
  // the new mark stays. The result says whether there is a change to save.
  const auto forget = [this, id, list, times, at] {
    // A mark that a later period has made stays.
    const auto sent = (_socialInteractionData.*times).find(id);
    if (sent == (_socialInteractionData.*times).end() || sent->second != at) return false;
    (_socialInteractionData.*times).erase(sent);
    std::erase(_socialInteractionData.*list, id);
    return true;
  };
  try {
    _messageManager->SendMessage(std::move(payload), id, type, std::move(completion),
                                 engine::Guard(this, [this, forget] {
                                   if (forget()) Save();
                                 }));
  } catch (...) {
    // Nothing has been saved yet on this path, so taking the mark back in memory is enough. The
    // failure callback above runs after the mark may have been stored, and therefore saves again.
    forget();
    throw;
  }
  Save();
}

void SocialInteractionManager::SendGift(const std::string& id, bool notify, Completion completion) {
  SendGift(_friendManager->GetFriend(id), notify, std::move(completion));
}

void SocialInteractionManager::SendGiftToAll(const FriendList& friends) {
  // Friends already sent to are passed over by SendGift's own check, so the list need not be
  // filtered first.
  for (const auto& each : friends) SendGift(each);
}

void SocialInteractionManager::SendGiftRequest(const FriendPtr& record, bool, Completion completion) {
  if (!record || HasGiftRequested(record->Id)) return;
  auto payload = LifePayload<NimbCore::NimbGiftRequestMessage>();
  payload->FriendNimbId = record->Id;
  Send(payload, record->Id, NimbMessageType::GiftRequestMessage, &SocialInteractionData::giftReqestSentList,
       &SocialInteractionData::giftReqestSentDic, std::move(completion));
}

void SocialInteractionManager::SendGiftRequest(const std::string& id, bool notify, Completion completion) {
  SendGiftRequest(_friendManager->GetFriend(id), notify, std::move(completion));
}

void SocialInteractionManager::SendGiftRequestToAll(const FriendList& friends) {
  for (const auto& each : friends) SendGiftRequest(each);
  // Fires once after the loop, also when the list was empty or its friends had already been asked.
  _signalBus->Fire(GiftSendAllSignal{});
}

// Settles the message and the record but adds no life itself. A null, a message of another type or
// a gift that is no life returns false before anything has changed.
bool SocialInteractionManager::AcceptGift(const MessageManager::Message& message) {
  if (!message) {
    LogManager::sendLogErrorEvent("AcceptGift message is null");
    return false;
  }
  if (message->MessageType != NimbMessageType::GiftMessage || !IsLife<NimbCore::NimbGiftMessage>(message))
    return false;
  message->ChangeState(NimbCore::MessageState::Read);
  _messageManager->RemoveMessage(message, true);
  _socialInteractionData.giftReceivedList.push_back(message->senderId);
  _socialInteractionData.giftReceivedDic[message->senderId] = NimbCore::Timestamp::GetServerTimeInSeconds();
  // The mailbox's file lets the gift go only after the save that holds its life, which also keeps its id
  // until then; the period's record takes its sender once that save is on the disk. So a kill before it
  // leaves the gift to be taken again, and one after it can neither bring the gift back nor pay it twice.
  unsavedReceived.push_back(message->senderId);
  _signalBus->Fire(GiftAcceptedSignal{});
  return true;
}

bool SocialInteractionManager::AcceptGiftRequest(const MessageManager::Message& message) {
  if (!message) {
    LogManager::sendLogErrorEvent("AcceptGiftRequest message is null");
    return false;
  }
  if (message->MessageType != NimbMessageType::GiftRequestMessage ||
      !IsLife<NimbCore::NimbGiftRequestMessage>(message)) {
    return false;
  }
  message->ChangeState(NimbCore::MessageState::Read);
  const FriendPtr sender = _friendManager->GetFriend(message->senderId);
  // This repeats SendGift's own conditions on purpose of order: SendGift would return without
  // calling the completion, and the request would then stay in the mailbox. With nothing to send,
  // it is removed here at once.
  if (!sender || HasGiftSend(sender->Id)) {
    _messageManager->RemoveMessage(message, true);
  } else {
    // The request leaves once its life has gone; one that does not go leaves it to be answered again.
    SendGift(sender, false, engine::Guard(this, [this, message](const NimbCore::JsonObject&) {
               _messageManager->RemoveMessage(message, true);
             }));
  }
  // Fires on both paths and does not wait for the backend's answer, so the request may still be in
  // the mailbox when listeners run.
  _signalBus->Fire(GiftRequestAcceptedSignal{});
  return true;
}

void SocialInteractionManager::AcceptAllGiftRequests(const MessageList& messages) {
  // The results are ignored, so a null or a message of the wrong type does not keep the rest from
  // being answered.
  for (const auto& message : messages) AcceptGiftRequest(message);
}

}  // namespace quimbrell
