/*
 * Names the stopwatches with compile-time constants, inline so that all source files including
 * this header share one definition of each. The KEY_ and SUBKEY_ texts are bare words, while the
 * TIMER_KEY_ texts carry a Bundle_ prefix of their own.
 */
#pragma once

// The stopwatches of the bundle code.
namespace quimbrell::TimerConstants {

inline constexpr const char* KEY_ASSETBUNDLE_INIT = "AssetBundleInit";
inline constexpr const char* SUBKEY_ZIP_DOWNLOAD = "ZipDownload";
inline constexpr const char* SUBKEY_ASSET_UPDATE = "AssetUpdate";
inline constexpr const char* SUBKEY_CONFIRM_DOWNLOAD = "ConfirmDownload";
inline constexpr const char* SUBKEY_CHECK_ASSET_UPDATES = "CheckAssetUpdates";
inline constexpr const char* SUBKEY_GET_DOWNLOADER_HASH = "GetDownloaderHash";
inline constexpr const char* SUBKEY_GET_DOWNLOADER_BUNDLE = "GetDownloaderBundle";
inline constexpr const char* SUBKEY_ASSET_DOWNLOADER = "AssetDownloaderDownload";
// The prefix is part of the text here, so it must not be added again.
inline constexpr const char* TIMER_KEY_BUNDLE_DOWNLOAD = "Bundle_BundleDownload";
inline constexpr const char* TIMER_KEY_ZIP_FILE_CACHE = "Bundle_ZipFileCache";
inline constexpr const char* TIMER_KEY_ZIP_FILE_DOWNLOAD = "Bundle_ZipFileDownload";
inline constexpr const char* TIMER_KEY_ZIP_FILE_EXTRACT = "Bundle_ZipFileExtract";

}  // namespace quimbrell::TimerConstants
