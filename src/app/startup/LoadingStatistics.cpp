/*
 * Gathers the figures of a finished start from the timers, the device, several managers and the
 * counters that the preloader filled, and logs them as one event. The preloader calls it when the
 * main scene is ready, just after it ends the total timer, since the figures are read from
 * finished timers.
 */
#include "app/startup/LoadingStatistics.h"

#include "app/device/DeviceQualityManager.h"
#include "app/startup/WelcomeSceneLoader.h"
#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "core/utils/TimerHelper.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "session/MockScoreManager.h"

namespace quimbrell {

namespace {

// Adds one true or false per listed texture format, so an unsupported format is still reported: a
// device with only ETC2_RGBA8 of the four gives three false entries and one true.
LogExtra DeviceCapabilities() {
  const host::GraphicsFacts graphics = host::Device::Get().GetGraphics();
  LogExtra capabilities = {{"maxTextureSize", graphics.maxTextureSize},
                           {"graphicsShaderLevel", graphics.shaderLevel},
                           {"supportsInstancing", false}};
  for (const char* format : {"Alpha8", "RGB24", "RGBA4444", "ETC2_RGBA8"})
    capabilities[format] = graphics.textureFormats.contains(format);
  return capabilities;
}

}  // namespace

void LoadingStatistics::Send(engine::Container& project) const {
  using NimbCore::NimbCoreClients;
  const auto nimb = project.Resolve<NimbCore::NimbManager>();
  const auto connection = project.Resolve<NimbCore::ConnectionManager>();
  // Read before the entry is built, so the entry's own allocations are not counted.
  const host::MemoryUse memory = host::Device::Get().GetMemoryUse();

  LogExtra statistics = TimerHelper::GetTimesAsExtra({"AssetBundleInit", "AreaLoad", "MainScene"});
  // Screen-on time is the total less the pauses: 20 and 5 give 15. The request counts are running
  // totals, not shares: 3 at nimb ready, 8 at data ready and 10 now mean 10 requests, of which 5
  // came between the first two.
  statistics.update(LogExtra{
      {"InstallMode", "Unknown"},  // no store installed it
      {"Level", project.Resolve<MockScoreManager>()->GetLevel()},
      {"DeviceYear", project.Resolve<DeviceQualityManager>()->DeviceYear()},
      {"RealtimeSinceStartup", engine::Time::Realtime()},
      {"FirstFrameTime", WelcomeSceneLoader::FirstFrameTime},
      {"SecondFrameTime", WelcomeSceneLoader::SecondFrameTime},
      {"ScreenOnTotalDuration", TimerHelper::GetFinishedTimerInfo("TotalDuration") -
                                    TimerHelper::GetFinishedTimerInfo("PauseDuration")},
      {"PauseCount", pauseCount},
      {"Bundle_DownloadedFileSizeByte", downloadedFileSize},
      {"IsNewUser", nimb->BrandNewUser()},
      {"IsReadyFromLocalData", isDataLocalReady},
      {"NimbCoreRequestAvgTimeMs", nimb->Client().averageResponseTime(NimbCoreClients::Core)},
      {"NimbCoreRequestCount", nimb->Client().requestCount(NimbCoreClients::Core)},
      {"NimbInitCoreRequestCount", nimbInitRequestCount},
      {"DataInitCoreRequestCount", dataInitRequestCount},
      {"HasNimbAndNetworkConnection", connection->HasNimbAndNetworkConnection()},
      {"HasNetworkConnection", connection->HasNetworkConnection()},
      {"NetworkStatus", connection->GetNetworkStatus()},
      {"MemoryTotalAllocatedByte", memory.allocatedBytes},
      {"MemoryTotalReservedByte", memory.reservedBytes},
  });
  // Has to follow the last timer read above; the values are already copied into the statistics.
  TimerHelper::Clear();

  LogManager::LogAction(LogConstants::GAME_INIT_COMPLETE);
  // The two groups stay under their own keys, so their names cannot clash.
  LogManager::sendLogEvent("Loading durations", LogPriority::HIGH, "Preloader", "OnMainSceneReady",
                           {{"loadingStats", statistics}, {"deviceCapabilities", DeviceCapabilities()}});
}

}  // namespace quimbrell
