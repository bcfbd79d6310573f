#pragma once

#include "clans/chat/ClanHelpManager.h"
#include "engine/scene/Node.h"

namespace NimbCore {
class NimbManager;
class NimbMessageInfo;
struct NimbClanChatMessage;
struct NimbClanHelpNotificationMessage;
}  // namespace NimbCore

namespace engine {
class Button;
class Image;
class Label;
class SignalBus;
class Slider;
}  // namespace engine

namespace quimbrell {

class ClanErrorHandler;
class ClanManager;
class LocalizationManager;
class LocalizedLabelUI;
class PopupManager;
class TimeDifferenceUI;
struct ClanHelpDeletedSignal;
struct ClanHelpUpdateSignal;

// "Just now" for the first minute of an item, then how long ago; the same in all the chat's rows.
class ClanChatTime {
 public:
  void Start(engine::Owner owner, engine::Ref<LocalizedLabelUI> label, engine::Ref<TimeDifferenceUI> time,
             double unixSeconds);

 private:
  void Show();

  engine::Owner _owner;
  engine::Ref<LocalizedLabelUI> _label;
  engine::Ref<TimeDifferenceUI> _time;
  double _seconds = 0;
};

// A line of the club's chat, or a join, leave or kick notice.
class ClanChatItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  // False when the message has no readable line, which then gets no row.
  bool Init(std::shared_ptr<NimbCore::NimbMessageInfo> message);

  engine::Ref<LocalizedLabelUI> Name;
  engine::Ref<engine::Label> Message;
  engine::Ref<LocalizedLabelUI> TimeLabel;
  engine::Ref<TimeDifferenceUI> Time;
  engine::Ref<engine::Image> BgImage, ArrowImage;
  engine::Color SelfTint{1, 1, 1, 1};

 private:
  void OnStart() override;
  void OnEnable() override;
  void SetName();

  engine::Inject<ClanManager> clanManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;
  std::shared_ptr<NimbCore::NimbMessageInfo> _message;
  std::shared_ptr<NimbCore::NimbClanChatMessage> _payload;
  ClanChatTime _time;
  bool _started = false;
};

// A club mate has helped the player with a life.
class ClanChatHelpReceiveItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  bool Init(std::shared_ptr<NimbCore::NimbMessageInfo> message);

  engine::Ref<LocalizedLabelUI> Name;
  engine::Ref<engine::Label> Message;
  engine::Ref<LocalizedLabelUI> TimeLabel;
  engine::Ref<TimeDifferenceUI> Time;

 private:
  void OnStart() override;
  void OnEnable() override;
  void SetName();

  engine::Inject<ClanManager> clanManager;
  std::shared_ptr<NimbCore::NimbMessageInfo> _message;
  std::shared_ptr<NimbCore::NimbClanHelpNotificationMessage> _payload;
  ClanChatTime _time;
  bool _started = false;
};

// Which of its buttons a help request's row shows.
enum class HelpRowButton { Go, DisabledGo, Help, DisabledHelp, Loading };
struct HelpRowState {
  bool isOwn = false;  // the player asked
  bool hasLivesToCollect = false;
  bool helpSent = false;        // the player tapped Help, and that help has not failed
  bool helpAnswered = false;    // and it has succeeded
  bool helpUnanswered = false;  // the player's help got no answer, and no poll has told of it since
  int current = 0, goal = 0;
  bool alreadyHelped = false;  // the request's actors name the player
};
HelpRowButton ChooseHelpButton(const HelpRowState& state);

// The asker's details kept with a help request: none kept reads as empty; none when they cannot be read.
std::optional<HelpExtra> ReadHelpExtra(const engine::Json& extra);

// A member's request for lives: its progress, and Help for the others or Collect for the one who asked.
class ClanChatHelpItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  // False when the request has no first task with a goal, which then gets no row.
  bool Init(ActiveClanCounterPtr request);
  void SetButtons();
  const ActiveClanCounterPtr& Request() const { return _request; }
  // Whether the player's help is on its way or done, whatever a poll says meanwhile.
  bool IsHelpSent() const { return _helpSent; }

  engine::Ref<LocalizedLabelUI> Name;
  engine::Ref<LocalizedLabelUI> TimeLabel;
  engine::Ref<TimeDifferenceUI> Time;
  engine::Ref<engine::Button> GoButton, HelpButton, DisabledGoButton, DisabledHelpButton;
  engine::Ref<engine::Node> LoadingBar;
  engine::Ref<engine::Slider> Slider;
  engine::Ref<engine::Label> SliderText;

 private:
  void OnStart() override;
  void OnDestroy() override;
  bool Read(ActiveClanCounterPtr request);
  void SetSlider(int current);
  void SetName();
  void Help();
  void Go();
  void OnUpdated(const ClanHelpUpdateSignal& signal);
  void OnDeleted(const ClanHelpDeletedSignal& signal);

  engine::Inject<ClanManager> clanManager;
  engine::Inject<ClanHelpManager> clanHelpManager;
  engine::Inject<ClanErrorHandler> clanErrorHandler;
  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<PopupManager> popupManager;
  engine::Inject<engine::SignalBus> signalBus;

  ActiveClanCounterPtr _request;
  HelpExtra _helpExtra;
  int _current = 0;
  int _goal = 0;
  ClanChatTime _time;
  bool _started = false;
  bool _helpSent = false;      // set when Help is tapped, cleared when that help fails
  bool _helpAnswered = false;  // the help of this run has succeeded
};

}  // namespace quimbrell
