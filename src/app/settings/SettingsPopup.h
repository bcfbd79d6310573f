/*
 * Lays out the settings popup, which joins on/off switches, link buttons and labels to the
 * managers behind them. The Ref members point at parts of the popup's scene, and the Inject
 * members come from the container. The methods bind the buttons, show the state of the switches
 * and act on a press.
 */
#pragma once

#include "core/popups/BasePopup.h"
#include "engine/animation/Tween.h"
#include "engine/signals/SignalBus.h"

namespace engine {
class Label;
class Template;
}  // namespace engine

namespace Match3 {
class LevelManager;
}

namespace NimbCore {
class ConnectionManager;
class NimbManager;
}  // namespace NimbCore

namespace quimbrell {

// Names are enough for the Ref and Inject members below; code that calls through them needs the
// full headers.
class CharacterInfoManager;
class LocalizationManager;
class SocialPlatformAchievementsManager;
class VendorConnectionButton;
class LocalizedLabelUI;
class NotificationListener;
class NotificationManager;
class ZendeskManager;

class SettingsPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;

 private:
  void OnStart() override;
  void OnApplicationFocus(bool focused) override;

  void BindSwitches();
  void BindLinks();
  void ShowSwitches();
  std::string VersionText() const;

  void ToggleSound();
  void ToggleMusic();
  // Takes the wanted state, unlike the two toggles above, so the caller must know which way to
  // switch.
  void SwitchNotifications(bool on);
  void SetNotificationStatus(bool on);
  void FollowSystemStatus();
  // The label is a parameter, so one method can serve both tween texts. The key is a reference: a
  // callback that outlives the call needs its own copy.
  void PlayButtonTween(engine::Ref<engine::Label> label, const std::string& key);
  void ShowAchievements();
  void OpenSupport();

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<NimbCore::ConnectionManager> connectionManager;
  engine::Inject<NotificationManager> notificationManager;
  engine::Inject<NotificationListener> notificationListener;
  engine::Inject<LocalizationManager> localizationManager;
  engine::Inject<ZendeskManager> zendeskManager;
  engine::Inject<Match3::LevelManager> levelManager;
  engine::Inject<engine::SignalBus> signalBus;
  // The one optional dependency here, so check that it is there before use.
  engine::InjectOptional<CharacterInfoManager> characterInfoManager;
  engine::Inject<SocialPlatformAchievementsManager> achievements;

  // Of each pair, the first shows while its switch is on and the second while it is off.
  engine::Ref<engine::Button> SoundButton, SoundOffButton;
  // Two separate buttons stand for one switch, so their visibility has to change together, or both
  // or neither would show.
  engine::Ref<engine::Button> MusicButton, MusicOffButton;
  engine::Ref<engine::Button> NotificationButton, NotificationOffButton;

  engine::Ref<engine::Button> TranslationButton;
  engine::Ref<engine::Button> RateUsButton;
  engine::Ref<engine::Button> SupportButton;
  engine::Ref<engine::Button> MoreGamesButton;
  engine::Ref<engine::Button> NameButton;
  engine::Ref<engine::Button> FriendsButton;
  engine::Ref<engine::Button> TermofUseButton;
  engine::Ref<engine::Button> PrivacyPolicyButton;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Button> SharePhotoButton;
  std::shared_ptr<engine::Template> SharePanel;
  engine::Ref<LocalizedLabelUI> PlayerId;
  engine::Ref<LocalizedLabelUI> Version;
  engine::Ref<engine::Label> NotificationButtonTweenText;
  engine::Ref<engine::Button> AchievementsButton;
  engine::Ref<engine::Label> AchievementsButtonTweenText;
  engine::Ref<VendorConnectionButton> GPButton;

  // One handle for two tween labels, so it holds a single animation at a time.
  engine::Tween ButtonTweenSequence;
};

}  // namespace quimbrell
