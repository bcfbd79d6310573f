/*
 * Feeds the rating rules with configured thresholds and server time, and turns their requests into
 * queued popups. Begin() must finish loading the thresholds before IsReady() can hold, which keeps
 * RateAppManager from starting on the fallback numbers. Both questions pass through Ask() and
 * share the character drawn for the first.
 */
#include "liveops/rate/RateAppHandler.h"

#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/Timestamp.h"
#include "backend/sdk/device/StoreHelper.h"
#include "core/config/GameConfigurationManager.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "liveops/achievements/SocialPlatformAchievementsManager.h"

namespace quimbrell {

ENGINE_COMPONENT(RateAppHandler);

engine::Routine RateAppHandler::Begin() {
  co_await engine::Until([this] { return configuration->IsReady(); });
  _firstAskPoint = configuration->GetIntConfiguration("RateApp.FirstAskLevel", 9);
  _otherAskPoint = configuration->GetIntConfiguration("RateApp.OtherAskLevel", 40);
  _taskAskPoint = configuration->GetIntConfiguration("RateApp.TaskAskDelay", 10);
  _triggerCooldown = configuration->GetIntConfiguration("RateApp.CooldownDuration", 10800);
  // Set last, so that IsReady() cannot report true while the thresholds still hold their defaults.
  _isReady = true;
}

bool RateAppHandler::IsReady() const {
  return nimbManager->IsReady() && connection->IsReady() && configuration->IsReady() && popups->IsReady() &&
         achievements->IsReady() && _isReady;
}

// With the fallback numbers, index 0 asks for 9 points and index 1 or more for 40.
RateAppCooldownData RateAppHandler::GetCooldownParameters(int cooldownIndex) const {
  return {_actionList, cooldownIndex < 1 ? _firstAskPoint : _otherAskPoint, _triggerCooldown};
}

RateAppTriggerData RateAppHandler::GetTriggerParameters(int cooldownIndex) const {
  return {_actionList, cooldownIndex < 1 ? _firstAskPoint : _otherAskPoint};
}

void RateAppHandler::RedirectToStorePage() {
  achievements->ReportProgress(SocialPlatformAchievementConstants::RATE_APP, 100);
  NimbCore::StoreHelper::OpenStoreLink(*nimbManager);
}

int RateAppHandler::GetServerTimeInSec() const {
  return static_cast<int>(NimbCore::Timestamp::GetServerTimeInSeconds());
}

void RateAppHandler::ShowLikeConfirmationPopup(Answer yes, Answer no) {
  // Being offline counts as a no and is answered before this returns, so the caller's refusal path
  // runs at once; no must hold a callable, as an empty std::function throws.
  if (!connection->HasNimbAndNetworkConnection()) return no();
  // Drawn once here and kept, so that the same face asks the second question.
  _selectedCharacter = static_cast<RateAppPopupData::Character>(engine::Random::Range(0, 3));
  Ask(RateAppPopupData::ContentType::Like, LikePriority, std::move(yes), std::move(no));
}

void RateAppHandler::ShowRateConfirmationPopup(Answer yes, Answer no) {
  if (!connection->HasNimbAndNetworkConnection()) return no();
  Ask(RateAppPopupData::ContentType::Rate, RatePriority, std::move(yes), std::move(no));
}

void RateAppHandler::Ask(RateAppPopupData::ContentType type, int priority, Answer yes, Answer no) {
  RateAppPopupData request;
  request.Type = type;
  request.DisplayCharacter = _selectedCharacter;
  request.YesAction = std::move(yes);
  request.NoAction = std::move(no);
  popups->Queue<RateAppPopup>(priority, std::move(request));
}

}  // namespace quimbrell
