/*
 * Turns the player's progress, the configuration and the state of the managers into queued popups
 * and a few direct changes, such as unlocked boosters. StandardStart drives the pass: events and
 * tournaments are refreshed first, level 1 then gets only the opening cutscene, and later levels
 * go through news, messages, boosters and offers. Requests that ask something of the player come
 * last and depend on how the session's latest match ended. Preferences, tutorial flags and the
 * static tracedWin remember what was already done, since the pass is repeated at each start.
 */
#include "app/mainscene/StartChecks.h"

#include "app/notifications/NotificationManager.h"
#include "app/notifications/NotifyMePopup.h"
#include "app/support/BecomeTesterPopup.h"
#include "app/support/SupportPopup.h"
#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/device/VersionLimitHelper.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "backend/sdk/payment/NimbPaymentManager.h"
#include "characters/customers/CustomerManager.h"
#include "core/config/GameConfigurationManager.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/unlocks/UnlockManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/storage/Preferences.h"
#include "liveops/comeback/ComebackManager.h"
#include "liveops/comeback/ComebackPopup.h"
#include "liveops/events/WeeklyEventManager.h"
#include "liveops/news/CommunityNewsManager.h"
#include "liveops/news/CommunityNewsPopup.h"
#include "liveops/news/NewspaperManager.h"
#include "liveops/news/RelaseNewsPopup.h"
#include "liveops/news/UpdateRewardManager.h"
#include "liveops/offers/HudOfferButtons.h"
#include "liveops/offers/SpecialOfferManager.h"
#include "liveops/offers/SpecialOfferPopup.h"
#include "liveops/rate/RateAppHandler.h"
#include "liveops/rate/RateAppManager.h"
#include "liveops/tournaments/TournamentManager.h"
#include "liveops/tournaments/TournamentPopups.h"
#include "session/MockScoreManager.h"
#include "session/boosters/BoosterClaimPopup.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/tips/TipManager.h"
#include "social/MessageManager.h"
#include "social/SocialApiManager.h"
#include "social/vendors/SocialApi.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/quests/ExtendedQuestManager.h"
#include "world/seasons/SeasonManager.h"

namespace quimbrell {

using engine::Preferences;

namespace {

// Order values for the popup queue. Support newspapers and support messages share one, as do
// special offers and the starter pack; the comeback and tournament popups don't take theirs from
// this list.
constexpr int notifyMePriority = 1300;
constexpr int supportPriority = 1200;
constexpr int relaseNewsPriority = 1100;
constexpr int boosterClaimPriority = 900;
constexpr int specialOfferPriority = 600;
constexpr int communityNewsPriority = 200;
constexpr int becomeTesterPriority = 150;
constexpr int levelsBetweenVersionReminders = 25;

// Each booster with the tutorial that uses up its first free one, if any does.
constexpr std::pair<BoosterType, TutorialDataType> boosters[] = {
    {BoosterType::Hammer, TutorialDataType::HammerTutorial},
    {BoosterType::Rainbow, TutorialDataType::None},
    {BoosterType::RainbowHammer, TutorialDataType::RainbowHammerTutorial},
    {BoosterType::BombAndFirework, TutorialDataType::None},
    {BoosterType::DoublePlanes, TutorialDataType::None},
};

}  // namespace

void StartChecks::StandardStart() {
  engine::Log::Info(fmt::format("_mockScoreManager.GetLevel():{}", progress->GetLevel()));
  weeklyEvents->CheckEvents();
  tournaments->RefreshTournament();
  // A level 1 player leaves here, so nothing below may be relied on to have run for them. The
  // empty handler drops a cutscene's exception, and without a cutscene manager the start simply
  // ends.
  if (progress->GetLevel() == 1) {
    if (cutscenes)
      cutscenes->PlayCutsceneByName(FirstCutscene).Catch(cutscenes.GetRef(), [](std::exception_ptr) {});
    return;
  }
  if (storyQuests && storyQuests->IsReady())
    storyQuests->ActivateNextQuest().Catch(storyQuests.GetRef(), [](std::exception_ptr) {});

  for (const Newspaper& newspaper : newspapers->MailboxNewspapers) {
    if (newspaper.Layout == NewspaperLayout::Support)
      popups->Queue<SupportPopup>(supportPriority, nullptr, newspaper);
  }
  if (const std::optional<Newspaper> news = updateRewards->TryGetRewardNewspaper())
    popups->Queue<RelaseNewsPopup>(relaseNewsPriority, nullptr, *news);
  if (comeback->IsRewardReady()) popups->Queue<ComebackPopup>(ComebackManager::QueuePriority);
  if (progress->GetLevel() >= configuration->GetIntConfiguration("CommunityNews.MinLevel", 27)) {
    for (const CommunityNews& news : communityNews->GetUnseenCommunityNews())
      popups->Queue<CommunityNewsPopup>(communityNewsPriority, nullptr, news);
  }
  CheckSupportMessages();
  CheckTournament();
  CheckBoosterUnlocks();
  CheckMaxVersion();
  // CheckState comes first so that the state read next is up to date.
  tips->CheckState();
  const auto tipState = tips->GetState();
  if (customers &&
      (tipState == TipManager::TipState::WaitingActivation || tipState == TipManager::TipState::Tutorial)) {
    // The state is passed on as its number, so renumbering TipState changes what the customers
    // receive.
    customers->OfferTipLevel(static_cast<int>(tipState));
  }
  CheckSpecialOffer();
  CheckStarterPack();

  // Nobody wants to be asked a favour after a defeat.
  const auto played = results->GetSessionResults();
  // After a defeat the notification check is skipped along with the rate prompt and the tester
  // invitation. A session without results passes this line, skips the next block and still reaches
  // the notification check.
  if (!played.empty() && played.back().resultType != Match3ResultType::Win) return;
  if (!played.empty()) {
    // Each win counts once: a level left before its first move records nothing, and the win before it is
    // still the session's last at the next start.
    const std::pair<std::string, int> win{played.back().sessionGuid, played.back().sessionIndex};
    // A win is marked only when the rate prompt is ready, so one that came too early can still be
    // counted at a later start.
    if (rateApp->IsReady() && win != tracedWin) {
      tracedWin = win;
      rateApp->TraceTriggerAction(RateAppHandler::TriggerLevelUp, true);
    }
    CheckTesterInvitation();
  }
  CheckNotificationStatus();
}

void StartChecks::CheckSupportMessages() {
  for (const auto& message : messages->messageCollection.Messages) {
    // GetMessage serves as a type test here: messages of other kinds give nothing and are passed
    // over.
    if (message->GetMessage<NimbCore::NimbSupportMessage>())
      popups->Queue<SupportPopup>(supportPriority, nullptr, message);
  }
}

void StartChecks::CheckTournament() {
  if (!tournaments->IsOnline()) return;
  // A finished tournament takes precedence, so its result and the invitation to a new one are not
  // queued in the same pass. A player who has joined a running tournament gets neither.
  if (tournaments->HasFinishedTournament()) {
    popups->Queue<TournamentDetailLoadPopup>(TournamentDetailLoadPopup::QueueOrder, nullptr, false);
  } else if (tournaments->IsTournamentActive() && !tournaments->IsJoined()) {
    popups->Queue<TournamentStartPopup>(100);
  }
}

void StartChecks::CheckSpecialOffer() {
  // A new offer is requested only when packages are known and no other offer is active, so a
  // blocked start returns without requesting one.
  if (!payments->HasInAppPackageInfos() || !offers->IsReady() || offers->HaveActiveOffer()) return;
  const std::optional<SpecialOffer> offer = offers->RequestNewSpecialOffer();
  if (!offer) return;
  // Seasons are optional; PopupName gets a null pointer when there is no season manager.
  popups->Queue(
      SpecialOfferPopup::Request(HudOfferButtons::PopupName(seasons ? &*seasons : nullptr, offer->PopupName),
                                 {*offer}, specialOfferPriority));
}

void StartChecks::CheckStarterPack() {
  constexpr char shownKey[] = "StarterPackShown";
  if (!payments->HasInAppPackageInfos() || !progress->IsReady()) return;
  // The level must match exactly: with the default of 8, a player who starts at 7 and next at 9 is
  // not offered the pack.
  if (progress->GetLevel() != configuration->GetIntConfiguration("StarterPack.Popup.MinLevel", 8)) return;
  const auto packages = payments->GetPackages(SpecialOfferPopup::StarterPackCategory);
  // Without packages the key stays unset, so a later start at the same level can still make the
  // offer. The check also protects the front() below.
  if (packages.empty() || Preferences::HasKey(shownKey)) return;
  Preferences::SetInt(shownKey, 1);
  popups->Queue(SpecialOfferPopup::Request(
      HudOfferButtons::PopupName(seasons ? &*seasons : nullptr, SpecialOfferPopup::TemplateName),
      {std::any(), packages.front(), configuration->GetIntConfiguration("StarterPack.OffAmount", 50)},
      specialOfferPriority));
}

// Long-playing players without a payment, who can be reached through Facebook, are asked to test.
void StartChecks::CheckTesterInvitation() {
  constexpr char shownKey[] = "ShowBecomeTester";
  if (!configuration->GetBoolConfiguration("ShowTesterApply", false)) return;
  // Without the backend's record of this app's player there is no country, and so no invitation.
  const auto detail = nimb->GetUserDetail();
  const auto app = detail ? nimb->GetUserApp() : nullptr;
  if (!app) return;
  const std::string country = app->cntc.value_or("");
  // The parts point into the setting's text, which must outlive them.
  const std::string countries =
      configuration->GetStringConfiguration("TesterPopup.Countries", "BR,ID,IN,TR,TH");
  const std::vector<std::string_view> listed = engine::Split(countries, ",");
  const int level = progress->GetLevel();
  // Listed countries have the lower threshold: at level 400 a player from a listed country is
  // eligible, while any other has to reach 751.
  const bool isEligible =
      (std::ranges::find(listed, country) != std::ranges::end(listed)) ? level > 350 : level > 750;
  const std::string facebookId = socialApi->getvendorId(VendorType::fb).value_or("");
  // A refusal here records nothing, so a player held back by a running cutscene can be invited at
  // a later start.
  if (!isEligible || facebookId.empty() || Preferences::HasKey(shownKey) || payments->GetTotalPayment() > 0 ||
      (cutscenes && cutscenes->IsAnyCutsceneRunning())) {
    return;
  }
  popups->Queue<BecomeTesterPopup>(becomeTesterPriority);
  // Only the presence of this key is tested above, so the invitation is not repeated after an
  // update, although the value is the app version.
  Preferences::SetString(shownKey, std::string(engine::Application::Version()));
  Preferences::Save();
}

void StartChecks::CheckBoosterUnlocks() {
  for (const auto& [booster, tutorial] : boosters) CheckTutorialBoosterAdd(booster, tutorial);
  for (const auto& [booster, tutorial] : boosters) CheckTutorialBoosterReward(booster);
}

// Works together with CheckTutorialBoosterReward, and the two never act on the same level. With an
// unlock level of 10, nothing happens at 9, an empty stock is given one booster at 10, and from 11
// the claim popup is queued until its flag is complete.
void StartChecks::CheckTutorialBoosterAdd(BoosterType booster, TutorialDataType tutorial) {
  const int id = static_cast<int>(booster);
  if (progress->GetLevel() < UnlockLevel(booster)) return;
  // Unlocking covers all levels from the unlock level up, so a player who skipped past that level
  // still gets the booster opened.
  if (!unlocks->IsUnlocked(UnlockType::Booster, id)) unlocks->Unlock(UnlockType::Booster, id);

  // Stays false for a booster without a tutorial, so the level and the empty stock alone decide
  // about its free one.
  const bool isTaught = tutorial != TutorialDataType::None && tutorials->IsTutorialComplete(tutorial);
  if (progress->GetLevel() != UnlockLevel(booster) || isTaught || inventory->GetValue(booster) != 0) return;
  inventory->Process(ExchangeData::Of(booster, 1), LogConstants::M3_BOOSTER_TUTORIAL_ADD, id);
}

void StartChecks::CheckTutorialBoosterReward(BoosterType booster) {
  if (progress->GetLevel() <= UnlockLevel(booster)) return;
  if (tutorials->IsTutorialComplete(TutorialManager::ClaimFlagOf(booster))) return;
  popups->Queue<BoosterClaimPopup>(boosterClaimPriority, nullptr, booster);
}

int StartChecks::UnlockLevel(BoosterType booster) const {
  // A booster without a configured level stays locked below level 50000.
  return configuration->GetIntConfiguration("UnlockLevel.Booster." + engine::EnumName(booster), 50000);
}

// Only keeps the book: nothing opens the reminder.
void StartChecks::CheckMaxVersion() {
  constexpr char lastLevelKey[] = "VersionReminder.LastLevel";
  if (!connection->HasNimbAndNetworkConnection()) return;

  const int level = progress->GetLevel();
  // With the last level kept as 40, level 64 is not due and level 65 is, provided the minimum
  // level is reached and a newer version exists.
  const bool isDue = level - Preferences::GetInt(lastLevelKey) >= levelsBetweenVersionReminders &&
                     level >= configuration->GetIntConfiguration("VersionReminder.MinLevel", 40) &&
                     NimbCore::VersionLimitHelper::getMaxVersion(*nimb) > NimbCore::NimbManager::getVersion();
  // The first pass with a connection has no key yet and stores the level whatever isDue says,
  // which gives later passes their starting point.
  if (Preferences::HasKey(lastLevelKey) && !isDue) return;

  Preferences::SetInt(lastLevelKey, level);
  Preferences::Save();
}

void StartChecks::CheckNotificationStatus() {
  if (notifications->NotificationEnabled()) return;

  const std::optional<double> days = NotifyMeDate::DaysSince();
  // The count of days starts at the first pass that finds notifications off and no date, whatever
  // the level. That pass goes on with 0 days, so under the default of 4 it queues nothing.
  if (!days) NotifyMeDate::SetToday();

  const int everyLevels = configuration->GetIntConfiguration("NotifyMe.MinLevel", 35);
  // Zero switches the request off and must be tested before the modulo. With 35, the popup can
  // come at levels 35, 70 and 105, but not at 71.
  if (everyLevels == 0 || progress->GetLevel() % everyLevels != 0) return;
  if (days.value_or(0) >= configuration->GetIntConfiguration("NotifyMe.MaxDays", 4))
    popups->Queue<NotifyMePopup>(notifyMePriority);
}

}  // namespace quimbrell
