/*
 * Decides whether the player may be offered a rewarded video and keeps one requested from the ad
 * provider. AdManager reads the settings and judges the player by level and payments; AdService
 * talks to the provider and asks again when the connection returns. AdManager's start calls
 * AdService::Init, so the provider gets its unit id only when ads are switched on.
 */
#include "liveops/ads/AdManager.h"

#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/Timestamp.h"
#include "backend/sdk/payment/NimbPaymentManager.h"
#include "core/config/GameConfigurationManager.h"
#include "engine/Engine.h"
#include "liveops/ads/IAdProvider.h"
#include "session/MockScoreManager.h"

namespace quimbrell {

ENGINE_COMPONENT(AdService);
ENGINE_COMPONENT(AdManager);

engine::Routine AdService::InitializeManager() {
  connection->OnNimbConnectionRestored.Subscribe(this, &AdService::ConnectionRestored);
  SetManagerReady();
  co_return;
}

void AdService::Dispose() {
  BaseService::Dispose();
  if (connection) connection->OnNimbConnectionRestored.Unsubscribe(this);
}

void AdService::Init(const std::string& adUnitId) {
  Provider().Init(adUnitId);
  Provider().RequestRewardVideo();
  Run(CheckRewardAd());
  _isInitialized = true;
}

// Gives the first request RetryWait seconds and asks once more if no video has come. It does not
// loop.
engine::Routine AdService::CheckRewardAd() {
  co_await engine::Seconds(RetryWait);
  if (!Provider().IsRewardAdAvailable()) Provider().RequestRewardVideo();
}

bool AdService::IsRewardAdAvailable() const { return Provider().IsRewardAdAvailable(); }

bool AdService::ShowRewardAd() { return Provider().ShowRewardAd(); }

void AdService::ConnectionRestored() {
  // The connection can return before Init has run, when the provider has no unit id yet.
  if (_isInitialized && !Provider().IsRewardAdAvailable()) Provider().RequestRewardVideo();
}

// The start and the eligibility checks read from all of these, so each must be ready first.
bool AdManager::CanInitialize() const {
  return BaseManager::CanInitialize() && adService->IsReady() && progress->IsReady() &&
         configuration->IsReady() && payments->IsReady() && nimbManager->IsReady();
}

// The comparison ignores case, so "True" and "TRUE" both switch ads on.
engine::Routine AdManager::InitializeManager() {
  // Without the setting the manager never becomes ready, and no placement ever opens.
  if (engine::ToLower(nimbManager->getSettings("adEnabled", "False")) != "true") co_return;
  _minLevel = configuration->GetIntConfiguration("AdReward.MinLevel", 20);
  _taskPopupLevel = configuration->GetIntConfiguration("AdReward.NonPayerLevel", 100);
  _waitAfterLastPayment = configuration->GetIntConfiguration("AdReward.WaitAfterLastPayment", 168);
  // The thresholds above must be read before this, because the choice of unit id depends on them.
  adService->Init(GetRewardedVideoAppUnitId(false));
  SetManagerReady();
}

bool AdManager::EligibleForRewardAdInAnnouncement() const {
  const int level = progress->GetLevel();
  if (level <= _minLevel) return false;
  // Players above _taskPopupLevel who have not paid get their offer in the task popup instead, so
  // the two placements never overlap. With the defaults, a non-payer at level 100 is served here
  // and one at level 101 there.
  if (level > _taskPopupLevel && payments->GetTotalPayment() < 1) return false;
  // Without a payment the time counts as 0, so the wait is long over.
  const std::int64_t lastPayment = payments->GetLastPaymentTime().value_or(0);
  // The wait is set in hours: the default 168 gives 604800 seconds. The cast comes before the
  // multiplication, so a large setting cannot overflow an int.
  return NimbCore::Timestamp::GetServerTimeInSeconds() >
         lastPayment + static_cast<std::int64_t>(_waitAfterLastPayment) * 3600;
}

bool AdManager::EligibleForRewardAdInTaskPopup() const {
  return progress->GetLevel() > _taskPopupLevel && payments->GetTotalPayment() < 1;
}

// IsReady is tested first, so with ads switched off the provider is not asked at all.
bool AdManager::IsRewardAdReadyInAnnouncement() const {
  return IsReady() && adService->IsRewardAdAvailable() && EligibleForRewardAdInAnnouncement();
}

bool AdManager::IsRewardAdReadyInTaskPopup() const {
  return IsReady() && adService->IsRewardAdAvailable() && EligibleForRewardAdInTaskPopup();
}

bool AdManager::ShowRewardAd() { return adService->ShowRewardAd(); }

std::string AdManager::GetRewardedVideoAppUnitId(bool testMode) const {
  if (testMode) return TestUnitId;
  if (EligibleForRewardAdInAnnouncement())
    return configuration->GetStringConfiguration("AdReward.AnnouncementUnitId", "quimbrell-announcement");
  if (EligibleForRewardAdInTaskPopup())
    return configuration->GetStringConfiguration("AdReward.TaskPopupUnitId", "quimbrell-taskpopup");
  return "unexpected_platform";
}

}  // namespace quimbrell
