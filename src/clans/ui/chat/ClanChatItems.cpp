/*
 * Fills the rows of the club chat: chat lines and membership notices, thanks for a help received,
 * and requests for lives. Init hands a row its data and OnStart then fills the labels from it, so
 * Init has to come first and a row that it refused has nothing to show. A message row changes
 * later only in its name and its time, while a help request also follows the update and delete
 * signals that carry its id. The button of a request is picked by ChooseHelpButton from the row's
 * own flags, the progress and what the help manager knows.
 */
#include "clans/ui/chat/ClanChatItems.h"

#include "backend/sdk/NimbManager.h"
#include "backend/sdk/Timestamp.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "backend/sdk/messages/NimbMessageInfo.h"
#include "characters/coins/TableCoinCollectTween.h"
#include "clans/ClanSignals.h"
#include "clans/manager/ClanErrorHandler.h"
#include "clans/manager/ClanManager.h"
#include "clans/model/ClanData.h"
#include "clans/ui/ClanPopup.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/localization/time/TimeDifferenceUI.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "story/tasks/TasksPopup.h"

namespace quimbrell {

ENGINE_COMPONENT(ClanChatItem);
ENGINE_COMPONENT(ClanChatHelpReceiveItem);
ENGINE_COMPONENT(ClanChatHelpItem);

namespace {

constexpr char nameKey[] = "ui.popup.clan.name";

// A member's name as the club knows it; "default.name" is translated by the label.
std::string MemberName(const ClanManager& clans, const std::string& userId, const std::string& fallback) {
  std::string name = clans.GetClanMemberName(userId, fallback);
  return name.empty() ? "default.name" : name;
}

}  // namespace

void ClanChatTime::Start(engine::Owner owner, engine::Ref<LocalizedLabelUI> label,
                         engine::Ref<TimeDifferenceUI> time, double unixSeconds) {
  _owner = owner;
  _label = label;
  _time = time;
  _seconds = unixSeconds;
  Show();
}

void ClanChatTime::Show() {
  // A template may lack either label, and its row then shows no time at all.
  if (!_label || !_time) return;
  const double elapsed = static_cast<double>(NimbCore::Timestamp::GetServerTimeInSeconds()) - _seconds;
  if (elapsed < 60) {
    // Counts down the seconds until the item is a minute old, and then shows how long ago it was.
    _label->SetLocalizationTextKey("ui.popup.clan.chatitem.justnow");
    // A time far ahead, as a message id that is no time may give, is looked at again each minute.
    const int left = static_cast<int>(std::clamp(60 - elapsed, 1.0, 60.0));
    _time->node->SetActive(false);
    // An item 45.5 seconds old gives 14 here. Show then runs at about 59.5 seconds, waits the
    // minimum of 1 second, and switches to the time difference at about 60.5. The row is the owner
    // of the call because this object is a member of the row.
    engine::tween::DelayedCall(_owner, static_cast<float>(left), [this] { Show(); });
    return;
  }
  _label->SetLocalizationTextKey("ui.popup.clan.chatitem.timediff");
  // One from before 1970 counts up from 1970, within the dates that a clock holds.
  _time->SetCountUp(engine::DateTime(engine::FromSeconds(std::max(_seconds, 0.0))), 60);
  _time->node->SetActive(true);
}

void ClanChatItem::Fields(engine::Archive& a) {
  a("Name", Name);
  a("Message", Message);
  a("TimeLabel", TimeLabel);
  a("Time", Time);
  a("BgImage", BgImage);
  a("ArrowImage", ArrowImage);
  a("SelfTint", SelfTint);
}

// The message is kept beside its payload because OnStart still needs its timestamp.
bool ClanChatItem::Init(std::shared_ptr<NimbCore::NimbMessageInfo> message) {
  _message = std::move(message);
  _payload = _message ? _message->GetMessage<NimbCore::NimbClanChatMessage>() : nullptr;
  if (!_payload) return false;
  // Only the player's own chat lines are tinted. A join, leave or kick notice keeps the colours of
  // its template, whoever sent it.
  if (_payload->chatMessageType == NimbCore::ClanChatMessageTypes::Chat &&
      _message->senderId == nimbManager->GetNimbAppUID()) {
    if (BgImage) BgImage->color = SelfTint;
    if (ArrowImage) ArrowImage->color = SelfTint;
  }
  return true;
}

void ClanChatItem::OnStart() {
  if (!_payload) return;
  if (Message) Message->SetText(_payload->message);
  _time.Start(this, TimeLabel, Time, _message->Timestamp());
  SetName();
  _started = true;
}

// Does nothing until OnStart has set the first name. After that, each time the row is shown again,
// as when the chat's filter is turned off, the name is looked up afresh, so a member's new name
// appears without a new row.
void ClanChatItem::OnEnable() {
  if (_started) SetName();
}

// The member is looked up by the id in the payload, not by the sender of the message. In a notice
// the name is a parameter of the whole sentence, so Name holds the complete line.
void ClanChatItem::SetName() {
  const std::string name = MemberName(*clanManager, _payload->id, _payload->name);
  switch (_payload->chatMessageType) {
    case NimbCore::ClanChatMessageTypes::Leave:
      Name->SetLocalizationTextKey("ui.popup.clan.chatitem.left", {"Player", name});
      break;
    case NimbCore::ClanChatMessageTypes::Join:
      Name->SetLocalizationTextKey("ui.popup.clan.chatitem.join", {"Player", name});
      break;
    case NimbCore::ClanChatMessageTypes::Kick:
      Name->SetLocalizationTextKey("ui.popup.clan.chatitem.kick", {"Player", name});
      break;
    // Chat lines, and any type not listed above, show just the name here; their text is in
    // Message.
    default:
      Name->SetLocalizationTextKey(nameKey, {"Name", name});
  }
}

void ClanChatHelpReceiveItem::Fields(engine::Archive& a) {
  a("Name", Name);
  a("Message", Message);
  a("TimeLabel", TimeLabel);
  a("Time", Time);
}

bool ClanChatHelpReceiveItem::Init(std::shared_ptr<NimbCore::NimbMessageInfo> message) {
  _message = std::move(message);
  _payload = _message ? _message->GetMessage<NimbCore::NimbClanHelpNotificationMessage>() : nullptr;
  return _payload != nullptr;
}

void ClanChatHelpReceiveItem::OnStart() {
  if (!_payload) return;
  if (Message) Message->SetText(_payload->message);
  _time.Start(this, TimeLabel, Time, _message->Timestamp());
  SetName();
  _started = true;
}

void ClanChatHelpReceiveItem::OnEnable() {
  if (_started) SetName();
}

// Here the helper is the sender of the message, so senderId is looked up and the payload gives
// only the fallback name.
void ClanChatHelpReceiveItem::SetName() {
  Name->SetLocalizationTextKey("ui.popup.clan.helpitem.helped",
                               {"Player", MemberName(*clanManager, _message->senderId, _payload->name)});
}

void ClanChatHelpItem::Fields(engine::Archive& a) {
  a("Name", Name);
  a("TimeLabel", TimeLabel);
  a("Time", Time);
  a("GoButton", GoButton);
  a("HelpButton", HelpButton);
  a("DisabledGoButton", DisabledGoButton);
  a("DisabledHelpButton", DisabledHelpButton);
  a("LoadingBar", LoadingBar);
  a("Slider", Slider);
  a("SliderText", SliderText);
}

std::optional<HelpExtra> ReadHelpExtra(const engine::Json& extra) {
  if (extra.is_null()) return HelpExtra();
  try {
    // Thrown so that a wrong shape, such as an array or a string, ends in the same log entry and
    // empty result as a failed conversion.
    if (!extra.is_object()) throw std::runtime_error("not an object");
    return engine::FromTree<HelpExtra>(extra);
  } catch (const std::exception& error) {
    LogManager::LogDev(DevLogLevel::ERROR,
                       std::string("The help request's extra is unreadable: ") + error.what(),
                       LogPriority::NORMAL, "ClanChatHelpItem", "Init");
    return std::nullopt;
  }
}

// Serves both Init and later updates. All checks run on locals, and the members are assigned only
// when nothing can be refused any more, so an unreadable update leaves the row with its earlier
// request and progress.
bool ClanChatHelpItem::Read(ActiveClanCounterPtr request) {
  // A request without a first task that has a goal, or with details that cannot be read, is not shown.
  if (!request || request->Tasks().empty()) return false;
  const Core::Model::Task& task = request->Tasks().front();
  if (!task.current || !task.goal) return false;
  const auto data = request->Data();
  std::optional<HelpExtra> extra = data ? ReadHelpExtra(data->Extra) : HelpExtra();
  if (!extra) return false;
  _request = std::move(request);
  _helpExtra = std::move(*extra);
  _current = *task.current;
  _goal = *task.goal;
  return true;
}

bool ClanChatHelpItem::Init(ActiveClanCounterPtr request) {
  if (!Read(std::move(request))) return false;
  SetSlider(_current);
  return true;
}

// A progress of 2 with a goal of 5 sets the slider to 0.4 and the text to "2/5". The divisor is at
// least 1, so a goal of 0 does not divide by zero.
void ClanChatHelpItem::SetSlider(int current) {
  if (Slider) Slider->SetValueSilently(static_cast<float>(current) / static_cast<float>(std::max(1, _goal)));
  if (SliderText) SliderText->SetText(fmt::format("{}/{}", current, _goal));
}

void ClanChatHelpItem::OnStart() {
  if (!_request) return;
  _time.Start(this, TimeLabel, Time, static_cast<double>(_request->StartDate()));
  GoButton->onClick.Subscribe(this, &ClanChatHelpItem::Go);
  HelpButton->onClick.Subscribe(this, &ClanChatHelpItem::Help);
  SetName();
  SetButtons();
  signalBus->Subscribe<ClanHelpUpdateSignal>(this, &ClanChatHelpItem::OnUpdated);
  signalBus->Subscribe<ClanHelpDeletedSignal>(this, &ClanChatHelpItem::OnDeleted);
  // Tells OnDestroy that the two signals are subscribed.
  _started = true;
}

void ClanChatHelpItem::SetName() {
  Name->SetLocalizationTextKey(
      nameKey, {"Name", MemberName(*clanManager, _request->CreatorId(), _helpExtra.UserName)});
}

// The order of the checks is the rule. The asker's own row never offers Help, whatever the other
// fields say. An unanswered help comes before the row's own flags because the help manager keeps
// it by request id: a row made anew, with helpSent false, still shows Loading and does not offer a
// second help.
HelpRowButton ChooseHelpButton(const HelpRowState& state) {
  if (state.isOwn) return state.hasLivesToCollect ? HelpRowButton::Go : HelpRowButton::DisabledGo;
  // The player's own help holds over what a poll read before it landed.
  if (state.helpUnanswered) return state.alreadyHelped ? HelpRowButton::DisabledHelp : HelpRowButton::Loading;
  // With 3 of 5 and a help that has succeeded, this gives DisabledHelp even while alreadyHelped is
  // still false, so an older poll cannot bring Help back.
  if (state.helpSent) return state.helpAnswered ? HelpRowButton::DisabledHelp : HelpRowButton::Loading;
  // For another member's request with no help under way, 5 of 5 gives DisabledHelp, and 4 of 5
  // gives Help unless the player is already among its actors.
  if (state.current >= state.goal || state.alreadyHelped) return HelpRowButton::DisabledHelp;
  return HelpRowButton::Help;
}

// Hides all the buttons and the loading bar before it shows one of them, so it can be called again
// from any state. It needs the request that Init has set.
void ClanChatHelpItem::SetButtons() {
  for (const auto& button : {GoButton, HelpButton, DisabledGoButton, DisabledHelpButton})
    button->node->SetActive(false);
  LoadingBar->SetActive(false);
  const std::string self = nimbManager->GetNimbAppUID();
  const bool isOwn = _request->CreatorId() == self;
  // The lives to collect are asked for only on the player's own request. The question names no
  // request, so any uncollected life turns Go on.
  const HelpRowButton shown =
      ChooseHelpButton({.isOwn = isOwn,
                        .hasLivesToCollect = isOwn && clanHelpManager->IsHaveAnyNotCollectedLife(),
                        .helpSent = _helpSent,
                        .helpAnswered = _helpAnswered,
                        .helpUnanswered = clanHelpManager->IsHelpUnanswered(_request->Id()),
                        .current = _current,
                        .goal = _goal,
                        .alreadyHelped = _request->IsFirstTaskContainsActor(self)});
  switch (shown) {
    case HelpRowButton::Go:
      GoButton->node->SetActive(true);
      break;
    case HelpRowButton::DisabledGo:
      DisabledGoButton->node->SetActive(true);
      break;
    case HelpRowButton::Help:
      HelpButton->node->SetActive(true);
      break;
    case HelpRowButton::DisabledHelp:
      DisabledHelpButton->node->SetActive(true);
      break;
    case HelpRowButton::Loading:
      LoadingBar->SetActive(true);
      break;
  }
}

void ClanChatHelpItem::Help() {
  if (_helpSent) return;
  // Set before the request goes out, so a second tap finds it and an answer that comes at once is
  // not overwritten.
  _helpSent = true;
  HelpButton->node->SetActive(false);
  LoadingBar->SetActive(true);
  // The managers outlive this row; what touches the row checks that it is still there. The help manager pays
  // the help before it answers.
  const engine::Ref<ClanChatHelpItem> row = this;
  ClanErrorHandler* errors = &*clanErrorHandler;
  clanHelpManager->AddToRequest(_request, 1,
                                {clanHelpManager.GetRef(),
                                 [row](const std::optional<Core::Model::ProgressResponse>& progress) {
                                   if (!row) return;
                                   // Must be set before SetButtons, which then shows DisabledHelp
                                   // instead of Loading.
                                   row->_helpAnswered = true;
                                   // An answer without a count leaves the last known progress in
                                   // place.
                                   if (progress && progress->current) row->_current = *progress->current;
                                   row->SetSlider(row->_current);
                                   row->SetButtons();
                                   if (row->node->IsActive()) {
                                     // The animation is made under the canvas and not under the
                                     // row, so it can go on when the row is hidden or destroyed.
                                     // Without that canvas it is left out.
                                     if (const auto canvas = engine::Scenes::FindNode("DialogCanvas")) {
                                       // The button is hidden by now, but its rectangle still
                                       // gives the place where the animation starts.
                                       const auto rect = row->HelpButton->node->Get<engine::RectTransform>();
                                       TableCoinCollectTween::Create(
                                           canvas, rect->ScreenPosition(),
                                           fmt::format("+{}", ClanConstants::HelpReward),
                                           {.DeltaY = 75, .IdleDuration = 0.75f});
                                     }
                                   }
                                 },
                                 [row, errors](const NimbCore::ApiException& error) {
                                   if (row) {
                                     // Cleared before SetButtons, so Help can be offered again. If
                                     // the manager counts this help as unanswered, the row goes
                                     // back to Loading instead.
                                     row->_helpSent = false;
                                     row->LoadingBar->SetActive(false);
                                     row->SetButtons();
                                   }
                                   // Outside the check of the row, so the error is handled even
                                   // when the chat has been closed meanwhile.
                                   errors->Handle(error);
                                 }});
}

void ClanChatHelpItem::Go() {
  if (popupManager->IsOpen<ClanPopup>()) popupManager->Hide<ClanPopup>();
  // The inbox, where the asker collects the lives.
  popupManager->Show<TasksPopup>(TasksPopupData("InboxTab"));
}

// The signal reaches every started help row, and each picks out its own request by id, since the
// signal may carry a newer object for the same request. Progress and buttons follow the update;
// the name and the time stay as OnStart set them.
void ClanChatHelpItem::OnUpdated(const ClanHelpUpdateSignal& signal) {
  if (!signal.ActiveClanCounter || !_request || signal.ActiveClanCounter->Id() != _request->Id()) return;
  if (!Read(signal.ActiveClanCounter)) return;
  SetSlider(_current);
  SetButtons();
}

void ClanChatHelpItem::OnDeleted(const ClanHelpDeletedSignal& signal) {
  if (!signal.ActiveClanCounter || !_request || signal.ActiveClanCounter->Id() != _request->Id()) return;
  node->Destroy();
}

// A row that was refused by Init or never started has no subscriptions to drop. The bus is tested
// because it may be gone before the row.
void ClanChatHelpItem::OnDestroy() {
  if (_started && signalBus) {
    signalBus->Unsubscribe<ClanHelpUpdateSignal>(this);
    signalBus->Unsubscribe<ClanHelpDeletedSignal>(this);
  }
}

}  // namespace quimbrell
