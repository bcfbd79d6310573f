#pragma once

#include <limits>

#include "backend/sdk/messages/NimbMessageInfo.h"
#include "clans/counters/ActiveClanCounter.h"
#include "core/managers/BaseManager.h"

namespace NimbCore {
class NimbManager;
class NimbMessageInfo;
}  // namespace NimbCore

namespace quimbrell {

class ClanHelpManager;
class ClanManager;
class ClanMessageManager;
class DataManager;
class MessageManager;

// The window of one source handed out since the last reset.
struct TimeCursor {
  double OldestTime = std::numeric_limits<double>::max();
  double NewestTime = 0;
};

// One entry of the chat: a message (a club line, or a help notification from the mailbox), or a help request.
struct ClanChatItemData {
  std::string NimbId;  // the sender, or the request's creator
  double Timestamp = 0;
  std::shared_ptr<NimbCore::NimbMessageInfo> NimbMessageInfo;
  ActiveClanCounterPtr ActiveClanCounter;

  bool IsCounter() const { return ActiveClanCounter != nullptr; }
  bool IsInboxMessage() const;
};

using ClanChatItems = std::vector<std::shared_ptr<ClanChatItemData>>;

// The club chat as one feed, oldest first: club lines, the player's help notifications of this club and the
// club's open help requests. Each source keeps a cursor, so that each page goes on where the last one ended.
// It reads only what the sources hold; they keep up to date by their own polls.
class ClanChatManager : public BaseManager {
 public:
  static constexpr int SourcePageSize = 100;

  bool IsChatReady() const;
  void ResetCursors();
  ClanChatItems GetChatContentsBefore(int limit);
  ClanChatItems GetChatContentsAfter(int limit);
  ClanChatItems GetAllCountersBefore();

  TimeCursor ClanMessageCursor;
  TimeCursor MessageCursor;
  TimeCursor CounterCursor;

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  NimbCore::MessageList HelpNotifications() const;
  TimeCursor& CursorOf(const ClanChatItemData& item);
  ClanChatItems Page(ClanChatItems candidates, int limit, bool backward);

  engine::Inject<ClanManager> clanManager;
  engine::Inject<MessageManager> messageManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<DataManager> dataManager;
  engine::Inject<ClanMessageManager> clanMessageManager;
  engine::Inject<ClanHelpManager> clanHelpManager;
};

}  // namespace quimbrell
