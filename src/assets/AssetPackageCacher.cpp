#include "assets/AssetPackageCacher.h"

#include "assets/AssetBundleManager.h"
#include "assets/TimerConstants.h"
#include "core/utils/TimerHelper.h"
#include "data/logs/LogManager.h"
#include "engine/FrameRecorder.h"
#include "engine/content/Bundle.h"
#include "engine/net/Http.h"
#include "engine/storage/File.h"
#include "engine/storage/ZipReader.h"

namespace quimbrell {

using namespace TimerConstants;

engine::Routine AssetPackageCacher::DownloadAndCachePackage() {
  TimerHelper::StartTimer(TIMER_KEY_ZIP_FILE_DOWNLOAD, package.Name);
  request = engine::Http::Send({manager.GetAssetBundleUrl(package)}, lifetime);
  co_await engine::Until([this] { return request->IsDone(); });
  TimerHelper::EndTimer(TIMER_KEY_ZIP_FILE_DOWNLOAD, package.Name);
  manager.Status.DownloadedZipFileSize += static_cast<int>(request->DownloadedBytes());
  isDownloadCompleted = true;

  try {
    const engine::HttpResponse& response = request->Response();
    if (!response.IsSuccess()) throw engine::IoError(response.error);
    co_await ExtractAll(request->TakeBody());
  } catch (const engine::IoError& failure) {
    ReportError(failure.what());
  }
  request = nullptr;
  co_await engine::Until([this] { return openFileCount < 1; });
  isCompleted = true;
}

float AssetPackageCacher::GetProgress() const {
  if (isCompleted) return 1;
  const float downloaded = isDownloadCompleted ? 1 : request ? request->Progress() : 0;
  return (downloaded +
          static_cast<float>(extractedFileCount) / std::max<size_t>(package.PackageContents.size(), 1)) /
         2;
}

engine::Routine AssetPackageCacher::ExtractAll(std::string bytes) {
  LogManager::sendLogEvent(fmt::format("Decompressing {} package", package.Name), LogPriority::LOW);
  const auto zip = engine::ZipReader::FromBytes(std::move(bytes));
  int extracted = 0;
  for (const std::string& entry : zip.Names()) {
    if (!Extract(zip, entry)) continue;
    ++extracted;
    co_await engine::While([this] { return manager.IsMaxConcurrentDownloadReached(); });
  }
  LogManager::sendLogEvent(fmt::format("{} package loaded {} bundles", package.Name, extracted),
                           LogPriority::LOW);
}

bool AssetPackageCacher::Extract(const engine::ZipReader& zip, const std::string& entry) {
  const std::filesystem::path file = std::filesystem::path(entry).filename();
  if (file.empty()) return false;
  const AssetVersionInfo* record = package.GetAssetInfo(file.stem().string());
  if (!record || !manager.IsCompatibleBundle(*record) || !record->HasSafeNames()) {
    LogManager::sendLogWarningEvent(
        fmt::format("Skipping bundle {} downloader because of incompatible version", file.string()),
        LogPriority::LOW);
    return false;
  }
  if (manager.IsCachedAtVersion(*record)) return false;

  TimerHelper::StartTimer(TIMER_KEY_ZIP_FILE_EXTRACT, record->Name);
  std::shared_ptr<const std::string> bytes;
  {
    const engine::FrameRecorder::Scope scope("extract from a package");
    const engine::FrameRecorder::Scope named(file.string(), true);
    bytes = zip.ReadShared(entry);
  }
  // Read, it is checked against the same checksum that the catalogue lists, most often.
  engine::Bundle::NoteChecksum(bytes, zip.Checksum(entry));
  // On the disk a little later, so that the start does not wait for it; it is read from memory until then.
  engine::File::WriteInBackground(AssetBundleManager::GetAssetBundleFilePath(*record, true),
                                  std::move(bytes));
  TimerHelper::EndTimer(TIMER_KEY_ZIP_FILE_EXTRACT, record->Name);
  ++openFileCount;
  ++manager.Status.CachedZipFile;

  const auto returned = [this] {
    --openFileCount;
    ++extractedFileCount;
  };
  manager.CacheBundleFromZipFile(*record, returned, returned);
  return true;
}

void AssetPackageCacher::ReportError(std::string reason) {
  error = std::move(reason);
  LogManager::sendLogErrorEvent(fmt::format("AssetPackage :{} {}", package.Name, error), LogPriority::HIGH,
                                "AssetPackageCacher", "DownloadAndCachePackage");
}

}  // namespace quimbrell
