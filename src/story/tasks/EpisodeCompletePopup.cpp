#include "story/tasks/EpisodeCompletePopup.h"

#include "characters/character/CharacterManager.h"

#include "app/SceneFlow.h"
#include "app/hud/HudDisplaySignal.h"
#include "app/loading/LoadingManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/PopupManager.h"
#include "core/sound/SoundManager.h"
#include "data/logs/LogManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "liveops/achievements/SocialPlatformAchievementsManager.h"
#include "social/share/ShareController.h"
#include "social/share/SharePopup.h"
#include "story/quests/ExtendedQuestManager.h"

namespace quimbrell {

namespace {

constexpr int areaCompleteReason = 200222;

}  // namespace

ENGINE_COMPONENT(EpisodeCompletePopup);

void EpisodeCompletePopup::ShowFor(const EpisodeData& episode) {
  LogManager::LogAction(EpisodeCompleteReason, episode.episodeNo);
  if (episode.IsEndOfArea) {
    LogManager::LogAction(areaCompleteReason, episode.areaNo);
    // Every area up to this one counts as done: a player who comes to the service late gets them all.
    using Ids = SocialPlatformAchievementConstants;
    const engine::InjectOptional<SocialPlatformAchievementsManager> achievements;
    const int reached = std::min<int>(episode.areaNo, Ids::AREA_COMPLETE.size());
    for (int area = 1; achievements && area <= reached; ++area)
      achievements->ReportProgress(Ids::AREA_COMPLETE[area - 1], 100);
  }
  const engine::InjectOptional<PopupManager> popups;
  if (popups) popups->Show<EpisodeCompletePopup>()->Init(episode);
}

void EpisodeCompletePopup::Fields(engine::Archive& a) {
  a("ClaimButton", ClaimButton);
  a("completeTextLocalizedLabelUI", completeTextLocalizedLabelUI);
  a("EpisodeName", EpisodeName);
  a("RewardText", RewardText);
}

void EpisodeCompletePopup::OnStart() {
  if (characterManager) {
    characterManager->HideCharacters(HudKey);
    holdsCharacters = true;
  }
  signalBus->Fire(HudDisplaySignal::CreateHideAll(HudKey));
  OnTap(ClaimButton, &EpisodeCompletePopup::OnClick);
}

void EpisodeCompletePopup::Init(const EpisodeData& episode) {
  // The rewards were committed as the episode's last quest was finished.
  _episode = &episode;
  int coins = 0;
  for (const ExchangeData& reward : episode.rewards)
    if (reward.Is(ScoreType::Coin)) coins += reward.Value;
  RewardText->SetText(std::to_string(coins));
  completeTextLocalizedLabelUI->SetLocalizationTextKey(episode.IsEndOfArea ? AreaKey : EpisodeKey);
  EpisodeName->SetLocalizationTextKey(episode.name);
  if (soundManager) soundManager->PlaySoundIfExists("13");
}

void EpisodeCompletePopup::PlayShowAnimation(engine::Action<> callback) {
  BasePopup::PlayShowAnimation([this, callback = std::move(callback)] {
    isOpening = false;
    if (callback) callback();
  });
}

void EpisodeCompletePopup::OnClick() {
  if (isOpening || isClosing) return;
  isClosing = true;
  // The rewards are handed over as the popup goes; a kill before this leaves them committed, and the
  // journal submits them at the next start.
  if (_episode)
    for (const ExchangeData& reward : _episode->rewards)
      exchangeManager->SubmitExchange(reward, EpisodeCompleteReason, _episode->episodeNo);
  Close();
  // The popup is gone before these run, so the story's manager keeps them.
  const auto bus = signalBus.GetRef();
  const auto manager = storyQuests.GetRef();
  nextHost = manager;
  nextPopups = popupManager.GetRef();
  engine::tween::DelayedCall(manager, 0.5f, [bus] {
    if (bus) bus->Fire(HudDisplaySignal::CreateShowAll(HudKey));
  }).SetUnscaled();
}

void EpisodeCompletePopup::OnPopupDestroyed() {
  BasePopup::OnPopupDestroyed();
  // Share-or-next waits two seconds once the popup has gone, on the manager that outlives it.
  const auto manager = nextHost;
  const auto popups = nextPopups;
  if (!isClosing || !manager) return;
  engine::tween::DelayedCall(manager, NextSeconds, [manager, popups, episode = _episode] {
    // A level asked for in the meantime takes the café, and whatever popup would open over it, away: the
    // offer is left out, and the café's start on the way back brings the next quests.
    const engine::InjectOptional<LoadingManager> loading;
    if ((loading && loading->IsLoading()) || engine::Scenes::Active().Name() == SceneNames::Match3) return;
    const engine::Action<> next = [manager] {
      if (manager) manager->ActivateNextQuest().Catch(manager, [](std::exception_ptr) {});
    };
    if (popups && episode && ShareController::ShowShareForEpisode(*episode))
      return popups->Queue<SharePopup>(BasePopupData::defaultPriority, next);
    next();
  }).SetUnscaled();
}

void EpisodeCompletePopup::OnClose() {
  BasePopup::OnClose();
  if (holdsCharacters && characterManager) characterManager->ShowCharacters(HudKey);
  holdsCharacters = false;
}

}  // namespace quimbrell
