/*
 * Builds the list of chat rows and keeps it current while the tab lives. Begin waits for the chat
 * to be ready, adds the first page, turns the controls on, and only then listens for news. Later
 * rows come from three sides: Refresh appends newer items, OnUpdate puts older pages above, and
 * Filter brings in the help requests not yet listed. All of them go through AddRow and share
 * _activeChatItems, whose keys keep an item from getting a second row.
 */
#include "clans/ui/chat/ClanChatTab.h"

#include "backend/sdk/NimbManager.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "clans/ClanSignals.h"
#include "clans/chat/ClanHelpManager.h"
#include "clans/chat/ClanMessageManager.h"
#include "clans/manager/ClanErrorHandler.h"
#include "clans/ui/ClanLoadPopup.h"
#include "clans/ui/chat/ClanChatItems.h"
#include "core/popups/PopupManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "social/MessageManager.h"

namespace quimbrell {

ENGINE_COMPONENT(ClanChatTab);

void ClanChatTab::Fields(engine::Archive& a) {
  ClanPopupTab::Fields(a);
  a("ClanChatItemTemplate", ClanChatItemTemplate);
  a("JoinClanChatItemTemplate", JoinClanChatItemTemplate);
  a("LeaveClanChatItemTemplate", LeaveClanChatItemTemplate);
  a("ClanChatHelpReceiveItemTemplate", ClanChatHelpReceiveItemTemplate);
  a("ClanChatHelpItem", ClanChatHelpItem);
  a("ChatScroll", ChatScroll);
  a("ChatScrollRenderer", ChatScrollRenderer);
  a("InputField", InputField);
  a("SendButton", SendButton);
  a("RequestFilterToggle", RequestFilterToggle);
  a("RequestButton", RequestButton);
  a("DisabledRequestButton", DisabledRequestButton);
  a("Loading", Loading);
}

void ClanChatTab::OnStart() { Run(Begin()); }

engine::Routine ClanChatTab::Begin() {
  // Made invisible but left active, so the rows can start and be laid out before the player sees
  // them.
  ChatScrollRenderer->alpha = 0;
  Loading->SetActive(true);
  DisabledRequestButton->node->SetActive(true);
  RequestButton->node->SetActive(false);
  // Until the chat is read the field takes no typing: its Enter would have nothing to send it.
  SetWritable(false);
  co_await engine::Until([this] { return clanChatManager->IsChatReady(); });

  // The calls for contents pass a size but no position, so the manager keeps the place. It is
  // reset so that this list does not go on from where an earlier one stopped.
  clanChatManager->ResetCursors();
  for (const auto& item : clanChatManager->GetChatContentsBefore(PageSize)) AddRow(item, false);
  // The controls answer from the moment they show.
  InputField->onSubmit.Subscribe(this, &ClanChatTab::Submit);
  if (SendButton) SendButton->onClick.Subscribe(this, [this] { Submit(InputField->Text()); });
  SetWritable(true);
  RequestButton->onClick.Subscribe(this, &ClanChatTab::RequestLife);
  RequestFilterToggle->onValueChanged.Subscribe(this, &ClanChatTab::Filter);
  if (clanHelpManager->IsHelpAvailable()) {
    RequestButton->node->SetActive(true);
    DisabledRequestButton->node->SetActive(false);
  }
  // The new rows get two frames to start and fill their texts before the layout is computed and
  // the list is moved to its end.
  co_await engine::NextFrame();
  co_await engine::NextFrame();

  Loading->SetActive(false);
  engine::RectTransform::LayoutNow();
  // 0 is the bottom, where the newest row stands, and 1 is the top.
  ChatScroll->SetNormalizedPosition(engine::Vertical, 0);
  ChatScrollRenderer->alpha = 1;
  // There is no wait between this and the subscriptions below, so _started also tells OnDestroy
  // that they exist.
  _started = true;
  signalBus->Subscribe<ClanMessageArrivedSignal>(this, &ClanChatTab::Refresh);
  signalBus->Subscribe<ClanHelpCreateSignal>(this, &ClanChatTab::Refresh);
  messageManager->MessageArrived.Subscribe(this, [this] { Refresh(); });
}

void ClanChatTab::SetWritable(bool on) {
  InputField->SetInteractable(on);
  if (!on) InputField->Unfocus();
  if (SendButton) SendButton->SetInteractable(on);
}

// The prefix keeps a request and a message with equal ids apart: id 7 gives "counter:7" or
// "message:7".
std::string ClanChatTab::KeyOf(const ClanChatItemData& item) {
  if (item.IsCounter()) return "counter:" + item.ActiveClanCounter->Id();
  return "message:" + (item.NimbMessageInfo ? item.NimbMessageInfo->MessageId : std::string());
}

// A row is made inactive, given its data by Init and activated only afterwards, so its OnStart
// finds the data. A refused row is destroyed at once and not recorded.
void ClanChatTab::AddRow(const std::shared_ptr<ClanChatItemData>& item, bool atTop) {
  if (!item) return;
  const engine::Ref<engine::Node> content = ChatScroll->content->node;
  engine::Ref<engine::Node> row;
  if (item->IsCounter()) {
    // The class name is qualified because the tab's template field of the same name hides it here.
    const auto help =
        engine::InstantiateInactive(ClanChatHelpItem, content)->Get<quimbrell::ClanChatHelpItem>();
    if (!help->Init(item->ActiveClanCounter)) {
      help->node->DestroyNow();
      return;
    }
    row = help->node;
    row->SetActive(true);
  } else if (item->IsInboxMessage()) {
    const auto received =
        engine::InstantiateInactive(ClanChatHelpReceiveItemTemplate, content)->Get<ClanChatHelpReceiveItem>();
    if (!received->Init(item->NimbMessageInfo)) {
      received->node->DestroyNow();
      return;
    }
    row = received->node;
    // Messages join hidden while the filter is on; help requests above are shown either way.
    row->SetActive(!RequestFilterToggle->IsOn());
  } else {
    const auto payload =
        item->NimbMessageInfo ? item->NimbMessageInfo->GetMessage<NimbCore::NimbClanChatMessage>() : nullptr;
    if (!payload) return;
    // A kick shares the template of a leave, and the row itself chooses the different text. Types
    // not named here get the plain chat line.
    const std::shared_ptr<engine::Template>& original =
        payload->chatMessageType == NimbCore::ClanChatMessageTypes::Join ? JoinClanChatItemTemplate
        : payload->chatMessageType == NimbCore::ClanChatMessageTypes::Leave ||
                payload->chatMessageType == NimbCore::ClanChatMessageTypes::Kick
            ? LeaveClanChatItemTemplate
            : ClanChatItemTemplate;
    const auto line = engine::InstantiateInactive(original, content)->Get<ClanChatItem>();
    if (!line->Init(item->NimbMessageInfo)) {
      line->node->DestroyNow();
      return;
    }
    row = line->node;
    row->SetActive(!RequestFilterToggle->IsOn());
  }
  if (atTop) {
    row->SetAsFirstSibling();
  } else {
    row->SetAsLastSibling();
  }
  // The entry holds the row for Filter and stays when the row destroys itself, so a deleted
  // request is not added again.
  _activeChatItems[KeyOf(*item)] = {item, row};
}

void ClanChatTab::Refresh() {
  if (!node) return;
  // Measured before rows are added, because they lengthen the content and shift the position. At
  // 0.03 the list follows the new rows; at 0.2 the player is reading older ones and is left there.
  const bool atBottom = std::abs(ChatScroll->NormalizedPosition(engine::Vertical)) < 0.05f;
  for (const auto& item : clanChatManager->GetChatContentsAfter(RefreshSize)) {
    if (item && !_activeChatItems.contains(KeyOf(*item))) AddRow(item, false);
  }
  if (atBottom) ScrollToBottom(0.25f, false);
}

void ClanChatTab::OnUpdate() {
  if (!_started) return;
  // Pulled past its top: the next older page goes above, newest first.
  if (ChatScroll->NormalizedPosition(engine::Vertical) <= 1) return;
  const ClanChatItems older = clanChatManager->GetChatContentsBefore(PageSize);
  // Each row goes to the very top, so the page is walked backwards: A, B, C is added as C, B, A
  // and reads A, B, C again.
  for (auto item = older.rbegin(); item != older.rend(); ++item) {
    if (*item && !_activeChatItems.contains(KeyOf(**item))) AddRow(*item, true);
  }
}

void ClanChatTab::Filter(bool on) {
  // Requests from pages not yet read are added first, so the filtered list is not limited to what
  // the player has scrolled through.
  for (const auto& item : clanChatManager->GetAllCountersBefore()) {
    if (item && !_activeChatItems.contains(KeyOf(*item))) AddRow(item, true);
  }
  for (const auto& [key, entry] : _activeChatItems) {
    // The row is tested because an entry can outlive it.
    if (!entry.first->IsCounter() && entry.second) entry.second->SetActive(!on);
  }
  ScrollToBottom(0.05f, true);
}

void ClanChatTab::ScrollToBottom(float seconds, bool hideWhileMoving) {
  if (hideWhileMoving) ChatScrollRenderer->alpha = 0;
  const engine::Ref<engine::ScrollView> scroll = ChatScroll;
  const engine::Ref<engine::CanvasGroup> renderer = ChatScrollRenderer;
  const float from = ChatScroll->NormalizedPosition(engine::Vertical);
  // The callbacks hold references of their own and not the tab.
  engine::tween::Value(ChatScroll, from, 0, seconds, [scroll](float position) {
    scroll->SetNormalizedPosition(engine::Vertical, position);
  }).OnComplete(ChatScroll, [renderer, hideWhileMoving] {
    if (hideWhileMoving && renderer) renderer->alpha = 1;
  });
}

void ClanChatTab::Submit(const std::string& text) {
  if (text.empty()) return;
  // AddRow hides messages while the filter is on, so the player would not see the line just sent.
  RequestFilterToggle->SetOn(false);
  InputField->SetText("");
  auto line = std::make_shared<NimbCore::NimbClanChatMessage>();
  line->message = text;
  line->chatMessageType = NimbCore::ClanChatMessageTypes::Chat;
  line->id = nimbManager->GetNimbAppUID();
  const auto common = dataManager->GetData<NimbCommonData>();
  // Goes with the line as the fallback name for its row.
  line->name = common ? common->Name : "";
  line->customData = "";
  ClanErrorHandler* errors = &*clanErrorHandler;
  // No row is added on success: Refresh makes it once the manager's contents include the line.
  clanMessageManager->SendClanMessage(
      line, NimbCore::NimbMessageType::ClanChatMessage,
      {clanMessageManager.GetRef(), nullptr,
       [errors](const NimbCore::ApiException& error) { errors->Handle(error); }});
}

// Both answers hide the load popup, even when the tab is gone, so the popup manager is captured
// apart from the tab. After a failure the request button stays, and the player can ask again.
void ClanChatTab::RequestLife() {
  ClanLoadPopup::Show(*popupManager);
  PopupManager* popups = &*popupManager;
  ClanErrorHandler* errors = &*clanErrorHandler;
  clanHelpManager->CreateLifeRequest(
      {clanHelpManager.GetRef(),
       [this, popups, alive = engine::Owner(this)](const ActiveClanCounterPtr&) {
         if (alive.IsAlive()) {
           Refresh();
           RequestButton->node->SetActive(false);
           DisabledRequestButton->node->SetActive(true);
         }
         ClanLoadPopup::Hide(*popups);
       },
       [popups, errors](const NimbCore::ApiException& error) {
         ClanLoadPopup::Hide(*popups);
         errors->Handle(error);
       }});
}

void ClanChatTab::OnDestroy() {
  // A tab destroyed while Begin still waits has not subscribed to these yet.
  if (!_started) return;
  if (messageManager) messageManager->MessageArrived.Unsubscribe(this);
  if (signalBus) {
    signalBus->Unsubscribe<ClanMessageArrivedSignal>(this);
    signalBus->Unsubscribe<ClanHelpCreateSignal>(this);
  }
}

}  // namespace quimbrell
