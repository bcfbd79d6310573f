/*
 * Takes a player from a watch button through a rewarded video to its prize. The entry hides the
 * tasks popup and opens a waiting popup, which subscribes to the ad signals and then starts the
 * video. The close signal ends the wait, and opens the prize popup if the reward was earned.
 * Claiming grants the prize and, while another video is ready, leads back to the tasks popup, so
 * the round can repeat.
 */
#include "liveops/ads/AdPopups.h"

#include "backend/sdk/payment/AdsManager.h"
#include "core/localization/time/TimeSpanUI.h"
#include "core/popups/PopupManager.h"
#include "core/popups/PopupTemplateManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "economy/exchange/ExchangeExtension.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/rewards/RewardPackManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "host/Reporting.h"
#include "liveops/ads/AdManager.h"
#include "liveops/ads/IAdProvider.h"
#include "story/tasks/TasksPopup.h"

namespace quimbrell {

ENGINE_COMPONENT(AdLoadPopup);
ENGINE_COMPONENT(AdRewardPopup);
ENGINE_COMPONENT(AdTipRewardPopup);
ENGINE_COMPONENT(TaskWatchAndWin);

namespace {

const host::Attribution::Values rewardedVideo = {{"af_adrev_ad_type", "rewarded_video"}};
constexpr int fallbackCoins = 30;

}  // namespace

void AdLoadPopup::Fields(engine::Archive& a) { a("CloseButton", CloseButton); }

void AdLoadPopup::OnStart() {
  OnTap(CloseButton, &AdLoadPopup::Close);
  // The handlers are in place before ShowRewardAd below, so a signal fired during that call is not
  // missed.
  signalBus->Subscribe<RewardAdOpenSignal>(this, [] {
    LogManager::LogAction(LogConstants::WATCH_START);
    host::Attribution::Get().SendEvent("af_ad_view", rewardedVideo);
  });
  signalBus->Subscribe<RewardAdClickSignal>(this, [] {
    LogManager::LogAction(LogConstants::WATCH_CLICK);
    host::Attribution::Get().SendEvent("af_ad_click", rewardedVideo);
  });
  signalBus->Subscribe<RewardAdCloseSignal>(this, [this](const RewardAdCloseSignal& signal) {
    if (signal.RewardEarned) {
      LogManager::LogAction(LogConstants::WATCH_REWARD);
      popupManager->Show<AdRewardPopup>();
    } else {
      LogManager::LogAction(LogConstants::WATCH_CANCEL);
    }
    Close();
  });
  templates->GetTemplate("AdRewardPopup");
  // A refused show is taken as the end of the wait, since no close signal can be counted on to
  // shut the popup.
  if (!ads->ShowRewardAd()) {
    engine::Log::Error("Ad show failed.");
    Close();
  }
}

void AdLoadPopup::OnPopupDestroyed() {
  BasePopup::OnPopupDestroyed();
  // The close handler captures this popup, so the subscriptions must not outlive it.
  if (signalBus) {
    signalBus->Unsubscribe<RewardAdOpenSignal>(this);
    signalBus->Unsubscribe<RewardAdClickSignal>(this);
    signalBus->Unsubscribe<RewardAdCloseSignal>(this);
  }
}

void AdRewardPopup::Fields(engine::Archive& a) {
  a("ClaimButton", ClaimButton);
  a("RewardImage", RewardImage);
  a("RewardText", RewardText);
  a("RewardTimeSpan", RewardTimeSpan);
}

void AdRewardPopup::OnStart() {
  const std::vector<const RewardPack*> usable = packs->GetRewardsWithPrefix(PackPrefix);
  // One reward is paid, not the whole pack: a first pack with three rewards gives only its first.
  // A first pack without rewards counts as no pack, even if later ones have some.
  if (!usable.empty() && !usable.front()->Rewards.empty()) {
    reward = usable.front()->Rewards.front();
    packId = usable.front()->Id;
  } else {
    LogManager::sendLogErrorEvent(std::string("No rewardPack found with prefix: ") + PackPrefix,
                                  LogPriority::HIGH, "AdRewardPopup", "Start");
    // The player has already watched the video, so a missing pack still pays 30 coins. The id -1
    // stands for no pack.
    reward = ExchangeData::Of(ScoreType::Coin, fallbackCoins);
    packId = -1;
  }
  // Claim submits with the same reward, reason and pack id, so neither field may change between
  // the two calls.
  exchange->CommitExchange(reward, LogConstants::WATCH_REWARD, packId);

  RewardImage->SetSprite(ExchangeExtension::GetSprite(reward));
  ExchangeExtension::ShowValue(reward, *RewardText, RewardTimeSpan.Get());
  OnTap(ClaimButton, &AdRewardPopup::Claim);
}

// Once only: a second claim while the popup closes would submit again.
void AdRewardPopup::Claim() {
  if (IsClosing()) return;
  exchange->SubmitExchange(reward, LogConstants::WATCH_REWARD, packId);
  Close();
  // Asked after the exchange is submitted. When both places are ready the tasks tab wins, and when
  // neither is, no popup follows.
  if (ads->IsRewardAdReadyInTaskPopup()) {
    popupManager->Show<TasksPopup>(TasksPopupData("TasksTab"));
  } else if (ads->IsRewardAdReadyInAnnouncement()) {
    popupManager->Show<TasksPopup>(TasksPopupData("InboxTab"));
  }
}

void AdTipRewardPopup::Fields(engine::Archive& a) {
  a("AgreeButton", AgreeButton);
  a("CancelButton", CancelButton);
}

void AdTipRewardPopup::OnStart() {
  AgreeButton->onClick.Subscribe(this, [this] {
    ads->RewardAD();
    // The object is only switched off, not destroyed, so the bank can offer it again with its
    // handlers still attached.
    node->SetActive(false);
  });
  CancelButton->onClick.Subscribe(this, [this] { node->SetActive(false); });
}

void TaskWatchAndWin::Fields(engine::Archive& a) { a("Button", Button); }

void TaskWatchAndWin::OnStart() {
  Button->onClick.Subscribe(this, [this] { Click(); });
}

void TaskWatchAndWin::Click() {
  // The entry can also be tapped while no tasks popup is active, and then there is nothing to
  // hide.
  if (const auto tasks = popups->GetActivePopup<TasksPopup>()) popups->Hide(tasks);
  popups->Show<AdLoadPopup>();
}

}  // namespace quimbrell
