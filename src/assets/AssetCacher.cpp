/*
 * Requests one bundle until an attempt reports no failure or the retry limit is reached.
 */
#include "assets/AssetCacher.h"

#include "assets/TimerConstants.h"
#include "core/utils/TimerHelper.h"

namespace quimbrell {

engine::Routine AssetCacher::DownloadAndCache() {
  if (!record.HasSafeNames()) co_return;
  isBusy = true;
  for (; retryCount < retryLimit; ++retryCount) {
    TimerHelper::StartTimer(TimerConstants::TIMER_KEY_BUNDLE_DOWNLOAD, record.Name);
    // Replaces the request of the failed attempt, so progress and result come from the latest one.
    request.emplace(address, engine::BundleRequest::Options{record.CacheInfo(), record.Crc});
    co_await request->Send();
    TimerHelper::EndTimer(TimerConstants::TIMER_KEY_BUNDLE_DOWNLOAD, record.Name);
    // Leaves before the count rises: success on the third attempt leaves retryCount at 2.
    if (request->Failure().empty()) break;
    error = request->Failure();
  }
  isBusy = false;
}

}  // namespace quimbrell
