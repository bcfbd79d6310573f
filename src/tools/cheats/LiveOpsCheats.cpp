/*
 * Entries of the cheat popup for the live side of the game: weekly events, gifts, rewards,
 * tournaments, notifications, mailbox, clans, offers and news. Prepare fills the popup from the
 * present state, and ApplyCheat or a button callback reads the arguments back by label, so labels
 * must match between them. Some cheats act at once through the injected managers, while others
 * write Preferences that are read at a later start. AddLiveOpsCheats hands one of each to the
 * caller's list.
 */
#include "app/notifications/NotificationData.h"
#include "app/notifications/NotificationManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/Timestamp.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "backend/sdk/payment/NimbPaymentManager.h"
#include "clans/chat/ClanHelpManager.h"
#include "clans/manager/ClanJoinController.h"
#include "clans/manager/ClanManager.h"
#include "core/popups/PopupManager.h"
#include "data/sections/LiveSections.h"
#include "data/store/DataManager.h"
#include "engine/Application.h"
#include "engine/crypto/Version.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/Preferences.h"
#include "liveops/dailygift/DailyGiftManager.h"
#include "liveops/dailygift/DailyGiftNotificationSetter.h"
#include "liveops/dailygift/DailyGiftPopup.h"
#include "liveops/events/WeeklyEventManager.h"
#include "liveops/news/Newspaper.h"
#include "liveops/news/NewspaperManager.h"
#include "liveops/news/UpdateRewardManager.h"
#include "liveops/offers/SpecialOfferManager.h"
#include "liveops/rate/RateAppManager.h"
#include "liveops/streak/StreakEventArea.h"
#include "liveops/tournaments/TournamentManager.h"
#include "match3/model/Vocabulary.h"
#include "social/MessageManager.h"
#include "social/gifts/SocialInteractionManager.h"
#include "tools/cheats/BaseCheat.h"
#include "tools/cheats/CheatHelpers.h"
#include "tools/cheats/CheatPopup.h"
#include "tools/support/SupportMessagePopup.h"

namespace quimbrell {
namespace {

using H = CheatArgumentHelper;
using engine::Preferences;

// Opens or closes one weekly event for everybody, by changing its definition until the next start.
template <class Derived, WeeklyEventType type>
class WeeklyEventCheat : public Cheat<Derived> {
 public:
  // The box shows whether the event is active now, and ApplyCheat takes a difference from that
  // state as the wish to switch.
  void Prepare() override { H::SetBoolArgument(*this, "Active", events->IsEventActive(type)); }

  void ApplyCheat() override {
    const bool active = H::GetBoolArgument(*this, "Active").value_or(false);
    // Applying without a change leaves the definition alone and does not reset the event.
    if (active != events->IsEventActive(type)) {
      WeeklyEventInfo* info = events->EditEventInfo(events->GetEventId(type));
      if (!info) throw engine::Error("The catalogue has no {}", engine::EnumName(type));
      // Opening widens every limit: days 0 to 6, hours 0 to 23 and no minimum level, so the event
      // is open at whatever time and level the cheat is used.
      if (active) {
        info->startDay = 0;
        info->endDay = 6;
        info->startHour = 0;
        info->endHour = 23;
        info->minLevel = 0;
      } else {
        // Closing leaves the days and hours as they are and raises the minimum level to the
        // largest int, which no real level reaches. Opening the event again sets it back to 0.
        info->minLevel = std::numeric_limits<int>::max();
      }
      // Comes after the edits, so that the event is reset with the new definition in place.
      events->ResetEvent(info->id);
      popups->template Hide<CheatPopup>();
    }
    // Outside the condition, so a derived class gets its turn even when nothing was switched.
    AfterApply();
  }

 protected:
  virtual void AfterApply() {}

  engine::Inject<WeeklyEventManager> events;
  engine::Inject<PopupManager> popups;
};

// Passing the class itself as the first argument gives each event its own Cheat base, and the
// enumerator picks the event; everything else comes from the template.
class CheatDeliveryEvent : public WeeklyEventCheat<CheatDeliveryEvent, WeeklyEventType::DeliveryEvent> {};
class CheatOrangeEvent : public WeeklyEventCheat<CheatOrangeEvent, WeeklyEventType::OrangeEvent> {};
// The streak meter reads the event again, whether or not it changed.
class CheatStreakEvent : public WeeklyEventCheat<CheatStreakEvent, WeeklyEventType::StreakEvent> {
  void AfterApply() override { signals->Fire(StreakPlayRefreshSignal{}); }

  engine::Inject<engine::SignalBus> signals;
};

// The buttons act at once on the stored time, while the three numbers are written only by
// ApplyCheat.
class CheatDailyGift : public Cheat<CheatDailyGift> {
 public:
  void Prepare() override {
    H::SetButtonArgument(*this, "Force Open", [this] {
      // The time entry goes first, so the popup opens with no stored waiting time left.
      gifts->DeleteTimeEntry();
      popups->Show<DailyGiftPopup>();
      popups->Hide<CheatPopup>();
    });
    H::SetButtonArgument(*this, "Reset Time", [this] { gifts->DeleteTimeEntry(); });
    H::SetIntArgument(*this, "TimeIntervalAsSeconds", gifts->GetTimeInterval());
    H::SetIntArgument(*this, "ReminderNotificationTime", reminders->GetReminderInterval());
    H::SetFloatArgument(*this, "RemainingTime", float(gifts->GetRemainingTime()));
    // Reads the preference through the key that DailyGiftManager itself declares, so the date
    // shown follows the manager's own entry.
    H::SetInfo(*this, "No Reward Before",
               CheatDate(Preferences::GetInt(DailyGiftManager::ClaimedPlayerPrefKey)));
  }

  void ApplyCheat() override {
    // All three arguments are read before the first setter runs, so no manager is changed while
    // the input is still being collected.
    const int interval = Required(H::GetIntArgument(*this, "TimeIntervalAsSeconds"), "TimeIntervalAsSeconds");
    const int reminder =
        Required(H::GetIntArgument(*this, "ReminderNotificationTime"), "ReminderNotificationTime");
    const float remaining = Required(H::GetFloatArgument(*this, "RemainingTime"), "RemainingTime");
    gifts->SetTimeInterval(interval);
    reminders->SetReminderTime(reminder);
    gifts->SetRemainingTime(remaining);
  }

 private:
  engine::Inject<DailyGiftManager> gifts;
  engine::Inject<DailyGiftNotificationSetter> reminders;
  engine::Inject<PopupManager> popups;
};

// The comeback reward reads these as it starts, so they hold from the next start.
class CheatComebackReward : public Cheat<CheatComebackReward> {
 public:
  void Prepare() override {
    // The interval is edited as text and starts from the stored value, while the duration field
    // starts at 60 each time, whatever was stored before.
    H::SetStringArgument(*this, "Interval(Seconds)",
                         std::to_string(Preferences::GetInt("ComebackCheatInterval")));
    H::SetIntArgument(*this, "Duration(Min)", 60);
    H::SetBoolArgument(*this, "Active", Preferences::GetInt("ComebackCheat") != 0);
  }

  void ApplyCheat() override {
    popups->Hide<CheatPopup>();
    // Switching off clears only the flag. The interval stays stored and is offered again the next
    // time the popup is prepared.
    if (!H::GetBoolArgument(*this, "Active").value_or(false)) return Preferences::SetInt("ComebackCheat", 0);
    const std::string text = H::GetStringArgument(*this, "Interval(Seconds)").value_or("");
    const std::optional<int> interval = ParseDecimal(text);
    // The text is checked before the first write, so a bad interval leaves the flag and both
    // numbers as they were. The popup is already hidden by then.
    if (!interval) throw engine::Error("'{}' is not a number of seconds", text);
    Preferences::SetInt("ComebackCheat", 1);
    Preferences::SetInt("ComebackCheatInterval", *interval);
    // A missing duration is stored as 0, not as the 60 that the field starts with.
    Preferences::SetInt("ComebackCheatDuration", H::GetIntArgument(*this, "Duration(Min)").value_or(0));
  }

 private:
  engine::Inject<PopupManager> popups;
};

// Works like the comeback cheat, with preference keys of its own and no duration.
class CheatNpcLifeSend : public Cheat<CheatNpcLifeSend> {
 public:
  void Prepare() override {
    H::SetStringArgument(*this, "Interval(Seconds)",
                         std::to_string(Preferences::GetInt("NPCInboxLifeCheatInterval")));
    H::SetBoolArgument(*this, "Active", Preferences::GetInt("NPCInboxLifeCheat") != 0);
  }

  void ApplyCheat() override {
    popups->Hide<CheatPopup>();
    // Turning it off returns before the interval is read, so whatever stands in that field cannot
    // raise an error then.
    if (!H::GetBoolArgument(*this, "Active").value_or(false))
      return Preferences::SetInt("NPCInboxLifeCheat", 0);
    const std::string text = H::GetStringArgument(*this, "Interval(Seconds)").value_or("");
    const std::optional<int> interval = ParseDecimal(text);
    // Raised before either preference is written, so the former setting survives a mistyped
    // interval.
    if (!interval) throw engine::Error("'{}' is not a number of seconds", text);
    Preferences::SetInt("NPCInboxLifeCheat", 1);
    Preferences::SetInt("NPCInboxLifeCheatInterval", *interval);
  }

 private:
  engine::Inject<PopupManager> popups;
};

// Everything here happens through the buttons, so ApplyCheat has nothing to do.
class CheatTournament : public Cheat<CheatTournament> {
 public:
  void Prepare() override {
    H::SetButtonArgument(*this, "Check Tournament", [this] { tournaments->RefreshTournament(); });
    H::SetButtonArgument(*this, "Join Tournament", [this] {
      // Joining finishes later, so the first point is added in its continuation and only once the
      // join has succeeded. The empty handler drops a failure of either step, so a failed join
      // shows no error here.
      tournaments->JoinTournament()
          .Then(lifetime, [this] { return tournaments->AddScore(1); })
          .Catch(lifetime, [](const std::exception_ptr&) {});
    });
    H::SetIntArgument(*this, "Score", 1);
    H::SetButtonArgument(*this, "Add Score to Tournament", [this] {
      // Adds whatever the Score field holds at the press, and unlike the button above does not
      // join first.
      tournaments->AddScore(Required(H::GetIntArgument(*this, "Score"), "Score"));
    });
  }
  void ApplyCheat() override {}

 private:
  engine::Inject<TournamentManager> tournaments;
};

// One row of the preset list. Choosing a row copies its values into the editable arguments, where
// they can still be changed before the notification is sent.
struct NotificationPreset {
  // Shown in the dropdown and used to find the row again, so it has to be unique: the search stops
  // at the first match.
  const char* name;
  // In seconds, as the two periodic rows show: 259200 is 3 days and 604800 is 7 days.
  int delay;
  const char* key;  // of the texts: "localnotification." + key + ".title" and ".message"
  // Must be spelled as in the profiles of CheatNotification, because Choose searches that list for
  // it to get the dropdown index.
  const char* profile;
};

// "Custom" stands first because the dropdown starts at index 0. It means that the fields are
// filled in by hand, so its own delay, key and profile are not read.
constexpr NotificationPreset NotificationPresets[] = {
    {"Custom", 0, "", ""},
    {"Comeback", 5, "periodic.comeback", "offer_rewards"},
    {"DailyGiftForgotten", 5, "ingame.dailygiftforgotten", "daily_gift"},
    {"DailyGiftReady", 5, "ingame.dailygiftready", "daily_gift"},
    {"DeliveryEventFinish", 5, "ingame.deliveryeventfinish", "events_updates"},
    {"DeliveryEventStart", 5, "ingame.deliveryeventstart", "events_updates"},
    {"LifeFull", 5, "ingame.lifefull", "lives"},
    {"NextTournament", 5, "ingame.nexttournament", "events_updates"},
    {"OrangeEventFinish", 5, "ingame.orangeeventfinish", "events_updates"},
    {"OrangeEventStart", 5, "ingame.orangeeventstart", "events_updates"},
    {"SpecialOfferReminder", 5, "ingame.specialofferreminder", "offer_rewards"},
    {"TournamentFinishing", 5, "ingame.tournamentfinishing", "events_updates"},
    {"ZendeskMessage", 5, "ingame.zendesk", "support"},
    {"TipLevel", 5, "ingame.tiplevel", "events_updates"},
    {"PeriodicDay3", 259200, "periodic.day3", "events_updates"},
    {"PeriodicDay7", 604800, "periodic.day7", "events_updates"},
};

class CheatNotification : public Cheat<CheatNotification> {
 public:
  // Collects the names in table order, so an index in the dropdown is also an index in the table.
  // A new row shows up without a change here.
  CheatNotification() {
    for (const NotificationPreset& preset : NotificationPresets) presets.push_back(preset.name);
  }

  void Prepare() override {
    // Kept in a method of its own because Choose has to declare the dropdown again.
    DeclarePresets();
    H::SetIntArgument(*this, "delay", 5);
    H::SetStringArgument(*this, "title", "Notification Title");
    H::SetStringArgument(*this, "body", "Notification Text");
    H::SetDropdownArgument(*this, "profile", profiles, 0);
  }

  void ApplyCheat() override {
    // Until the notification manager is ready, applying does nothing and reports nothing.
    if (!notifications->IsReady()) return;
    const std::optional<int> delay = H::GetIntArgument(*this, "delay");
    const std::string title = H::GetStringArgument(*this, "title").value_or("");
    const std::string body = H::GetStringArgument(*this, "body").value_or("");
    const std::string profile = H::GetDropdownArgument(*this, "profile").value_or("");
    // Checks all values together, so a notification is added only with a delay of at least 1 and
    // with title, body and profile filled in. The defaults from Prepare pass this test.
    if (!delay || *delay <= 0 || title.empty() || body.empty() || profile.empty())
      throw engine::Error("Parameters is not correct");
    notifications->AddNotification(NotificationDataCheat(title, body, *delay, profile));
  }

 private:
  // The callback captures this and runs Choose with the picked name, which in turn comes back
  // here; the selection is declared at index 0.
  void DeclarePresets() {
    H::SetDropdownArgument(*this, "presets", presets, 0, [this](const std::string& name) { Choose(name); });
  }

  void Choose(const std::string& name) {
    // Compares the name member with a std::string, so the text counts and not the address of the
    // literal.
    const auto* preset = std::ranges::find(NotificationPresets, name, &NotificationPreset::name);
    // "Custom" leaves the fields as they are, so values already typed in are not lost.
    if (preset == std::end(NotificationPresets) || name == "Custom") return;
    // The arguments get localization keys, not finished texts. "LifeFull" gives
    // "localnotification.ingame.lifefull.title" and the same with ".message", a delay of 5 and the
    // profile "lives".
    const std::string key = std::string("localnotification.") + preset->key;
    H::SetIntArgument(*this, "delay", preset->delay);
    H::SetStringArgument(*this, "title", key + ".title");
    H::SetStringArgument(*this, "body", key + ".message");
    // The dropdown wants an index, so the profile is looked up by its text: "events_updates" is at
    // 2 and "offer_rewards" at 4.
    H::SetDropdownArgument(*this, "profile", profiles,
                           int(std::ranges::find(profiles, preset->profile) - profiles.begin()));
    DeclarePresets();
    // Comes last, so the view is drawn once with every argument already changed.
    H::RefreshView(*this);
  }

  std::vector<std::string> presets;
  // The position of a name is its dropdown index, and the first one is the default. The presets
  // refer to these names, so renaming one means changing the table as well.
  const std::vector<std::string> profiles{"support", "lives", "events_updates", "daily_gift",
                                          "offer_rewards"};
  engine::Inject<NotificationManager> notifications;
};

// The lives go to the player's own id, so they arrive in the player's own mailbox.
class CheatInboxLife : public Cheat<CheatInboxLife> {
 public:
  void Prepare() override {
    H::SetButtonArgument(*this, "Send Life", [this] {
      // The id is asked for at the press, not when the button is declared. It is given both to the
      // message and as the address it is sent to.
      const std::string self = nimb->GetNimbAppUID();
      messages->SendMessage(std::make_shared<NimbCore::NimbGiftMessage>(self, 0, 0), self,
                            NimbCore::NimbMessageType::GiftMessage);
    });
    H::SetButtonArgument(*this, "Ask Life", [this] {
      const std::string self = nimb->GetNimbAppUID();
      messages->SendMessage(std::make_shared<NimbCore::NimbGiftRequestMessage>(self, 0, 0), self,
                            NimbCore::NimbMessageType::GiftRequestMessage);
    });
    // Decided when the popup is prepared. Without a clan there is no id to send to, so an
    // information line takes the button's place under the same label.
    if (clans->HasClan()) {
      H::SetButtonArgument(*this, "Send Clan Life", [this] {
        clanHelp->SendHelpNotificationMessage(std::to_string(clans->ActiveClanID()), nimb->GetNimbAppUID());
      });
    } else {
      H::SetInfo(*this, "Send Clan Life", "No clan.");
    }
  }
  void ApplyCheat() override {}

 private:
  engine::Inject<MessageManager> messages;
  engine::Inject<NimbCore::NimbManager> nimb;
  engine::Inject<ClanManager> clans;
  engine::Inject<ClanHelpManager> clanHelp;
};

class CheatClanJoinLimit : public Cheat<CheatClanJoinLimit> {
 public:
  void Prepare() override {
    // Both counters are shown as they are when the popup is prepared; ApplyCheat resets them
    // through the controller.
    H::SetInfo(*this, "DailyJoin", std::to_string(joins->DailyJoinedClanCount));
    H::SetInfo(*this, "Day", std::to_string(joins->DaySinceEpoch));
  }
  void ApplyCheat() override { joins->Reset(); }

 private:
  engine::Inject<ClanJoinController> joins;
};

// The version that the update rewards take as the app's, from the next start.
class CheatUpdateReward : public Cheat<CheatUpdateReward> {
 public:
  void Prepare() override {
    const std::string running(engine::Application::Version());
    H::SetInfo(*this, "Last Reward Recived Version:", updates->VersionOfLastReward.ToString());
    // Only a stored 1 counts as active, the same value that ApplyCheat writes for a ticked box.
    const bool isActive = engine::Preferences::GetInt(UpdateRewardManager::UpdateCheat) == 1;
    H::SetBoolArgument(*this, "Active", isActive);
    // Shows the stored version while the cheat is on and the app's own version otherwise. The
    // app's version also steps in when the cheat is on but no version has been stored.
    H::SetStringArgument(
        *this, "Version",
        isActive ? engine::Preferences::GetString(UpdateRewardManager::UpdateCheatVersion, running)
                 : running);
  }

  void ApplyCheat() override {
    const std::string text = H::GetStringArgument(*this, "Version").value_or("");
    // The text is parsed before anything is stored, so an unreadable version leaves the former
    // setting untouched.
    const std::optional<engine::Version> version = engine::Version::TryParse(text);
    if (!version) throw engine::Error("'{}' is no version", text);
    // Stores the parsed version written out again, not the text as typed. It is stored with the
    // box unticked as well, but Prepare then shows the running version.
    engine::Preferences::SetString(UpdateRewardManager::UpdateCheatVersion, version->ToString());
    engine::Preferences::SetInt(UpdateRewardManager::UpdateCheat,
                                H::GetBoolArgument(*this, "Active").value_or(false) ? 1 : 0);
    engine::Preferences::Save();
  }

 private:
  engine::Inject<UpdateRewardManager> updates;
};

class CheatSpecialOffer : public Cheat<CheatSpecialOffer> {
 public:
  void Prepare() override {
    // Server time, the base for the two "Time Passed" lines below, which are in seconds.
    const std::int64_t now = NimbCore::Timestamp::GetServerTimeInSeconds();
    const auto section = data->GetData<NimbSpecialOffersData>();
    H::SetInfo(*this, "Total Payment", std::to_string(payments->GetTotalPayment()));
    H::SetInfo(*this, "Test Group", engine::EnumName(Match3::TestGroupUtility::GetActiveTestGroup(*nimb)));
    const SpecialOffer* active = offers->GetActiveSpecialOffer();
    H::SetInfo(*this, "Active Offer Id", active ? std::to_string(active->Id) : "-");
    H::SetInfo(*this, "Active Offer No", active ? std::to_string(active->OfferNo) : "-");
    // Optional, so that an empty history shows "-" and not an age counted from zero. The first
    // entry is compared with itself; times of 100, 300 and 200 end at 300, which at a time of 1000
    // shows 700.
    std::optional<int> lastShown;
    for (const auto& [offerNo, history] : section->SpecialOfferHistory)
      lastShown = std::max(lastShown.value_or(history.LastShownTime), history.LastShownTime);
    H::SetInfo(*this, "Last Offer Time Passed", lastShown ? std::to_string(now - *lastShown) : "-");
    const std::optional<int> lastPayment = payments->GetLastPaymentTime();
    // A last payment time below 1 stands for no payment and shows "-", just like a missing one.
    H::SetInfo(*this, "Last Payment Time Passed",
               lastPayment && *lastPayment >= 1 ? std::to_string(now - *lastPayment) : "-");
    // The rejected offers and the running one stay as they are.
    H::SetButtonArgument(*this, "Clear Active Offer & History", [this] {
      // Fetched anew at the press, so it does not depend on the section read for display. SetData
      // follows once both fields are changed.
      const auto offersSection = data->GetData<NimbSpecialOffersData>();
      offersSection->SpecialOfferHistory.clear();
      offersSection->ActiveOfferNo = 0;
      data->SetData(offersSection);
    });
  }
  void ApplyCheat() override {}

 private:
  engine::Inject<DataManager> data;
  engine::Inject<NimbCore::NimbPaymentManager> payments;
  engine::Inject<NimbCore::NimbManager> nimb;
  engine::Inject<SpecialOfferManager> offers;
};

class CheatSpecialOfferActivate : public Cheat<CheatSpecialOfferActivate> {
 public:
  void Prepare() override { H::SetIntArgument(*this, "SpecialOfferNo", 0); }

  void ApplyCheat() override {
    const int offerNo = H::GetIntArgument(*this, "SpecialOfferNo").value_or(0);
    // A running offer is ended before the search, so if no offer fits the number and the group,
    // none is active afterwards.
    if (offers->HaveActiveOffer()) offers->DeactivateActiveOffer();
    // Taken as a number because the test below works on its bits.
    const int group = int(Match3::TestGroupUtility::GetActiveTestGroup(*nimb));
    for (const SpecialOffer& offer : offers->Offers()) {
      // The offer must contain every bit of the player's group. An offer for groups 2 and 4 has
      // the mask 6: group 2 passes, since 6 & 2 is 2, while group 1 does not, since 6 & 1 is 0.
      if (offer.OfferNo != offerNo || (int(offer.GetTestGroup()) & group) != group) continue;
      offers->ActivateSpecialOffer(offer);
      // The first fitting offer in the list wins, so at most one is activated even when several
      // share the number.
      return;
    }
  }

 private:
  engine::Inject<SpecialOfferManager> offers;
  engine::Inject<NimbCore::NimbManager> nimb;
};

class CheatNewspaper : public Cheat<CheatNewspaper> {
 public:
  void Prepare() override { H::SetIntArgument(*this, "NewspaperDataId", 0); }

  void ApplyCheat() override {
    const int id = H::GetIntArgument(*this, "NewspaperDataId").value_or(0);
    // The coins are added to the definition itself, so that later uses of it pay them too.
    auto* definition = const_cast<NewspaperData*>(newspapers->GetNewspaperData(id));
    // Tested before the definition is touched, as an unknown id yields null.
    if (!definition) throw engine::Error("There is no newspaper {}", id);
    // Only a definition without rewards gets the coins. A second run finds the 500 already there
    // and does not add them again.
    if (definition->Rewards.empty()) definition->Rewards.push_back(ExchangeData::Of(ScoreType::Coin, 500));
    // The mailbox copy is created after the reward has been added, so that it is built from the
    // completed definition.
    newspapers->AddNewspaperToMailbox(newspapers->CreateNewspaperFromData(*definition));
  }

 private:
  engine::Inject<NewspaperManager> newspapers;
};

class CheatRateAppShow : public Cheat<CheatRateAppShow> {
 public:
  void Prepare() override {}
  void ApplyCheat() override { rate->RequestTrigger(true); }

 private:
  engine::Inject<RateAppManager> rate;
};

// The button does the work at once, so there is nothing left for ApplyCheat.
class CheatGift : public Cheat<CheatGift> {
 public:
  void Prepare() override {
    H::SetButtonArgument(*this, "Clear Gift Counters", [this] { social->ResetGiftTempData(); });
  }
  void ApplyCheat() override {}

 private:
  engine::Inject<SocialInteractionManager> social;
};

// Opens the staff's tool for sending players support messages with rewards.
class CheatSupport : public Cheat<CheatSupport> {
 public:
  void Prepare() override {}
  void ApplyCheat() override {
    popups->Show<SupportMessagePopup>();
    popups->Hide<CheatPopup>();
  }

 private:
  engine::Inject<PopupManager> popups;
};

}  // namespace

// Appends in the order of the calls, which is not quite that of the classes: CheatGift comes right
// after CheatInboxLife. The list owns the cheats from then on. A class missing here cannot be
// reached, because all of them are local to this file.
void AddLiveOpsCheats(std::vector<std::unique_ptr<BaseCheat>>& cheats) {
  cheats.push_back(std::make_unique<CheatDeliveryEvent>());
  cheats.push_back(std::make_unique<CheatOrangeEvent>());
  cheats.push_back(std::make_unique<CheatStreakEvent>());
  cheats.push_back(std::make_unique<CheatDailyGift>());
  cheats.push_back(std::make_unique<CheatComebackReward>());
  cheats.push_back(std::make_unique<CheatNpcLifeSend>());
  cheats.push_back(std::make_unique<CheatTournament>());
  cheats.push_back(std::make_unique<CheatNotification>());
  cheats.push_back(std::make_unique<CheatInboxLife>());
  cheats.push_back(std::make_unique<CheatGift>());
  cheats.push_back(std::make_unique<CheatClanJoinLimit>());
  cheats.push_back(std::make_unique<CheatUpdateReward>());
  cheats.push_back(std::make_unique<CheatSpecialOffer>());
  cheats.push_back(std::make_unique<CheatSpecialOfferActivate>());
  cheats.push_back(std::make_unique<CheatNewspaper>());
  cheats.push_back(std::make_unique<CheatRateAppShow>());
  cheats.push_back(std::make_unique<CheatSupport>());
}

}  // namespace quimbrell
