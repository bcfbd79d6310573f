/*
 * Appends key=value pairs to a path one at a time, so only a path without a '?' gets one, and
 * later pairs get '&'.
 */
#include "backend/sdk/transport/Url.h"

namespace NimbCore {

std::string Url::addQueryString(std::string_view path, std::string_view key, std::string_view value) {
  return fmt::format("{}{}{}={}", path, path.find('?') == path.npos ? '?' : '&', key, value);
}

std::string Url::getFullUrl(std::string path, const TextMap& query) {
  for (const auto& [key, value] : query) path = addQueryString(path, key, value);
  return path;
}

}  // namespace NimbCore
