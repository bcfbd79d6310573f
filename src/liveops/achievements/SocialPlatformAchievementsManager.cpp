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
  const std::string id = achievementIds[0];
  service.ReportProgress(id, progress, this, [id, progress](bool succeeded) {
    LogManager::sendLogEvent(
        fmt::format("GooglePlay Achievement report {}: {} {}", succeeded ? "success" : "fail", id, progress));
  });
}

}  // namespace quimbrell
