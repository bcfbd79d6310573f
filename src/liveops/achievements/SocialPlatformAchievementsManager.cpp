/*
 * Passes achievement progress on to the Play Games service and logs whether each report succeeded.
 * It becomes ready as soon as the social API manager is, having nothing of its own to load.
 * Reports made while the player is signed out are dropped, not queued for later.
 */
#include "liveops/achievements/SocialPlatformAchievementsManager.h"

#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "host/PlayGamesService.h"
#include "social/SocialApiManager.h"

namespace quimbrell {

ENGINE_COMPONENT(SocialPlatformAchievementsManager);

bool SocialPlatformAchievementsManager::CanInitialize() const { return socialApiManager->IsReady(); }

engine::Routine SocialPlatformAchievementsManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

void SocialPlatformAchievementsManager::ReportProgress(const AchievementIds& achievementIds,
                                                       double progress) {
  host::PlayGamesService& service = host::PlayGamesService::Get();
  if (!service.IsAuthenticated()) return;
  // Copied into a string so that the callback, which runs after this call, holds its own id.
  const std::string id = achievementIds[0];
  // This component is the owner, so no answer is delivered once it has ended. A failed report is
  // logged and not tried again.
  service.ReportProgress(id, progress, this, [id, progress](bool succeeded) {
    LogManager::sendLogEvent(fmt::format(
        "{}{} {}",
        succeeded ? "GooglePlay Achievement report success: " : "GooglePlay Achievement report fail: ", id,
        progress));
  });
}

void SocialPlatformAchievementsManager::Increment(const AchievementIds& achievementIds, int steps, int) {
  host::PlayGamesService& service = host::PlayGamesService::Get();
  if (!service.IsAuthenticated()) return;
  const std::string id = achievementIds[0];
  service.Increment(id, steps, this, [id, steps](bool succeeded) {
    LogManager::sendLogEvent(fmt::format(
        "{}{} {}",
        succeeded ? "GooglePlay Achievement increment success: " : "GooglePlay Achievement increment fail: ",
        id, steps));
  });
}

}  // namespace quimbrell
