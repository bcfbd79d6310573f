#pragma once

#include "backend/api/model/SocialRecords.h"
#include "clans/ClanReply.h"
#include "clans/chat/ClanMessageBox.h"
#include "core/managers/BaseManager.h"

namespace NimbCore {
class NimbManager;
class ConnectionManager;
}  // namespace NimbCore

namespace quimbrell {

class ClanManager;
class MessageManager;

// The club's message list: the latest page once the club is known, newer lines while polling is on, and the
// lines the player posts. Every change fires ClanMessageArrivedSignal. Offline (599 "No connection.") or
// outside a club (403 "not-member") every operation is refused through its error callback.
class ClanMessageManager : public BaseManager {
 public:
  static constexpr int InitialPageSize = 100;
  static constexpr int CheckPageSize = 500;

  ClanMessageBox& MessageBox() { return *_clanMessageBox; }
  bool IsMessagesReady() const { return _messagesInited; }

  // 0 stops polling. Outside a club only the period is kept.
  void SetCheckPeriod(float checkPeriod, bool checkNow);
  void CheckMessages();

  void LoadClanMessages(double after, int limit, ClanReply<ClanDone> reply);
  void LoadPreviousClanMessages(double before, int limit, ClanReply<ClanDone> reply);
  // Answers with the posted line, which is in the box by then.
  void SendClanMessage(std::shared_ptr<NimbCore::NimbMessageBase> message,
                       NimbCore::NimbMessageType messageType,
                       ClanReply<std::shared_ptr<NimbCore::NimbMessageInfo>> reply);
  // To each member's own mailbox; the box does not keep it.
  void SendMessageToClanUsers(std::shared_ptr<NimbCore::NimbMessageBase> message,
                              NimbCore::NimbMessageType messageType,
                              ClanReply<std::shared_ptr<NimbCore::NimbMessageInfo>> reply);

  void Dispose() override;

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  engine::Routine Poll(float period);
  bool Refused(const Core::Client::Recipient& reply) const;
  void LoadInitialMessages();
  // Where a check asks from: the newest line held, or that of a full page's lines that could not be read.
  double NewestCheckedTime() const;
  // Answers the newest time of the lines that cannot be read, 0 when there are none.
  double Store(const Core::Model::MessageInfos& received);
  // Stores the messages that come, then tells the reply that they did. With a page size, an answer that fills
  // it moves the check past its lines that cannot be read.
  NimbCore::Reply<Core::Model::MessageInfos> Storing(ClanReply<ClanDone> reply, int pageSize = 0);
  void OnJoin();
  void OnLeave();

  engine::Inject<ClanMessageBox> _clanMessageBox;
  engine::Inject<ClanManager> clanManager;
  engine::Inject<MessageManager> messageManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<NimbCore::ConnectionManager> connectionManager;
  engine::Inject<engine::SignalBus> signalBus;

  bool _messagesInited = false;
  double passedOverTime = 0;  // the newest line of a full page that could not be read
  float _checkPeriod = 0;
  engine::RoutineHandle pollRoutine;
  engine::Lifetime clanLifetime;  // ends the replies of a club that was left
};

}  // namespace quimbrell
