#pragma once

#include <fmt/format.h>

#include <string>

// The names on which the packer, the content server and the game agree.
namespace quimbrell::ContentNames {

inline constexpr const char* Platform = "Android";
inline constexpr const char* MainDownloader = "android-assetdownloader";
inline constexpr const char* StreamingDownloader = "android-streamingdownloader";
inline constexpr const char* Catalogues =
    "collections";  // the bundle that every manager reads its catalogue from
inline constexpr const char* EmbeddedConfig =
    "EmbeddedBundleConfig";  // the content version the game was built with

inline std::string HashedFile(std::string_view name, std::string_view hash, std::string_view extension) {
  return fmt::format("{}_{}.{}", name, hash, extension);
}

}  // namespace quimbrell::ContentNames
