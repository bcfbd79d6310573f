#pragma once

#include <filesystem>
#include <limits>
#include <map>
#include <string>

#include "core/extensions/JoxListExtensions.h"
#include "engine/base/Enum.h"
#include "engine/base/Time.h"
#include "engine/content/Asset.h"

// Odds and ends about numbers, times, addresses and files. Those about nodes are in SceneUtils.h.
namespace quimbrell::Utils {

std::filesystem::path GetPersistentFilePath(const std::string& fileName);

// From `from` up to but not including `to`. The range must hold something besides `exclude`.
int GetRandom(int from, int to, int exclude = std::numeric_limits<int>::max());
float GetPercent(float value, float limit);

std::string ChangeTimeValueToHMSValue(int seconds);             // "01:02:05"
std::string ChangeTimeValueToHMSValueShort(int seconds);        // "01:02", or "02:05" below an hour
std::string ChangeTimeValueToTimeString(int seconds);           // "1*h 2*m 5*s"
std::string GetRemainingTimeInFormat(engine::DateTime expiry);  // "1 d 2 h 5 s "; empty once it has passed

std::string EscapeURL(std::string_view text);
std::map<std::string, std::string> GetUrlParameters(std::string_view url);
std::string GetBaseUrl(std::string_view url);  // empty without a query

// A built-in asset, or null.
template <class T>
std::shared_ptr<T> GetAssetAtPath(std::string_view path) {
  try {
    return engine::Assets::Find<T>(path);
  } catch (const std::exception&) {
    engine::Log::Warning(fmt::format("Is no asset named \"{}\"", path));
    return nullptr;
  }
}

// Every built-in asset of that kind whose path begins so.
std::vector<std::shared_ptr<engine::Asset>> GetArrayOfAssetsAtPath(engine::TypeId kind,
                                                                   std::string_view path);

// In ascending order.
template <engine::NamedEnum T>
std::vector<T> EnumToArray() {
  std::vector<T> values = engine::EnumValues<T>();
  std::ranges::sort(values);
  return values;
}

template <engine::NamedEnum T>
T GetRandomEnum() {
  return GetRandomElement(EnumToArray<T>());
}

template <engine::NamedEnum T>
std::optional<std::string> GetEnumName(T value) {
  return engine::IsDefined(value) ? std::optional(engine::EnumName(value)) : std::nullopt;
}

// Also true when either is empty.
bool CheckListHasSameElement(const auto& first, const auto& second) {
  return first.empty() || second.empty() || std::ranges::find_first_of(first, second) != first.end();
}

}  // namespace quimbrell::Utils
