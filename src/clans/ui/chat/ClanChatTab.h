#pragma once

#include <map>

#include "clans/chat/ClanChatManager.h"
#include "clans/ui/ClanPopupTab.h"

namespace NimbCore {
class NimbManager;
}

namespace engine {
class Button;
class CanvasGroup;
class InputField;
class ScrollView;
class SignalBus;
class Template;
class Toggle;
}  // namespace engine

namespace quimbrell {

class ClanErrorHandler;
class ClanHelpManager;
class ClanManager;
class ClanMessageManager;
class DataManager;
class MessageManager;
class PopupManager;

// The club's chat: its lines, notices, help received and help requests, oldest at the top. The player writes
// lines, asks the club for lives, and may show the requests alone.
class ClanChatTab : public ClanPopupTab {
 public:
  static constexpr int PageSize = 10;
  static constexpr int RefreshSize = 100;

  void Fields(engine::Archive& a) override;

  void Submit(const std::string& text);
  void RequestLife();
  void Filter(bool on);
  void Refresh();

  std::shared_ptr<engine::Template> ClanChatItemTemplate, JoinClanChatItemTemplate, LeaveClanChatItemTemplate,
      ClanChatHelpReceiveItemTemplate, ClanChatHelpItem;
  engine::Ref<engine::ScrollView> ChatScroll;
  engine::Ref<engine::CanvasGroup> ChatScrollRenderer;
  engine::Ref<engine::InputField> InputField;
  engine::Ref<engine::Button> SendButton;
  engine::Ref<engine::Toggle> RequestFilterToggle;
  engine::Ref<engine::Button> RequestButton, DisabledRequestButton;
  engine::Ref<engine::Node> Loading;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdate() override;
  engine::Routine Begin();
  void SetWritable(bool on);
  // Adds a row at the end of the list, or at its top.
  void AddRow(const std::shared_ptr<ClanChatItemData>& item, bool atTop);
  static std::string KeyOf(const ClanChatItemData& item);
  void ScrollToBottom(float seconds, bool hideWhileMoving);

  engine::Inject<ClanChatManager> clanChatManager;
  engine::Inject<ClanHelpManager> clanHelpManager;
  engine::Inject<ClanMessageManager> clanMessageManager;
  engine::Inject<ClanManager> clanManager;
  engine::Inject<ClanErrorHandler> clanErrorHandler;
  engine::Inject<MessageManager> messageManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<DataManager> dataManager;
  engine::Inject<PopupManager> popupManager;
  engine::Inject<engine::SignalBus> signalBus;

  bool _started = false;
  // Each entry shown, by the message's or the request's id, with its row (which a request's row may leave).
  std::map<std::string, std::pair<std::shared_ptr<ClanChatItemData>, engine::Ref<engine::Node>>>
      _activeChatItems;
};

}  // namespace quimbrell
