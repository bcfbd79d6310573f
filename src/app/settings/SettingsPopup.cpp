/*
 * Runs the settings popup: switches for sound, music and notifications, links to other popups and
 * pages, and the version and player id texts. The switches keep no state here; a tap changes the
 * manager that owns the setting, and ShowSwitches then draws all three anew from the managers.
 * Notifications take a longer path, since the system has a say, checked at the start, at every
 * return of focus and before switching on. The HUD is hidden on start and shown again on close
 * under one shared key.
 */
#include "app/settings/SettingsPopup.h"
#include "characters/catalogue/CharacterInfoManager.h"
#include "characters/character/CharactersCover.h"
#include "social/names/NameEnterPopup.h"
#include "social/names/NameEnterSelectionPopup.h"
#include "social/share/SharePopup.h"
#include "story/tasks/TasksPopup.h"

#include "app/LegalPages.h"
#include "app/failures/NoConnectionPopup.h"
#include "app/hud/HudDisplaySignal.h"
#include "app/notifications/NotificationListener.h"
#include "app/notifications/NotificationManager.h"
#include "app/notifications/NotifyMePopup.h"
#include "app/support/ZendeskManager.h"
#include "app/support/ZendeskPopup.h"
#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/device/BuildMetaInfo.h"
#include "backend/sdk/device/StoreHelper.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/localization/languages/LanguageSelectPopup.h"
#include "core/popups/PopupManager.h"
#include "core/sound/SoundManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Ui.h"
#include "liveops/achievements/SocialPlatformAchievementsManager.h"
#include "liveops/news/CrossPromotionPopup.h"
#include "match3/model/level/LevelManager.h"
#include "social/vendors/VendorConnectionButton.h"

namespace quimbrell {

namespace {

constexpr char hudLock[] = "SettingsPopup";

// A switch is two buttons of which one shows at a time, the first while the setting is on.
void ShowSwitch(engine::Ref<engine::Button> onButton, engine::Ref<engine::Button> offButton, bool isOn) {
  onButton->node->SetActive(isOn);
  offButton->node->SetActive(!isOn);
}

}  // namespace

ENGINE_COMPONENT(SettingsPopup);

void SettingsPopup::Fields(engine::Archive& a) {
  a("SoundButton", SoundButton);
  a("SoundOffButton", SoundOffButton);
  a("MusicButton", MusicButton);
  a("MusicOffButton", MusicOffButton);
  a("NotificationButton", NotificationButton);
  a("NotificationOffButton", NotificationOffButton);
  a("TranslationButton", TranslationButton);
  a("RateUsButton", RateUsButton);
  a("SupportButton", SupportButton);
  a("MoreGamesButton", MoreGamesButton);
  a("NameButton", NameButton);
  a("FriendsButton", FriendsButton);
  a("TermofUseButton", TermofUseButton);
  a("PrivacyPolicyButton", PrivacyPolicyButton);
  a("CloseButton", CloseButton);
  a("PlayerId", PlayerId);
  a("Version", Version);
  a("NotificationButtonTweenText", NotificationButtonTweenText);
  a("SharePhotoButton", SharePhotoButton);
  a("SharePanel", SharePanel);
  a("AchievementsButton", AchievementsButton);
  a("AchievementsButtonTweenText", AchievementsButtonTweenText);
  a("GPButton", GPButton);
}

void SettingsPopup::OnStart() {
  LogManager::LogAction(LogConstants::SETTINGS_OPEN);
  BindSwitches();
  BindLinks();

  Version->SetReplacementList({"Version", VersionText()});
  PlayerId->SetReplacementList({"PlayerId", nimbManager->GetNimbAppUID()});
  // Drawn before the system is asked, because FollowSystemStatus redraws only when it has to
  // switch notifications off.
  ShowSwitches();
  FollowSystemStatus();

  // It may have been closed before it could start.
  if (!IsClosing()) signalBus->Fire(HudDisplaySignal::CreateHideAll(hudLock));
  if (!IsClosing()) HideCharactersWhileOpen(*node, "SettingsPopup");
}

void SettingsPopup::OnClose() {
  BasePopup::OnClose();
  // An early close can come without a bus; in that case OnStart can't have hidden the HUD through
  // it either. The key must match the one used for hiding.
  if (signalBus) signalBus->Fire(HudDisplaySignal::CreateShowAll(hudLock));
}

void SettingsPopup::OnApplicationFocus(bool focused) {
  // The player may be coming back from the system's settings, where the permission can have
  // changed.
  if (focused) FollowSystemStatus();
}

void SettingsPopup::BindSwitches() {
  // Both halves of a pair share one handler, which reads the current state and flips it.
  for (const auto& button : {SoundButton, SoundOffButton}) OnTap(button, &SettingsPopup::ToggleSound);
  for (const auto& button : {MusicButton, MusicOffButton}) OnTap(button, &SettingsPopup::ToggleMusic);
  // This button shows while notifications are on, so tapping it switches them off. Its counterpart
  // needs the system's permission first.
  OnTap(NotificationButton, [this] { SwitchNotifications(false); });
  OnTap(NotificationOffButton, [this] {
    // On a clear refusal AskPermission has already shown the warning and kept the setting off, so
    // nothing is left to do here.
    if (notificationListener->AskPermission()) SwitchNotifications(true);
  });
}

void SettingsPopup::BindLinks() {
  OnTap(TranslationButton, [this] { popupManager->Show<LanguageSelectPopup>(); });
  OnTap(RateUsButton, [this] {
    // Reported as complete on the tap itself, before the store opens, whether or not a rating
    // follows.
    achievements->ReportProgress(SocialPlatformAchievementConstants::RATE_APP, 100);
    NimbCore::StoreHelper::OpenStoreLink(*nimbManager);
  });
  OnTap(AchievementsButton, &SettingsPopup::ShowAchievements);
  OnTap(SupportButton, &SettingsPopup::OpenSupport);
  OnTap(MoreGamesButton, [this] {
    LogManager::LogAction(LogConstants::SETTINGS_MOREGAMES, 0);
    popupManager->Show<CrossPromotionPopup>();
  });
  OnTap(NameButton, [this] {
    // Without the manager, the plain name popup is used. The cast to void lets the lambda return
    // early without handing back the popup.
    if (characterInfoManager && characterInfoManager->IsDuckUnlocked())
      return (void)popupManager->Show<NameEnterSelectionPopup>();
    popupManager->Show<NameEnterPopup>({.isFirstTime = false});
  });
  OnTap(FriendsButton, [this] { popupManager->Show<TasksPopup>(TasksPopupData("FriendsTab")); });
  OnTap(SharePhotoButton, [this] {
    SharePopup::OpenPanel(*popupManager, SharePanel, "share.photo.settings.subject",
                          "share.photo.settings.text");
  });
  OnTap(TermofUseButton, LegalPages::OpenTermsOfService);
  OnTap(PrivacyPolicyButton, LegalPages::OpenPrivacyPolicy);
  OnTap(CloseButton, &SettingsPopup::Close);
}

void SettingsPopup::ShowSwitches() {
  ShowSwitch(SoundButton, SoundOffButton, soundManager->SoundEnable());
  ShowSwitch(MusicButton, MusicOffButton, soundManager->MusicEnable());
  ShowSwitch(NotificationButton, NotificationOffButton, notificationManager->NotificationEnabled());
}

std::string SettingsPopup::VersionText() const {
  std::string version(engine::Application::Version());
  // Builds other than release show the generated version if the build info loads, and otherwise
  // keep the application's own. With version "1.4" and level collection 12 the text is "1.4-12".
  if (nimbManager->Platform() != NimbCore::DevelopmentPlatform::Release) {
    const auto build = NimbCore::BuildMetaInfo::LoadInfo();
    if (build) {
      version = build->GeneratedVersion();
    } else {
      engine::Log::Info("Build Meta Info not found");
    }
  }
  return fmt::format("{}-{}", version, levelManager->GetLevelCollectionVersion());
}

void SettingsPopup::ToggleSound() {
  const bool wasOn = soundManager->SoundEnable();
  // Logs the state being switched to, hence the off action when sound was on.
  LogManager::LogAction(wasOn ? LogConstants::SETTINGS_SOUND_OFF : LogConstants::SETTINGS_SOUND_ON);
  soundManager->SetSoundEnable(!wasOn);
  ShowSwitches();
}

void SettingsPopup::ToggleMusic() {
  const bool wasOn = soundManager->MusicEnable();
  LogManager::LogAction(wasOn ? LogConstants::SETTINGS_MUSIC_OFF : LogConstants::SETTINGS_MUSIC_ON);
  soundManager->SetMusicEnable(!wasOn);
  ShowSwitches();
}

// For taps by the player, who gets a hint as confirmation. A change forced by the system goes
// straight to SetNotificationStatus and shows none.
void SettingsPopup::SwitchNotifications(bool on) {
  SetNotificationStatus(on);
  PlayButtonTween(NotificationButtonTweenText, on ? "ui.popup.settings.notificationbutton.tween.on"
                                                  : "ui.popup.settings.notificationbutton.tween.off");
}

void SettingsPopup::SetNotificationStatus(bool on) {
  notificationManager->SetNotificationEnabled(on);
  ShowSwitches();
  // Being off starts the count of days that NotifyMeDate keeps, and being on ends it. Saving comes
  // last so that it includes this change.
  on ? NotifyMeDate::Forget() : NotifyMeDate::SetToday();
  engine::Preferences::Save();
}

// The system can switch notifications off for the game, but never on.
void SettingsPopup::FollowSystemStatus() {
  // The setting is checked first for a reason: if it were already off, each return of focus would
  // store today as the day it was switched off. No answer from the system is not equal to false
  // and changes nothing.
  if (notificationManager->NotificationEnabled() && NotificationListener::CheckSystemStatus() == false)
    SetNotificationStatus(false);
}

// A hint that follows the sign-in to the games service, which keeps the trophies.
void SettingsPopup::ShowAchievements() {
  // Without the button the state counts as Disabled, giving a key that ends in
  // "googleplay.disabled". The endings come from the enum's names, so renaming a state or adding
  // one calls for a matching text.
  const ConnectionStates state = GPButton ? GPButton->GetState() : ConnectionStates::Disabled;
  PlayButtonTween(AchievementsButtonTweenText, "ui.popup.settings.achievementbutton.tween.googleplay." +
                                                   engine::ToLower(engine::EnumName(state)));
}

void SettingsPopup::PlayButtonTween(engine::Ref<engine::Label> label, const std::string& key) {
  namespace tween = engine::tween;
  constexpr float riseSeconds = 0.5f;
  constexpr auto ease = engine::Ease::OutBack;

  // Both hints share this one sequence. If the previous run weren't stopped, a second tap on the
  // same button would leave two animations moving one label, and the older would hide it too
  // early.
  ButtonTweenSequence.Kill();
  // An earlier run leaves the label raised, at full size and opaque, so every starting value is
  // set again.
  label->node->SetActive(true);
  label->rect->SetAnchoredPosition({0, 0});
  label->node->localScale = engine::Vec3(0.75f);
  label->SetText(localizationManager->GetLocalizedString(key));
  label->color.a = 0;

  // Move, scale and fade run together for 0.5 seconds, the label then stays for 1 second, and it
  // is hidden after 1.5 in all. OutBack carries the move a little past 75 before it settles.
  ButtonTweenSequence = engine::Sequence(label)
                            .Append(tween::AnchoredMove(label->rect, {0, 75}, riseSeconds).SetEase(ease))
                            .Join(tween::Scale(label->node, engine::Vec3(1), riseSeconds).SetEase(ease))
                            .Join(tween::Fade(label, 1, riseSeconds).SetEase(ease))
                            .AppendInterval(1)
                            .AppendCallback([label] { label->node->SetActive(false); });
}

void SettingsPopup::OpenSupport() {
  // The no-connection popup also appears when the network is up but the support manager isn't
  // ready.
  if (connectionManager->HasNetworkConnection() && zendeskManager->IsReady()) {
    popupManager->Show<ZendeskPopup>();
  } else {
    popupManager->Show<NoConnectionPopup>();
  }
}

}  // namespace quimbrell
